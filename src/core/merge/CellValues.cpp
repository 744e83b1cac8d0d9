#include "core/merge/CellValues.h"

#include "core/rosterdb/table/CodePage.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/FieldCodec.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The texts of this file, in the translations' context CellValues.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CellValues)
};

bool bitSet(QByteArrayView record, int flagsOffset, int bit)
{
    if (bit < 0 || flagsOffset < 0)
        return false;
    const auto byte = static_cast<std::uint8_t>(record[flagsOffset + bit / 8]);
    return ((byte >> (bit % 8)) & 1u) != 0;
}

bool isTextType(char type)
{
    return type == 'C' || type == 'V' || type == 'M';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\0';
}

// The field's bytes without the blanks (and NULs) at both ends.
QByteArrayView trimmedField(QByteArrayView bytes)
{
    qsizetype start = 0;
    qsizetype end = bytes.size();
    while (start < end && isBlank(bytes[start]))
        ++start;
    while (end > start && isBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(start, end - start);
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 || c.unicode() < 0x20)
            return false;
    }
    return true;
}

} // namespace

StoredCell storedCell(const DbfTable &table, std::int64_t record, const DbfField &field)
{
    const QByteArrayView rec = table.recordBytes(record);
    const int flags = table.nullFlagsOffset();
    return StoredCell{rec.sliced(field.offset, field.length), bitSet(rec, flags, field.nullBit),
                      bitSet(rec, flags, field.varLengthBit)};
}

QString storageDifference(const DbfTable &a, const DbfField &fa, const DbfTable &b,
                          const DbfField &fb)
{
    if (fa.type != fb.type || fa.length != fb.length || fa.decimals != fb.decimals)
        return Text::tr("è %1 in un roster e %2 nell'altro")
            .arg(fieldcodec::typeLabel(fa), fieldcodec::typeLabel(fb));
    if (fa.nullable != fb.nullable)
        return Text::tr("accetta il valore nullo in un roster e non nell'altro");
    if (fa.binary != fb.binary)
        return Text::tr("è binaria in un roster e non nell'altro");
    if (isTextType(fa.type) && !fa.binary && a.codePage() != b.codePage())
        return Text::tr("i testi sono nella codifica %1 in un roster e %2 nell'altro")
            .arg(a.codePage())
            .arg(b.codePage());
    return QString();
}

bool carriedAsText(const DbfField &field)
{
    switch (field.type) {
    case 'C':
        return !field.binary;
    case 'N':
    case 'F':
    case 'L':
    case 'D':
        return true;
    case 'I':
        return field.length == 4;
    default:
        return false;
    }
}

CellText cellText(const DbfTable &table, std::int64_t record, int column)
{
    const DbfField &f = table.column(column);
    const StoredCell cell = storedCell(table, record, f);
    if (cell.null)
        return CellText{true, QString()};
    const QByteArrayView bytes = cell.bytes;
    if (carriedAsText(f)) {
        switch (f.type) {
        case 'C': {
            const qsizetype nul = bytes.indexOf('\0');
            QByteArrayView text = nul < 0 ? bytes : bytes.first(nul);
            while (!text.isEmpty() && text.back() == ' ')
                text.chop(1);
            const std::optional<CodePage> page = CodePage::forCodePage(table.codePage());
            return CellText{false, page ? page->decode(text.data(), text.size())
                                        : QString::fromLatin1(text)};
        }
        case 'I':
            return CellText{false, QString::number(qFromLittleEndian<qint32>(bytes.data()))};
        default: // N, F, L, D: ASCII as stored
            return CellText{false, QString::fromLatin1(trimmedField(bytes))};
        }
    }
    try {
        const DbValue v = table.value(record, column);
        if (v.isNull())
            return CellText{true, QString()};
        if (v.isNumber())
            return CellText{false, fieldcodec::formatNumber(v.toNumber())};
        QString text = v.toText();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return CellText{false, text};
    } catch (const DbError &) {
        return CellText{false, QString::fromLatin1(trimmedField(bytes))};
    }
}

bool sameValue(const DbfField &field, const CellText &a, const CellText &b)
{
    if (a == b)
        return true;
    if (a.null || b.null || (field.type != 'N' && field.type != 'F'))
        return false;
    const QByteArray x = a.text.toLatin1();
    const QByteArray y = b.text.toLatin1();
    double u = 0.0;
    double v = 0.0;
    return fieldcodec::parseNumeric(x.constData(), static_cast<int>(x.size()), u) ==
               fieldcodec::Numeric::Number &&
           fieldcodec::parseNumeric(y.constData(), static_cast<int>(y.size()), v) ==
               fieldcodec::Numeric::Number &&
           u == v;
}

