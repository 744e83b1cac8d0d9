#pragma once

#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/PlainFields.h"
#include "core/rosterdb/table/RangeChange.h"
#include "core/rosterdb/table/StagedRanges.h"
#include "core/rosterdb/table/TableIdentity.h"
#include "core/rosterdb/table/TableLock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One user column of a table (the hidden _NullFlags column is not listed).
struct DbfField
{
    QString name;    // as stored, cut at the first NUL
    char type = 'C'; // type letter: C N F I B Y L D T M G W P V Q ...
    int length = 0;  // bytes in the record
    int decimals = 0;
    bool nullable = false; // VFP flag 0x02
    bool binary = false;   // VFP flag 0x04: no code-page translation
    int offset = 0;        // offset inside the record; the deletion byte is at 0
    int nullBit = -1;      // bit in _NullFlags, -1 when the field has none
    int varLengthBit = -1; // V/Q: bit in _NullFlags set when the value is shorter
};

// A dBase III/IV/5, FoxPro 2.x or Visual FoxPro free table, held in memory as the
// file's bytes. Opening checks the header before any row is read and settles a
// journal left by an interrupted write (Journal.h). Writes are staged in memory statement by
// statement (all or nothing) and made durable by commit().
//
// Between our programs the table's lock (TableLock) keeps reads and writes apart: the
// file is read under the shared lock, and a table that writes holds the exclusive
// lock from the moment its image is known to be the file's (lockForWrite(), or
// openForWrite()) until commit() ends. A journal is settled only under the
// exclusive lock, so a reader never undoes a commit in progress.
class DbfTable
{
public:
    // Throws DbError for a missing, unreadable, truncated or inconsistent file, for
    // something other than a regular file at the path, for two fields of one name
    // (without regard to case), and when the lock is not granted within lockTimeoutMs
    // (the table is in use).
    static std::shared_ptr<DbfTable> open(const QString &filePath,
                                          int lockTimeoutMs = TableLock::kDefaultTimeoutMs);
    // The same, reading the file under the exclusive lock and keeping it for a write.
    static std::shared_ptr<DbfTable> openForWrite(const QString &filePath,
                                                  int lockTimeoutMs = TableLock::kDefaultTimeoutMs);
    // The same checks over an image in memory; `name` stands for the file in
    // messages. There is no file beside it: commit() only keeps the staged bytes.
    static std::shared_ptr<DbfTable> fromBytes(QByteArray image, const QString &name);
    ~DbfTable();

    // The file `<tableName>.dbf` in `folder`, matched without regard to case; empty
    // when there is none. A folder, a FIFO or a broken link of that name is returned
    // too: open() then says what it is. A table name other than ASCII letters, digits and '_'
    // throws DbError.
    static QString findTableFile(const QString &folder, const QString &tableName);

    const QString &filePath() const; // empty for a table from fromBytes()
    // The file as this table last read or wrote it; computed from the bytes in memory,
    // without reading the file again.
    TableIdentity identity() const;
    // The file's bytes as this table last read or wrote them, from memory: shared, not
    // copied, when nothing is staged.
    QByteArray fileBytes() const;

    // Takes the exclusive lock (waiting as long as open() was told) and checks that the
    // file still holds the bytes this table read. Returns false, without the lock,
    // when another program changed it since (or left a journal behind): the caller
    // opens it again with openForWrite(). Throws DbError when the lock is not granted
    // or the file is gone. True at once when the lock is already held.
    bool lockForWrite();
    bool holdsWriteLock() const;
    int codePage() const; // from header byte 29; 1252 when unmarked

    // Names of the columns that the keys of the structural index (.cdx) use, as the
    // table spells them; stage() refuses writes to these.
    QStringList indexedColumns() const;

    int columnCount() const;
    const DbfField &column(int index) const;
    // Case-insensitive lookup of a user column; -1 when there is none.
    int columnIndex(QStringView name) const;

    // Physical records, deleted ones included, in record order.
    std::int64_t recordCount() const;
    bool isDeleted(std::int64_t row) const;
    // Decoded from the image on each call. Null: a set null bit, a blank N/F/D/L
    // field, an N/F field of asterisks only, a zero or blank T, memo fields. Junk in
    // a numeric or logical field ("1,5", "-", "**.*") is neither a number nor Null: it throws
    // DbError naming the file, the record number (1-based, deleted records counted), the column and
    // the bytes, so that no arithmetic runs on a guess.
    DbValue value(std::int64_t row, int column) const;
    // The same when the value is a number: true with `out` set, decoded straight from the
    // field's bytes for N and F (no DbValue is built); false for a Null or a text. Throws
    // as value() does.
    bool number(std::int64_t row, int column, double &out) const;
    // The numbers of `count` columns of one row into out[0 .. count), a loader's row in
    // one call: true when every one is a number read from N, F or I bytes; false, without
    // throwing, when one is not (a Null, another type, junk: number() then says which).
    bool numbers(std::int64_t row, const int *columns, std::size_t count, double *out) const;
    // The values of `count` columns of one row into out[0 .. count) where the field bytes
    // spell them (PlainValue): integers of N and F fields, ASCII texts of C and D fields,
    // Nulls. Kind Other for the rest, and for a row or column outside the table, which
    // value() then reads or refuses. Never throws.
    void plainValues(std::int64_t row, const int *columns, std::size_t count,
                     PlainValue *out) const;
    // How plainValues() reads each of `count` columns, worked out once for a statement,
    // so that a row loop reads each value with plainfields::read() from recordBytes();
    // a column outside the table has the shape Other.
    std::vector<PlainField> plainFields(const int *columns, std::size_t count) const;

