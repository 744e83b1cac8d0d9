#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTableImpl.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/FileSync.h"
#include "core/rosterdb/table/ShortBytes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Writes: staged in the image statement by statement, then made durable by one
// commit under the journal in the lock file.

using namespace dbftable;

namespace {

DbfTable::CommitHook g_commitHook = nullptr;

// In-place writes: ranges closer than a page go out together, in writes of at most
// 64 KiB.
constexpr std::int64_t kCoalesceGap = 4096;
constexpr std::int64_t kMaxWrite = 64 * 1024;
// Written bytes go to the disk in chunks of this size while the commit goes on.
constexpr std::int64_t kWritebackChunk = 2 * 1024 * 1024;

// The journal over the lock file's bytes, durable. The first journal the lock file
// holds makes the folder durable too: the file may be new, and nothing else in a
// commit flushes the folder.
platform::Error writeJournal(platform::FileLock &lockFile, const QByteArray &bytes,
                             const QString &folder)
{
    long long size = 0;
    platform::Error e = lockFile.size(size);
    if (!e)
        e = lockFile.write(0, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!e && size > bytes.size())
        e = lockFile.resize(bytes.size());
    if (!e)
        e = lockFile.flushData();
    if (!e && size == 0)
        e = platform::flushDirectory(folder.toStdString());
    return e;
}

// Without a flush: a journal left unmarked is settled by the next open.
void markJournalDone(platform::FileLock &lockFile)
{
    lockFile.write(0, journal::kDoneMark, journal::kMarkSize);
}

// Nearby ranges go out as one write. The bytes between them are not ours: they are
// written back as the file holds them just before, so that a change another program
// made there since the read survives. One span is held at a time. The game may hold
// the file open, so no rename. Returns why a write or the flush after them failed.
std::optional<QString> writeInPlace(QFile &table, const CommitRecord &changes)
{
    // The new bytes from the record, in file order, rather than from the image: one
    // read straight through instead of a cache miss per range.
    const char *newBytes = changes.written();
    QByteArray buffer;
    const std::size_t count = changes.size();
    const auto endOf = [&](std::size_t i) {
        return changes.offset(i) + static_cast<std::int64_t>(changes.length(i));
    };
    std::int64_t writebackFrom = count > 0 ? changes.offset(0) : 0;
    int spanNumber = 0;
    for (std::size_t first = 0; first < count; ++spanNumber) {
        // The span: ranges [first, last) no further apart than a page, in one write.
        const std::int64_t start = changes.offset(first);
        std::int64_t end = endOf(first);
        std::size_t last = first + 1;
        while (last < count && changes.offset(last) - end <= kCoalesceGap &&
               endOf(last) - start <= kMaxWrite)
            end = endOf(last++);
        const bool hookAllows = !g_commitHook || g_commitHook(spanNumber);
        const qint64 length = end - start;
        buffer.resize(length);
        bool written =
            hookAllows && table.seek(start) && table.read(buffer.data(), length) == length;
        if (written) {
            for (std::size_t r = first; r < last; ++r) {
                shortbytes::copy(buffer.data() + (changes.offset(r) - start), newBytes,
                                 changes.length(r));
                newBytes += changes.length(r);
            }
            written = table.seek(start) && table.write(buffer) == buffer.size();
        }
        if (!written)
            return hookAllows ? filesync::failureCause(table)
                              : DbfTableText::tr("scrittura interrotta");
        // The disk starts on what is written while the rest is prepared.
        if (end - writebackFrom >= kWritebackChunk) {
            platform::startWriteback(table.handle(), writebackFrom, end - writebackFrom);
            writebackFrom = end;
        }
        first = last;
    }
    if (const platform::Error e = filesync::flushData(table))
        return filesync::failureCause(table, e);
    return std::nullopt;
}

// After a failed write: the original bytes back, durable (between the ranges the
// file's own bytes went out).
bool putOriginalsBack(QFile &table, const CommitRecord &changes)
{
    bool restored = true;
    changes.forEach([&](std::int64_t offset, const char *original, const char *, std::size_t n) {
        const auto length = static_cast<qint64>(n);
        restored = restored && table.seek(offset) && table.write(original, length) == length;
    });
    return restored && filesync::flushFile(table);
}

} // namespace

void DbfTable::setCommitHookForTests(CommitHook hook)
{
    g_commitHook = hook;
}

