#pragma once

#include "rosterdb/DbValue.h"

#include <QString>
#include <QStringView>

#include <memory>

class DbfTable;

// The rows of one SELECT, walked forward.
class RowSet
{
public:
    RowSet();
    ~RowSet();
    RowSet(RowSet &&) noexcept;
    RowSet &operator=(RowSet &&) noexcept;

    void moveFirst();
    bool eof() const;
    void moveNext();

    int fieldCount() const;
    QString fieldName(int index) const;
    DbValue field(int index) const;
    // Case-insensitive; an unknown name throws DbError naming it.
    DbValue field(QStringView name) const;

    void close();

private:
    friend class RosterDb;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The connection over one roster folder: the SQL subset of the program on the
// folder's .dbf tables.
class RosterDb
{
public:
    RosterDb();
    ~RosterDb(); // closes, committing what was executed
    RosterDb(const RosterDb &) = delete;
    RosterDb &operator=(const RosterDb &) = delete;

    // "FileDSN=<path of a DSN file>": the folder is the DSN file's SourceDB line.
    void open(const QString &connectionString);
    // The folder itself, without a DSN file (the shell uses it).
    void openFolder(const QString &folder);
    bool isOpen() const;

    RowSet select(const QString &statement);
    // Returns the number of rows changed.
    int update(const QString &statement);

    // Makes every executed statement durable, then closes. Throws DbError when
    // that fails.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
