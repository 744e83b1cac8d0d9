#pragma once

#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/RangeChange.h"
#include "core/rosterdb/table/TableIdentity.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

// The rows of one SELECT, walked forward: the live records that its WHERE chose at
// the time of the SELECT, in record order or in the order of its ORDER BY. Values are
// read from the connection's table when they are asked for, so an UPDATE made on the
// same connection afterwards shows in them (the rows stay those chosen). A row set
// stays readable after its connection has closed.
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
    // The field when it holds a number: true with `out` set, without building a DbValue;
    // false for a Null or a text. Throws as field() does.
    bool number(int index, double &out) const;
    // The numbers of `count` fields of the current row into out[0 .. count): true when
    // every one is an N, F or I number. False, without throwing, otherwise: field by
    // field, number() or field() then say what each holds.
    bool numbers(const int *indexes, std::size_t count, double *out) const;
    // Every field of the current row into out[0 .. fieldCount()) as DbfTable::plainValues()
    // gives it; all Other past the last row. field() reads those of kind Other.
    void plainValues(PlainValue *out) const;
    // Case-insensitive; an unknown name throws DbError naming it.
    DbValue field(QStringView name) const;

    // For a reader that walks the rows itself, in any order and from several threads at
    // once (none of these moves the current row or changes anything): how each field
    // reads (DbfTable::plainFields()), the rows' count, a row's stored bytes
    // (DbfTable::recordBytes()), from which plainfields::read() gives what plainValues()
    // gives, and a field of a row as field() reads it. Rows are counted from 0 in the
    // order of the set; the bytes stay valid until the next statement on the connection.
    // A row or field outside the set throws DbError.
    std::vector<PlainField> plainFields() const;
    std::size_t rowCount() const;
    QByteArrayView recordBytesAt(std::size_t row) const;
    DbValue fieldAt(std::size_t row, int index) const;
    void close();

    // The table the rows come from, as the connection read it (no second read).
    TableIdentity tableIdentity() const;

private:
    friend class RosterDb;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The connection over one roster folder: the SQL subset of the program on the
// folder's .dbf tables. Each table is opened once per connection; the changes of
// the UPDATEs executed stay on the connection, seen by its later statements, and
// reach the files together at commit() or close().
//
// Between programs: a table is read under its shared lock. An UPDATE takes the
// table's exclusive lock, first re-reading the table when another program changed
// it since this connection read it, so that it computes from the file as it is; the
// lock is held until commit() or close(), and a lock not granted in time refuses the
// statement ("La tabella players.dbf è in uso da un altro programma: riprovare").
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

    // The code page of a table of the folder (header byte 29; 1252 without a mark).
    // Throws DbError when the table is missing.
    int tableCodePage(const QString &table);

    RowSet select(const QString &statement);
    // Returns the number of rows changed: every live row that the WHERE matches,
    // whether its values differ or not. All rows or none: a row that fails (a
    // division by zero, a value that does not fit) refuses the statement.
    int update(const QString &statement);
    // A SELECT gives its rows, an UPDATE the number of rows changed.
    std::variant<RowSet, int> execute(const QString &statement);

    // Stages bytes of the file `<tableName>.dbf` of the folder as they are, to take a
    // recorded write back or make it again (DbfTable::stageRawRanges): under the
    // table's write lock, each range must hold `original` now. They reach the file at close(), as
    // the UPDATEs do. Throws DbError naming the table when it is missing or holds other bytes;
    // nothing of this call is staged then.
    void applyRanges(const QString &tableName, const std::vector<RangeChange> &changes,
                     DbfTable::RawDate date = DbfTable::RawDate::AsRanges);

    // Closes without writing anything that was executed or staged.
    void discard();

    // What one table's commit changed at the last close().
    struct TableCommit
    {
        QString filePath;
        std::vector<RangeChange> changes;
        TableIdentity identity; // of the file as the commit left it
        QByteArray bytes;       // the file as the commit left it, from memory
    };
    // Per table that the last commit() or close() changed; a table whose commit failed
    // is not listed.
    const std::vector<TableCommit> &lastCommits() const;
    // How long a statement waits for a table's lock held by another program.
    void setLockTimeout(int milliseconds);

    // Writes to `tableName` from now on require the file to be still `identity` (as
    // loaded, say, minutes before): otherwise the UPDATE writes nothing and throws
    // "players.dbf è stato modificato da un altro programma dopo il caricamento:
    // ricaricare con Aggiorna Percorsi". This connection's own commits move it along.
    void expectTable(const QString &tableName, const TableIdentity &identity);
    // Takes the write lock of every table given to expectTable() and checks that each
    // is still that file, written to or not: a write computed from several tables
    // (a merge) must not go ahead when any of them changed since its read. The locks
    // are held until commit() or close(). Throws DbError as an UPDATE would.
    void checkExpectedTables();

    // Makes every executed statement durable and releases the tables' write locks;
    // the connection stays open. Throws DbError as close() does.
    void commit();

    // Makes every executed statement durable, then closes. Throws DbError when
    // that fails; the connection is closed all the same, and a table whose commit
    // failed is left as it was before this connection changed it.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