DbfTable::Writes::Writes(DbfTable &table)
    : m_table(table)
{
    if (!table.lockForWrite())
        throw DbError(
            DbfTableText::tr("Il file %1 è stato modificato da un altro programma dopo la "
                             "lettura: va riletto. Non è stato scritto nulla.")
                .arg(table.d->name));
}

DbfTable::Writes::~Writes()
{
    // The bytes before the first write to each range: the table as it was.
    if (!m_changes.empty())
        m_changes.restoreInto(m_table.d->image.data());
}

void DbfTable::Writes::reserve(std::int64_t rows, const std::vector<int> &columns)
{
    const Impl &m = *m_table.d;
    std::size_t ranges = 0;
    std::size_t bytes = 0;
    for (const int column : columns) {
        if (column < 0 || column >= static_cast<int>(m.columns.size()))
            continue; // add() says why
        const DbfField &f = m.columns[static_cast<std::size_t>(column)];
        ranges += f.nullBit >= 0 ? 2 : 1; // a Null bit is a range of its own
        bytes += static_cast<std::size_t>(f.length) + (f.nullBit >= 0 ? 1 : 0);
    }
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(rows, 0));
    m_changes.reserve(ranges * n, bytes * n);
}

void DbfTable::Writes::add(std::int64_t row, int column, std::optional<double> value)
{
    Impl &m = *m_table.d;
    m.checkCell(row, column);
    const DbfField &f = m.columns[static_cast<std::size_t>(column)];
    const auto refuse = [&](const QString &cause) {
        throw DbError(
            DbfTableText::tr("Non si può scrivere nel file %1 (%2, colonna %3): %4. Non è stato "
                             "scritto nulla.")
                .arg(m.name, m.recordLabel(row), f.name, cause));
    };
    if (!m.writeBlock.isEmpty())
        refuse(m.writeBlock);
    if (!m.indexUse[static_cast<std::size_t>(column)].isEmpty())
        refuse(DbfTableText::tr("%1, e l'indice resterebbe non aggiornato")
                   .arg(m.indexUse[static_cast<std::size_t>(column)]));
    if (m.record(row)[0] == dbf::kDeletedMark)
        refuse(DbfTableText::tr("il record è cancellato"));

    const auto length = static_cast<std::size_t>(f.length);
    bool bytes = true; // else only the Null bit is set
    if (m_encoded.size() < length)
        m_encoded.resize(length);
    if (value) {
        const fieldcodec::EncodeResult r =
            fieldcodec::encodeNumber(f, m.vfp, *value, m_encoded.data());
        if (r != fieldcodec::EncodeResult::Ok)
            refuse(fieldcodec::describe(r, f, *value));
    } else if (f.nullBit < 0) {
        if (f.type != 'N' && f.type != 'F')
            refuse(DbfTableText::tr("la colonna %1 di tipo %2 non può contenere il valore nullo")
                       .arg(f.name, fieldcodec::typeLabel(f)));
        std::memset(m_encoded.data(), ' ', length); // blank: what readers see as Null
    } else {
        bytes = false;
    }

    // Encoded: now the table's bytes change, and nothing below can fail.
    ++m_count;
    char *img = m.image.data();
    const std::int64_t record = m.headerLength + row * m.recordLength;
    if (const std::int64_t at = record + f.offset;
        bytes && !shortbytes::equal(img + at, m_encoded.data(), length)) {
        m_changes.add(at, at + f.length, img + at);
        shortbytes::copy(img + at, m_encoded.data(), length);
    }
    if (f.nullBit >= 0) {
        const std::int64_t at = record + m.nullFlagsOffset + f.nullBit / 8;
        const auto old = static_cast<std::uint8_t>(img[at]);
        const auto mask = static_cast<std::uint8_t>(1u << (f.nullBit % 8));
        const auto now = static_cast<std::uint8_t>(bytes ? old & ~mask : old | mask);
        if (now != old) {
            m_changes.add(at, at + 1, img + at);
            img[at] = static_cast<char>(now);
        }
    }
}

void DbfTable::stage(const std::vector<CellWrite> &writes)
{
    Writes staged(*this);
    for (const CellWrite &w : writes)
        staged.add(w.row, w.column, w.value);
    stage(staged);
}

void DbfTable::stage(Writes &writes)
{
    if (&writes.m_table != this)
        throw DbError(
            DbfTableText::tr("Le scritture preparate per il file %1 non sono del file %2.")
                .arg(writes.m_table.d->name, d->name));
    d->staged.absorb(std::move(writes.m_changes));
    writes.m_count = 0;
}

