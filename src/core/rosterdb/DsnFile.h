#pragma once

#include <QString>

// The three File-DSN files beside the program, and the connection strings that
// name them.
inline constexpr char DsnCurrent[] = "DBCurrent.dsn";
inline constexpr char DsnOlder[] = "DBOlder.dsn";
inline constexpr char DsnOffPlaybook[] = "DBOFFPLAYBOOK.dsn";

// Writes the nine lines of a File-DSN file whose SourceDB is cPercorsoDB,
// replacing the file. A directory holding a line break is refused (it would add
// lines to the file). Throws DbError; a failed write leaves the old file.
void CreaDSNsuFile(const QString &dsnFilePath, const QString &cPercorsoDB);

// "FileDSN=" + the DSN file's full path.
QString dsnConnectionString(const QString &programDir, const char *dsnFileName);
QString dsnFilePath(const QString &programDir, const char *dsnFileName);

// The SourceDB directory of a DSN file: exactly the text after "SourceDB=" up to
// the line end, CR LF removed. Throws DbError when the file or the line is missing.
QString readDsnSourceDb(const QString &dsnFilePath);