QString shownText(const CellText &value)
{
    return value.null ? QStringLiteral("NULL") : value.text;
}

QString encodeCellText(const DbfTable &table, int column, const CellText &value, QByteArray &bytes,
                       bool &null)
{
    const DbfField &f = table.column(column);
    if (!carriedAsText(f))
        return Text::tr("la colonna %1 è di tipo %2, che una patch non porta")
            .arg(f.name, fieldcodec::typeLabel(f));
    null = false;
    if (value.null) {
        if (f.nullBit < 0 && f.type != 'N' && f.type != 'F')
            return Text::tr("la colonna %1 di tipo %2 non può contenere il valore nullo")
                .arg(f.name, fieldcodec::typeLabel(f));
        // The bit where the column has one, and an empty field as table writers leave it
        // under a Null: blanks (what readers see as Null without the bit), zeros for I.
        null = f.nullBit >= 0;
        bytes = QByteArray(f.length, f.type == 'I' ? '\0' : ' ');
        return QString();
    }
    const QString &text = value.text;
    switch (f.type) {
    case 'C': {
        const std::optional<CodePage> page = CodePage::forCodePage(table.codePage());
        std::optional<QByteArray> encoded =
            page ? page->encode(text)
                 : (isAscii(text) ? std::optional<QByteArray>(text.toLatin1()) : std::nullopt);
        if (!encoded)
            return Text::tr("il testo «%1» ha caratteri che la codifica %2 della tabella "
                            "non ha")
                .arg(text)
                .arg(table.codePage());
        if (encoded->size() > f.length)
            return Text::tr("il testo «%1» è più lungo della colonna %2 (%3 caratteri su %4)")
                .arg(text, f.name)
                .arg(encoded->size())
                .arg(f.length);
        bytes = *encoded + QByteArray(f.length - encoded->size(), ' ');
        return QString();
    }
    case 'N':
    case 'F': {
        if (text.isEmpty()) {
            bytes = QByteArray(f.length, ' ');
            return QString();
        }
        const QByteArray ascii = text.toLatin1();
        double number = 0.0;
        if (!isAscii(text) ||
            fieldcodec::parseNumeric(ascii.constData(), static_cast<int>(ascii.size()), number) !=
                fieldcodec::Numeric::Number ||
            ascii.startsWith(' ') || ascii.endsWith(' '))
            return Text::tr("«%1» non è un numero").arg(text);
        const qsizetype point = ascii.indexOf('.');
        const qsizetype decimals = point < 0 ? 0 : ascii.size() - point - 1;
        if (decimals == f.decimals && ascii.size() <= f.length) {
            bytes = QByteArray(f.length - ascii.size(), ' ') + ascii;
            return QString();
        }
        bytes = QByteArray(f.length, ' ');
        const fieldcodec::EncodeResult r = fieldcodec::encodeNumber(f, true, number, bytes.data());
        if (r != fieldcodec::EncodeResult::Ok)
            return fieldcodec::describe(r, f, number);
        return QString();
    }
    case 'I': {
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return Text::tr("«%1» non è un intero di 32 bit").arg(text);
        bytes = QByteArray(4, '\0');
        qToLittleEndian(static_cast<qint32>(n), bytes.data());
        return QString();
    }
    case 'L':
        if (text.isEmpty()) {
            bytes = QByteArray(1, ' ');
            return QString();
        }
        if (text.size() != 1 || !QStringLiteral("TtYyFfNn?").contains(text[0]))
            return Text::tr("«%1» non è un valore logico (T, F, Y, N, ?)").arg(text);
        bytes = text.toLatin1();
        return QString();
    case 'D':
        if (text.isEmpty()) {
            bytes = QByteArray(f.length, ' ');
            return QString();
        }
        if (text.size() != 8 || f.length != 8 ||
            !std::all_of(text.begin(), text.end(),
                         [](QChar c) { return c.isDigit() && c.unicode() < 0x80; }))
            return Text::tr("«%1» non è una data AAAAMMGG").arg(text);
        bytes = text.toLatin1();
        return QString();
    default:
        return QString();
    }
}
