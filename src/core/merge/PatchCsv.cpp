#include "core/merge/PatchCsv.h"

#include "core/merge/MergeError.h"

#include <QCoreApplication>

namespace {

// The texts of this file, in the translations' context PatchCsv.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PatchCsv)
};

} // namespace

namespace patchcsv {

namespace {

[[noreturn]] void failAt(const QString &fileName, int line, const QString &cause)
{
    throw MergeError(Text::tr("Patch non valida: %1, riga %2: %3. Non è stato scritto "
                              "nulla.")
                         .arg(fileName)
                         .arg(line)
                         .arg(cause));
}

} // namespace

// No overlong forms, no surrogates, nothing above U+10FFFF.
qsizetype firstInvalidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        if (p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}

int lineAt(const QByteArray &bytes, qsizetype offset)
{
    return 1 + static_cast<int>(QByteArrayView(bytes).first(offset).count('\n'));
}

namespace {

bool needsQuotes(QStringView field)
{
    if (field.isEmpty())
        return false;
    if (field.front() == QLatin1Char(' ') || field.back() == QLatin1Char(' '))
        return true;
    for (const QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            return true;
    }
    return false;
}

// NULL, _NULL, __NULL, ...
bool isNullWord(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char('_'))
        ++i;
    return text.sliced(i) == QLatin1StringView("NULL");
}

} // namespace

std::vector<Record> readRecords(const QByteArray &bytes, const QString &fileName)
{
    if (bytes.size() > MaxFileBytes)
        failAt(fileName, 1,
               Text::tr("il file è di %1 byte, più dei %2 che una patch può avere")
                   .arg(bytes.size())
                   .arg(MaxFileBytes));
    if (const qsizetype bad = firstInvalidUtf8(bytes); bad >= 0)
        failAt(fileName, lineAt(bytes, bad), Text::tr("il byte %1 non è testo UTF-8").arg(bad + 1));
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<Record> records;
    Record record;
    QString field;
    bool inQuotes = false;
    bool quoted = false; // the field was quoted: only a separator may follow
    int line = 1;
    int fieldLine = 1;
    const auto endField = [&] {
        if (static_cast<int>(record.fields.size()) == MaxFields)
            failAt(fileName, record.line, Text::tr("la riga ha più di %1 campi").arg(MaxFields));
        record.fields.push_back(std::move(field));
        field.clear();
        quoted = false;
    };
    const auto endRecord = [&] {
        endField();
        const bool blank = record.fields.size() == 1 && record.fields.front().isEmpty();
        if (!blank) {
            if (static_cast<int>(records.size()) == MaxRecords)
                failAt(fileName, record.line,
                       Text::tr("il file ha più di %1 righe").arg(MaxRecords));
            records.push_back(std::move(record));
        }
        record = Record();
    };
    record.line = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                    quoted = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            record.line = line;
        } else if (quoted) {
            failAt(fileName, line,
                   Text::tr("dopo le virgolette che chiudono un campo viene «%1» invece "
                            "di una virgola")
                       .arg(c));
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            inQuotes = true;
            fieldLine = line;
        } else {
            field += c;
        }
        if (field.size() > MaxFieldLength)
            failAt(fileName, inQuotes ? fieldLine : line,
                   Text::tr("un campo è più lungo di %1 caratteri").arg(MaxFieldLength));
    }
    if (inQuotes)
        failAt(fileName, fieldLine,
               Text::tr("le virgolette aperte qui non si chiudono prima della fine del "
                        "file"));
    if (!field.isEmpty() || quoted || !record.fields.empty())
        endRecord();
    return records;
}

QByteArray recordLine(const std::vector<QString> &fields)
{
    QString line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        const QString &f = fields[i];
        if (needsQuotes(f)) {
            QString quoted = f;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            line += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            line += f;
        }
    }
    line += QStringLiteral("\r\n");
    return line.toUtf8();
}

QString escapeValue(const CellText &value)
{
    if (value.null)
        return QStringLiteral("NULL");
    if (isNullWord(value.text))
        return QLatin1Char('_') + value.text;
    return value.text;
}

CellText unescapeValue(const QString &cell)
{
    if (cell == QLatin1StringView("NULL"))
        return CellText{true, QString()};
    if (isNullWord(cell))
        return CellText{false, cell.mid(1)};
    return CellText{false, cell};
}

QString arrowFor(const std::vector<QString> &texts)
{
    QString arrow = QStringLiteral("->");
    for (;;) {
        const bool clash = std::any_of(texts.begin(), texts.end(),
                                       [&](const QString &t) { return t.contains(arrow); });
        if (!clash)
            return arrow;
        arrow.prepend(QLatin1Char('-'));
    }
}

bool isArrow(QStringView action)
{
    if (action.size() < 2 || action.back() != QLatin1Char('>'))
        return false;
    for (qsizetype i = 0; i + 1 < action.size(); ++i) {
        if (action[i] != QLatin1Char('-'))
            return false;
    }
    return true;
}

} // namespace patchcsv
