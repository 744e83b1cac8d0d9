#pragma once

// What the files of DbfTable share and nobody else sees: the table's state and the
// helpers more than one of them calls. DbfTable.cpp opens tables and answers about
// them, DbfTableParse.cpp checks the header, DbfTableRead.cpp decodes values,
// DbfTableRecovery.cpp settles journals, DbfTableCommit.cpp stages and commits.

#include "core/rosterdb/table/CodePage.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/PlainFields.h"
#include "core/rosterdb/table/StagedRanges.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QFile;
class QFileInfo;

// The texts of the engine's messages, in the translations' context DbfTable.
struct DbfTableText
{
    Q_DECLARE_TR_FUNCTIONS(DbfTable)
};

namespace dbftable {

[[noreturn]] void damaged(const QString &file, const QString &cause);

// «AB\x01», the bytes of a field as a message shows them.
QString bytesForMessage(const char *p, int length);

// The file's own write bits (the read-only attribute on Windows) count, not only
// what the system lets us do: a file the user marked read-only stays so even for an
// administrator.
bool markedReadOnly(const QString &path);

// Whether the table's lock file holds a journal to settle (Journal.h): bytes that
// begin with a journal's magic, no more than a journal of a table of tableSize bytes
// takes (the table's size is asked for only then). One that cannot be read may: it is
// settled, which says why it cannot be.
bool lockFileHoldsJournal(const platform::FileLock &lockFile,
                          const std::function<std::int64_t()> &tableSize);

// An earlier version's journal beside a table (journal::pathFor), read as a file of
// its own (platform::readOwnFile): only a regular file with one name is read.
struct OldJournal
{
    enum class Kind {
        None,    // missing, or bytes that are no journal of the table: left alone
        Refused, // a link, a folder, a FIFO: never read, renamed nor removed
        Journal, // empty or beginning with a journal's magic: settled, then removed
    };
    Kind kind = Kind::None;
    QByteArray bytes;
    platform::Error refusal;
};
OldJournal readOldJournal(const QString &tablePath, const std::function<std::int64_t()> &tableSize);

// Case-insensitive hash of a name, for the column lookup: it folds unit by unit as
// QStringView::compare(..., Qt::CaseInsensitive) does, so that names it finds equal
// hash alike (a Latin-1 letter of a field name too).
inline std::uint64_t foldedHash(QStringView name)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z')
                u = static_cast<char16_t>(u + (u'a' - u'A'));
        } else {
            u = c.toCaseFolded().unicode();
        }
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

} // namespace dbftable

struct DbfTable::Impl
{
    QString path;
    QString name;     // the file name, for messages
    QByteArray image; // the table as it will be after commit(); the file's bytes elsewhere

    std::uint8_t version = 0;
    bool vfp = false;
    std::int64_t headerLength = 0;
    std::int64_t recordLength = 0;
    std::int64_t recordCount = 0;
    std::vector<DbfField> columns;
    int nullFlagsOffset = -1;
    int nullFlagsLength = 0;
    std::optional<CodePage> codePage;
    std::vector<std::pair<std::uint64_t, int>> lookup; // sorted by hash

    // Writes refused for every column (an index we cannot read), or per column.
    QString writeBlock;
    std::vector<QString> indexUse; // per column: why it is refused, empty if free
    QStringList indexedColumns;

    // The staged ranges, each with the bytes the file holds there.
    dbftable::StagedRanges staged;

    TableLock lock; // exclusive while this table writes
    int lockTimeoutMs = TableLock::kDefaultTimeoutMs;
    std::int64_t modifiedMs = 0; // of the file when it was read or last written
    mutable std::optional<TableIdentity> identity;

    bool stampDate = true; // false while raw ranges are staged
    CommitRecord lastCommit;

    // DbfTable.cpp: the file and its index.
    QByteArray readFile(std::int64_t &modified) const;
    void readIndex(const QString &folder);
    void checkCell(std::int64_t row, int column) const;

    // DbfTableParse.cpp: every check on the header, before any value is decoded.
    void parse();
    void readFixedHeader();
    void checkRecordMarks() const;

    // DbfTableRead.cpp: the decoders that the row loops inline, how plainValues()
    // reads a column.
    bool fastNumber(const char *rec, const DbfField &f, double &out) const;
    PlainField plainField(std::size_t column) const;

    // DbfTableRecovery.cpp: the journals of interrupted commits.
    bool journalsToSettle(const platform::FileLock &lockFile) const;
    std::function<std::int64_t()> fileSize() const;
    void refuseOldJournalForWrite() const;
    void settleJournals(platform::FileLock &lockFile);
    void settle(const journal::Contents &contents, const QString &journalName, bool keepFinished,
                const std::function<void(const QString &)> &setAside);
    void rollBackJournalFile();
    void settleLockJournal(platform::FileLock &lockFile);
    QByteArray readLockJournal(const platform::FileLock &lockFile, std::int64_t tableSize) const;
    void settleInMemory(const platform::FileLock &lockFile);
    void restoreInMemory(const journal::Contents &contents, const QString &journalName,
                         bool keepFinished);
    [[noreturn]] void setJournalAside(const QString &journalPath, const QString &why);
    QString copyJournalAside(const QString &lockPath, const QByteArray &bytes, const QString &why);
    [[noreturn]] void journalSetAside(const QString &journalName, const QString &why,
                                      const QString &aside) const;

    // DbfTableCommit.cpp: staging and the commit's steps.
    // Call before the image takes the new bytes of [start, end).
    void markDirty(std::int64_t start, std::int64_t end)
    {
        staged.add(start, end, image.constData() + start);
    }
    bool stillChanged(const dbftable::StagedRanges::Range &range) const;
    void stampHeaderDate();
    struct CommitPlan;
    CommitPlan planCommit() const;
    [[noreturn]] void failCommit(const QString &cause);
    void openForCommit(QFile &table, const QFileInfo &info);

    const char *record(std::int64_t row) const
    {
        return image.constData() + headerLength + row * recordLength;
    }
    QString recordLabel(std::int64_t row) const
    {
        return DbfTableText::tr("record n. %1").arg(row + 1);
    }
    bool nullBitSet(const char *rec, int bit) const
    {
        const auto byte = static_cast<std::uint8_t>(rec[nullFlagsOffset + bit / 8]);
        return ((byte >> static_cast<unsigned>(bit % 8)) & 1u) != 0;
    }
    // The bytes as the file holds them: the image without what is staged.
    QByteArray committedBytes() const
    {
        if (staged.empty())
            return image;
        QByteArray bytes(image.constData(), image.size());
        staged.restoreInto(bytes.data());
        return bytes;
    }
    void revertInMemory()
    {
        staged.restoreInto(image.data());
        staged.clear();
    }
};
