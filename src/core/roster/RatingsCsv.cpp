#include "core/roster/RatingsCsv.h"

#include "core/rosterdb/table/CodePage.h"
#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <memory>

namespace {

// The texts of this file, in the translations' context RatingsCsv.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RatingsCsv)
};

constexpr QLatin1Char Separator(';');
constexpr QLatin1StringView LineEnd("\r\n");

CodePage exportCodePage(int codePage)
{
    if (std::optional<CodePage> page = CodePage::forCodePage(codePage))
        return *page;
    return *CodePage::forCodePage(UnmarkedCodePage);
}

// Each character the code page lacks becomes one "?", a surrogate pair too.
QByteArray encoded(QStringView text, const CodePage &page)
{
    if (std::optional<QByteArray> bytes = page.encode(text))
        return *std::move(bytes);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out.append(static_cast<char>(c.unicode()));
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        const std::optional<QByteArray> one = page.encode(text.sliced(i, 1));
        out.append(one ? *one : QByteArray("?"));
    }
    return out;
}

void appendLine(QString &out, const QStringList &fields)
{
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (f > 0)
            out.append(Separator);
        out.append(fields[f]);
    }
    out.append(LineEnd);
}

bool isDeviceName(const QString &text)
{
    // Windows takes the name before the first dot, without trailing blanks.
    QString stem = text.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                      QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (fixed.contains(stem, Qt::CaseInsensitive))
        return true;
    // COM0..COM9, LPT0..LPT9, and with a superscript 1, 2 or 3.
    static const QString portDigits = QString::fromUtf8("0123456789¹²³");
    if (stem.size() == 4 && portDigits.contains(stem.at(3))) {
        const QStringView port = QStringView(stem).first(3);
        return port.compare(QLatin1StringView("COM"), Qt::CaseInsensitive) == 0 ||
               port.compare(QLatin1StringView("LPT"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

} // namespace

QByteArray csvFile(const QStringList &header, int rowCount,
                   const std::function<QStringList(int)> &row, int codePage)
{
    QString text;
    // Rows are mostly short numbers: about five characters a field.
    text.reserve((rowCount + 1) * static_cast<int>(header.size()) * 5);
    appendLine(text, header);
    for (int r = 0; r < rowCount; ++r)
        appendLine(text, row(r));
    return encoded(text, exportCodePage(codePage));
}

QByteArray ratingsCsv(const RatingsList &list, int codePage)
{
    QStringList header;
    for (const RatingsColumn &c : ratingsColumns(list.hotSpots()))
        header.append(QString(c.csvName));
    return csvFile(
        header, list.rowCount(), [&list](int r) { return list.row(r); }, codePage);
}

bool isSafeFileName(const QString &text)
{
    if (text.isEmpty())
        return false;
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : text) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return false;
    }
    return !isDeviceName(text);
}

QString ratingsCsvPath(const QString &dir, const QString &entryText)
{
    return dir + QDir::separator() + entryText + QStringLiteral(".csv");
}

QString writeRatingsCsv(const QString &dir, const QString &entryText, const RatingsList &list,
                        int codePage)
{
    return writeCsvFile(dir, entryText, [&list, codePage] { return ratingsCsv(list, codePage); });
}

QString writeCsvFile(const QString &dir, const QString &entryText,
                     const std::function<QByteArray()> &content)
{
    return writeCsvFiles(dir, {{entryText, content}}).front();
}

QStringList writeCsvFiles(const QString &dir, const std::vector<CsvFileContent> &files)
{
    return writeExportFiles(dir, files, QStringLiteral(".csv"));
}

QStringList writeExportFiles(const QString &dir, const std::vector<CsvFileContent> &files,
                             const QString &suffix)
{
    for (const CsvFileContent &f : files) {
        if (!isSafeFileName(f.entryText))
            throw CsvExportError(Text::tr("Il nome \"%1\" non può essere il nome di un "
                                          "file: nessun file è stato scritto.")
                                     .arg(f.entryText));
    }
    QStringList paths;
    std::vector<std::unique_ptr<QSaveFile>> saved;
    for (const CsvFileContent &f : files) {
        paths << dir + QDir::separator() + f.entryText + suffix;
        const QByteArray bytes = f.content();
        auto file = std::make_unique<QSaveFile>(paths.back());
        // A file not committed is dropped when it goes: the others stay as they were.
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size())
            throw CsvExportError(
                Text::tr("Impossibile scrivere %1: %2. Nessun file è stato scritto.")
                    .arg(QDir::toNativeSeparators(paths.back()), filesync::failureCause(*file)));
        saved.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]->commit())
            continue;
        QString message = Text::tr("Impossibile scrivere %1: %2.")
                              .arg(QDir::toNativeSeparators(paths[static_cast<qsizetype>(i)]),
                                   filesync::failureCause(*saved[i]));
        for (std::size_t k = 0; k < i; ++k)
            message += Text::tr(" %1 è stato scritto.")
                           .arg(QDir::toNativeSeparators(paths[static_cast<qsizetype>(k)]));
        throw CsvExportError(message);
    }
    return paths;
}