    // The stored bytes of one record, its deletion mark first and recordLength() bytes
    // long, for a caller that compares or copies fields as they are (the roster merge):
    // a field is at column(c).offset, its Null bit in the _NullFlags field below. The
    // view is valid while the table is open and nothing more is staged. A row outside
    // the table throws DbError.
    QByteArrayView recordBytes(std::int64_t row) const;
    // Where record `row` starts in the file.
    std::int64_t recordOffset(std::int64_t row) const;
    std::int64_t recordLength() const;
    // The hidden _NullFlags field inside a record: its offset and length; -1 and 0 when
    // the table has none.
    int nullFlagsOffset() const;
    int nullFlagsLength() const;
    // Why stage() refuses every write to this column (a structural index whose keys use
    // it, or that cannot be read); empty when the column can be written.
    QString writeRefusal(int column) const;

    struct CellWrite
    {
        std::int64_t row = 0;
        int column = 0;
        std::optional<double> value; // nullopt stores Null
    };
    // Takes the write lock first when it is not held (lockForWrite()); a file that
    // changed since the read throws DbError. Encodes every value first; a value that does not fit
    // its column, a write to a column used by an index key, or a Null where the column cannot hold
    // one throws DbError naming the column, the row and the value, and nothing changes. Otherwise
    // the in-memory image takes the new bytes and the changed ranges are remembered for commit().
    void stage(const std::vector<CellWrite> &writes);
    // The same for a statement that computes its values row by row: made under the
    // lock (it takes it as stage() does), each write is encoded and goes into the
    // table's bytes as it is added, and everything added is taken back when the Writes
    // go, unless stage() keeps it. add() refuses a write as stage() does. A row's
    // writes are added once all its values are computed: the row holds them at once.
    class Writes
    {
    public:
        explicit Writes(DbfTable &table);
        ~Writes();
        Writes(const Writes &) = delete;
        Writes &operator=(const Writes &) = delete;
        void add(std::int64_t row, int column, std::optional<double> value);
        // Room for writes to `columns` in `rows` rows, where a statement knows that it
        // writes them all (a whole column): only memory, no write.
        void reserve(std::int64_t rows, const std::vector<int> &columns);
        bool empty() const { return m_count == 0; }

    private:
        friend class DbfTable;
        DbfTable &m_table;
        dbftable::StagedRanges m_changes; // what the table's bytes held before each
        std::string m_encoded;            // the field bytes of the write being added
        std::size_t m_count = 0;
    };
    // Keeps the writes, which the commit then makes durable; `writes` is left empty.
    void stage(Writes &writes);
    bool hasPendingChanges() const;
    // Journal (in the lock file), write in place, flush, mark the journal done; then
    // the write lock is released, whatever the outcome. Only the changed bytes are written: bytes
    // between nearby changes go out as the file holds them now. Throws DbError (disk full,
    // read-only file, a file moved or deleted since the read: nothing is created); the
    // file is then as before the staged changes.
    void commit();

    // The ranges the last commit() changed in the file, with their bytes before and
    // after; empty when it changed nothing or failed.
    const CommitRecord &lastCommit() const;
    // What the header's last-update date becomes when raw ranges are committed.
    enum class RawDate {
        AsRanges, // what the ranges leave there: an undo or a redo puts it back too
        Today,    // stamped as for stage(): a new write made of another table's bytes
    };
    // Stages bytes as they are, for taking a recorded commit back or making it again,
    // or for writing fields copied from another table: each range must hold exactly
    // `original` in the table as read, and takes `written`. A range that holds other
    // bytes, or lies outside the header date and the records, throws DbError naming
    // the table, and nothing is staged.
    void stageRawRanges(const std::vector<RangeChange> &changes, RawDate date = RawDate::AsRanges);

    // For crash tests only: called before each write in place during commit(), with
    // the write's number from 0 (the journal is durable by then; nearby changed
    // ranges share one write of at most 64 KiB); returning false makes that write
    // fail as on a full disk. Called once more with -1 when the writes are durable,
    // before the journal is marked done; the result is then ignored.
    using CommitHook = bool (*)(int range);
    static void setCommitHookForTests(CommitHook hook);

private:
    DbfTable();
    static std::shared_ptr<DbfTable> openLocked(const QString &filePath, TableLock::Mode mode,
                                                int lockTimeoutMs);
    struct Impl;
    std::unique_ptr<Impl> d;
};
