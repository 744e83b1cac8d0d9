#pragma once

#include "core/QuadrivioError.h"
#include "core/roster/RatingsTable.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// The CSV export of the ratings list: a header line, then one line per row in the
// list's order; fields joined by ";" without quoting, every line ended by CR LF. The
// text is in the code page of the roster's players table, where every name came
// from (RosterModel::newCodePage); a character it cannot hold is written as "?".

// 1252 is the code page of a table without a mark; a code page without a table of
// ours is written as 1252 too.
inline constexpr int UnmarkedCodePage = 1252;

// The whole file.
QByteArray ratingsCsv(const RatingsList &list, int codePage = UnmarkedCodePage);

// A file of the same rules for any list: the header line, then row(r) for each r
// below rowCount.
QByteArray csvFile(const QStringList &header, int rowCount,
                   const std::function<QStringList(int)> &row, int codePage = UnmarkedCodePage);

// Whether text can be the name of a file in a folder on every platform: no path
// separator, none of the characters Windows forbids in names (: * ? " < > |),
// no control character, and no Windows device name (CON, NUL, COM1...), which
// would be written to the device instead of a file.
bool isSafeFileName(const QString &text);

// dir, the platform's separator, entryText and ".csv": a dir ending in a separator
// gives two in a row, which every platform reads as one.
QString ratingsCsvPath(const QString &dir, const QString &entryText);

// The failure of a CSV export.
class CsvExportError : public QuadrivioError
{
public:
    using QuadrivioError::QuadrivioError;
};

// Writes the list to ratingsCsvPath(dir, entryText) and returns that path. The file
// is replaced in one step: on any failure (an unsafe entry text, a missing folder, a
// locked file, a full disk) it throws CsvExportError and a file already there keeps
// its old content.
QString writeRatingsCsv(const QString &dir, const QString &entryText, const RatingsList &list,
                        int codePage = UnmarkedCodePage);

// The same for any content: the name is checked before content is made, and the file
// is replaced in one step.
QString writeCsvFile(const QString &dir, const QString &entryText,
                     const std::function<QByteArray()> &content);

// One file of an export of several.
struct CsvFileContent
{
    QString entryText; // the file's name without its suffix
    std::function<QByteArray()> content;
};

// Several files of one export, into dir as entryText + suffix, returning their paths
// in the same order. Every name is checked, and every file made and written aside,
// before any file is replaced: a failure up to then leaves every file as it was. The
// files are then replaced one after the other; should that fail past the first, the
// message names those already replaced.
QStringList writeExportFiles(const QString &dir, const std::vector<CsvFileContent> &files,
                             const QString &suffix);
// The same for CSV files (".csv").
QStringList writeCsvFiles(const QString &dir, const std::vector<CsvFileContent> &files);
