#pragma once

#include "rosterdb/DbValue.h"
#include "rosterdb/RangeChange.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <variant>
#include <vector>

class DbfTable;

// The rows of one SELECT, walked forward: the live records at the time of the
// SELECT, in record order. Values are read from the connection's table when they
// are asked for, so an UPDATE made on the same connection afterwards shows in them.
// A row set stays readable after its connection has closed.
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
    // The field of that name, without regard to letter case; -1 when there is none.
    int fieldIndex(QStringView name) const;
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
// folder's .dbf tables. Each table is opened once per connection; the changes of
// the UPDATEs executed stay on the connection, seen by its later statements, and
// reach the files together at close().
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
    // Returns the number of rows changed: every live row that the WHERE matches,
    // whether its values differ or not. All rows or none: a row that fails (a
    // division by zero, a value that does not fit) refuses the statement.
    int update(const QString &statement);
    // A SELECT gives its rows, an UPDATE the number of rows changed.
    std::variant<RowSet, int> execute(const QString &statement);

    // Stages bytes of the file `<tableName>.dbf` of the folder as they are, to take a
    // recorded write back or make it again (DbfTable::stageRawRanges): each range must
    // hold `original` now. They reach the file at close(), as the UPDATEs do. Throws
    // DbError naming the table when it is missing or holds other bytes; nothing of
    // this call is staged then.
    void applyRanges(const QString &tableName, const std::vector<RangeChange> &changes);

    // Closes without writing anything that was executed or staged.
    void discard();

    // What one table's commit changed at the last close().
    struct TableCommit
    {
        QString filePath;
        std::vector<RangeChange> changes;
    };
    // Per table that close() changed; a table whose commit failed is not listed.
    const std::vector<TableCommit> &lastCommits() const;

    // Makes every executed statement durable, then closes. Throws DbError when
    // that fails; the connection is closed all the same, and a table whose commit
    // failed is left as it was before this connection changed it.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