bool DbfTable::hasPendingChanges() const
{
    return !d->staged.empty();
}

// The journal of the ranges to write, and the record of the commit: its ranges are
// the ones written.
struct DbfTable::Impl::CommitPlan
{
    journal::Builder journal;
    CommitRecord changes;
};

// Ranges whose bytes went back to what the file holds need no write.
inline bool DbfTable::Impl::stillChanged(const StagedRanges::Range &range) const
{
    return !shortbytes::equal(image.constData() + range.start, staged.original(range),
                              static_cast<std::size_t>(range.end - range.start));
}

// The last-update date, in the year convention the file already uses.
void DbfTable::Impl::stampHeaderDate()
{
    const QDate today = QDate::currentDate();
    const auto oldYear = static_cast<std::uint8_t>(image.at(dbf::kHeaderDateOffset));
    const int year =
        oldYear >= dbf::kYearBase1900Threshold ? today.year() - 1900 : today.year() % 100;
    const std::array<char, 3> date = {static_cast<char>(std::clamp(year, 0, 255)),
                                      static_cast<char>(today.month()),
                                      static_cast<char>(today.day())};
    if (std::memcmp(image.constData() + dbf::kHeaderDateOffset, date.data(), date.size()) != 0) {
        markDirty(dbf::kHeaderDateOffset, dbf::kHeaderDateOffset + dbf::kHeaderDateSize);
        std::memcpy(image.data() + dbf::kHeaderDateOffset, date.data(), date.size());
    }
}

// In one pass over the image: a whole column is a range per record, each a cache
// miss.
DbfTable::Impl::CommitPlan DbfTable::Impl::planCommit() const
{
    const std::vector<StagedRanges::Range> &ranges = staged.ranges();
    std::size_t stagedBytes = 0;
    for (const StagedRanges::Range &r : ranges)
        stagedBytes += static_cast<std::size_t>(r.end - r.start);
    CommitPlan plan{
        journal::Builder(image.size(), journal::Builder::capacityFor(ranges.size(), stagedBytes)),
        {}};
    plan.changes.reserve(ranges.size(), stagedBytes);
    for (const StagedRanges::Range &r : ranges) {
        if (!stillChanged(r))
            continue;
        const char *now = image.constData() + r.start;
        const auto length = static_cast<std::size_t>(r.end - r.start);
        plan.journal.add(r.start, staged.original(r), now, length);
        plan.changes.add(r.start, staged.original(r), now, length);
    }
    return plan;
}

void DbfTable::Impl::failCommit(const QString &cause)
{
    revertInMemory();
    throw DbError(DbfTableText::tr("Il file %1 non si è potuto aggiornare: %2.").arg(name, cause));
}

// Opened only if it is there: a table moved or deleted since the read is not created
// again empty.
void DbfTable::Impl::openForCommit(QFile &table, const QFileInfo &info)
{
    if (!info.isFile())
        failCommit(DbfTableText::tr("non c'è più (%1): è stato spostato o cancellato dopo la "
                                    "lettura; non è stato scritto nulla")
                       .arg(QDir::toNativeSeparators(path)));
    if (markedReadOnly(path))
        failCommit(
            DbfTableText::tr("il file %1 è di sola lettura; non è stato scritto nulla").arg(name));
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        failCommit(
            DbfTableText::tr("non si può aprire in scrittura (%1); non è stato scritto nulla")
                .arg(filesync::failureCause(table)));
    if (table.size() != image.size())
        failCommit(DbfTableText::tr("è cambiato sul disco dopo l'apertura (%1 byte invece di %2); "
                                    "non è stato scritto nulla")
                       .arg(table.size())
                       .arg(image.size()));
}

