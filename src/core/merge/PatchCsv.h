#pragma once

#include "core/merge/CellValues.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// The CSV of a patch's table, in the highlighter diff format: UTF-8, fields split by
// commas and quoted with double quotes where they hold a comma, a quote, a line break
// or blanks at an end (RFC 4180). The first field of a record is the action: "@@" the
// header of column names, "->" a changed row whose changed cells read "before->after",
// an empty action a row shown for context, "..." rows left out. A value that holds
// "->" lengthens the row's arrow to "-->" (and so on) so that the split is never
// ambiguous; a Null is written NULL, a text that reads NULL, _NULL, ... one more "_".
namespace patchcsv {

// Bounds a reader keeps to, whatever a file says: a patch is checked before anything
// is written, and junk must not make it run out of memory.
inline constexpr qsizetype MaxFileBytes = 32 << 20;
inline constexpr int MaxRecords = 200000;
inline constexpr int MaxFields = 1024;
inline constexpr int MaxFieldLength = 4096;

struct Record
{
    int line = 0; // where it starts, from 1
    std::vector<QString> fields;
};

// The records of a CSV file, blank lines left out. Throws MergeError naming `fileName`
// and the line: bytes that are not UTF-8, a quote left open, a character after a
// closing quote, a file, a record or a field beyond the bounds above.
std::vector<Record> readRecords(const QByteArray &bytes, const QString &fileName);

// The offset of the first byte that is not well-formed UTF-8; -1 when all are.
qsizetype firstInvalidUtf8(const QByteArray &bytes);
// The line (from 1) that holds the byte at `offset`.
int lineAt(const QByteArray &bytes, qsizetype offset);

// One record, its fields quoted where needed, ended by CR LF.
QByteArray recordLine(const std::vector<QString> &fields);

// A value as a cell writes it (NULL for a Null) and back.
QString escapeValue(const CellText &value);
CellText unescapeValue(const QString &cell);

// The shortest arrow, "->", "-->", ..., that none of the texts holds.
QString arrowFor(const std::vector<QString> &texts);
// Whether `action` is an arrow.
bool isArrow(QStringView action);

} // namespace patchcsv