void DbfTable::commit()
{
    Impl &m = *d;
    // Whatever happens below, the write lock goes with the commit.
    struct ReleaseLock
    {
        TableLock &lock;
        ~ReleaseLock() { lock.release(); }
    } releaseLock{m.lock};
    m.lastCommit.clear();
    const bool stampDate = std::exchange(m.stampDate, true);

    const std::vector<StagedRanges::Range> &staged = m.staged.ranges();
    const auto changed = [&](const StagedRanges::Range &r) { return m.stillChanged(r); };
    if (std::none_of(staged.begin(), staged.end(), changed)) { // nothing to write
        m.staged.clear();
        return;
    }
    if (stampDate)
        m.stampHeaderDate();
    if (m.path.isEmpty()) { // a table in memory only
        m.identity.reset();
        m.staged.clear();
        return;
    }
    Impl::CommitPlan plan = m.planCommit();

    const std::lock_guard io(TableLock::ioGuard());
    const QFileInfo info(m.path);
    QFile table(m.path);
    m.openForCommit(table, info);

    // 1. The journal with the bytes the file holds and checksums of those it will
    // hold, in the lock file and durable before the table is touched.
    const QString journalName = QFileInfo(TableLock::pathFor(m.path)).fileName();
    platform::FileLock &lockFile = m.lock.file();
    if (const platform::Error e =
            writeJournal(lockFile, plan.journal.finish(), info.absolutePath())) {
        markJournalDone(lockFile);
        m.failCommit(DbfTableText::tr(
                         "il giornale %1 non si è potuto scrivere (%2); non è stato scritto nulla")
                         .arg(journalName, filesync::causeText(e)));
    }

    // 2. The new bytes in place. If they fail and even putting the original ones back
    // fails, the journal stays and the next open restores them.
    if (const std::optional<QString> error = writeInPlace(table, plan.changes)) {
        const bool restored = putOriginalsBack(table, plan.changes);
        table.close();
        if (restored)
            markJournalDone(lockFile);
        m.failCommit(
            restored ? DbfTableText::tr("la scrittura non è riuscita (%1); il file è come prima")
                           .arg(*error)
                     : DbfTableText::tr("la scrittura non è riuscita (%1); il giornale %2 "
                                        "riporterà il file com'era alla prossima apertura")
                           .arg(*error, journalName));
    }
    table.close();

    // 3. The table is durable: the commit went through. Marking the journal done
    // needs no flush: a journal found with all its new bytes in the table is kept.
    if (g_commitHook)
        g_commitHook(-1);
    markJournalDone(lockFile);
    m.lastCommit = std::move(plan.changes);
    m.modifiedMs = QFileInfo(m.path).lastModified().toMSecsSinceEpoch();
    m.identity.reset();
    m.staged.clear();
}

const CommitRecord &DbfTable::lastCommit() const
{
    return d->lastCommit;
}

void DbfTable::stageRawRanges(const std::vector<RangeChange> &changes, RawDate date)
{
    // Checked under the write lock, against the file as it is now.
    if (!lockForWrite())
        throw DbError(
            DbfTableText::tr("Il file %1 è stato modificato da un altro programma dopo la "
                             "lettura: va riletto. Non è stato scritto nulla.")
                .arg(d->name));
    Impl &m = *d;
    const std::int64_t recordsEnd = m.headerLength + m.recordCount * m.recordLength;
    for (const RangeChange &c : changes) {
        const std::int64_t end = c.offset + c.original.size();
        const bool inDate = c.offset >= dbf::kHeaderDateOffset &&
                            end <= dbf::kHeaderDateOffset + dbf::kHeaderDateSize;
        const bool inRecords = c.offset >= m.headerLength && end <= recordsEnd;
        if (c.written.size() != c.original.size() || c.original.isEmpty() ||
            (!inDate && !inRecords))
            throw DbError(DbfTableText::tr("Il file %1 non ha i byte da %2 a %3 che la modifica "
                                           "indica: non è stato scritto nulla.")
                              .arg(m.name)
                              .arg(c.offset)
                              .arg(end));
        if (std::memcmp(m.image.constData() + c.offset, c.original.constData(),
                        static_cast<std::size_t>(c.original.size())) != 0)
            throw DbError(DbfTableText::tr("Il file %1 non contiene più, dal byte %2, i byte "
                                           "attesi: è stato cambiato dopo. Non è stato scritto "
                                           "nulla.")
                              .arg(m.name)
                              .arg(c.offset));
    }
    for (const RangeChange &c : changes) {
        m.markDirty(c.offset, c.offset + c.original.size());
        std::memcpy(m.image.data() + c.offset, c.written.constData(),
                    static_cast<std::size_t>(c.written.size()));
    }
    if (!changes.empty() && date == RawDate::AsRanges)
        m.stampDate = false;
}

QString DbfTable::writeRefusal(int column) const
{
    if (column < 0 || column >= static_cast<int>(d->columns.size()))
        throw DbError(DbfTableText::tr("La tabella %1 non ha la colonna n. %2.")
                          .arg(d->name)
                          .arg(column + 1));
    if (!d->writeBlock.isEmpty())
        return d->writeBlock;
    return d->indexUse[static_cast<std::size_t>(column)];
}
