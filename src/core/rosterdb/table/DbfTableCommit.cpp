#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTableImpl.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/FileSync.h"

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

// One write in place: nearby changed ranges, [first, last] of them, and the bytes
// between them as the file holds them.
struct Span
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::size_t first = 0;
    std::size_t last = 0;
};

// A staged range that a commit writes, with the bytes the file holds there: the
// table was found to hold the bytes read when the write lock was taken, and the lock
// is held since.
struct ChangedRange
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    const std::string *original = nullptr;
};

std::vector<Span> spansOf(const std::vector<ChangedRange> &ranges)
{
    std::vector<Span> spans;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto [start, end, original] = ranges[i];
        if (!spans.empty() && start - spans.back().end <= kCoalesceGap &&
            end - spans.back().start <= kMaxWrite) {
            spans.back().end = end;
            spans.back().last = i;
        } else {
            spans.push_back({start, end, i, i});
        }
    }
    return spans;
}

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
std::optional<QString> writeInPlace(QFile &table, const QByteArray &image,
                                    const std::vector<ChangedRange> &ranges)
{
    const std::vector<Span> spans = spansOf(ranges);
    QByteArray buffer;
    const auto readSpan = [&](const Span &span) {
        const qint64 length = span.end - span.start;
        buffer.resize(length);
        return table.seek(span.start) && table.read(buffer.data(), length) == length;
    };
    std::int64_t writebackFrom = spans.front().start;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const Span &span = spans[i];
        const bool hookAllows = !g_commitHook || g_commitHook(static_cast<int>(i));
        bool written = hookAllows && readSpan(span);
        if (written) {
            for (std::size_t r = span.first; r <= span.last; ++r) {
                const auto [start, end, original] = ranges[r];
                std::memcpy(buffer.data() + (start - span.start), image.constData() + start,
                            static_cast<std::size_t>(end - start));
            }
            written = table.seek(span.start) && table.write(buffer) == buffer.size();
        }
        if (!written)
            return hookAllows ? filesync::failureCause(table)
                              : DbfTableText::tr("scrittura interrotta");
        // The disk starts on what is written while the rest is prepared.
        if (span.end - writebackFrom >= kWritebackChunk) {
            platform::startWriteback(table.handle(), writebackFrom, span.end - writebackFrom);
            writebackFrom = span.end;
        }
    }
    if (const platform::Error e = filesync::flushData(table))
        return filesync::failureCause(table, e);
    return std::nullopt;
}

// After a failed write: the original bytes back, durable (between the ranges the
// file's own bytes went out).
bool putOriginalsBack(QFile &table, const std::vector<ChangedRange> &ranges)
{
    bool restored = true;
    for (const ChangedRange &r : ranges)
        restored = restored && table.seek(r.start) &&
                   table.write(r.original->data(), static_cast<qint64>(r.original->size())) ==
                       static_cast<qint64>(r.original->size());
    return restored && filesync::flushFile(table);
}

} // namespace

void DbfTable::setCommitHookForTests(CommitHook hook)
{
    g_commitHook = hook;
}

// Built here, beside the staging that allocates from the pool of `dirtyNodes`: where the
// pool is seen built, the compiler calls it as it is, without first guessing at another
// memory resource on every range staged.
DbfTable::Impl::Impl() = default;

void DbfTable::Impl::markDirty(std::int64_t start, std::int64_t end)
{
    // Statements stage in record order: a range past the last one merges with nothing.
    if (dirty.empty() || std::prev(dirty.end())->second.end < start) {
        dirty.emplace_hint(dirty.end(), start,
                           Change{end, std::string(image.constData() + start,
                                                   static_cast<std::size_t>(end - start))});
        return;
    }
    // A field right after the last range (the next column of the same record) extends it.
    if (Change &last = std::prev(dirty.end())->second; last.end == start) {
        last.original.append(image.constData() + start, static_cast<std::size_t>(end - start));
        last.end = end;
        return;
    }
    // The merged range's original bytes: the image where nothing is staged yet, the
    // ranges' own originals where something is.
    std::vector<std::pair<std::int64_t, std::string>> merged;
    auto it = dirty.upper_bound(start);
    if (it != dirty.begin()) {
        auto prev = std::prev(it);
        if (prev->second.end >= start) {
            start = prev->first;
            end = std::max(end, prev->second.end);
            merged.emplace_back(prev->first, std::move(prev->second.original));
            dirty.erase(prev);
        }
    }
    while (it != dirty.end() && it->first <= end) {
        end = std::max(end, it->second.end);
        merged.emplace_back(it->first, std::move(it->second.original));
        it = dirty.erase(it);
    }
    std::string original(image.constData() + start, static_cast<std::size_t>(end - start));
    for (const auto &[offset, bytes] : merged)
        original.replace(static_cast<std::size_t>(offset - start), bytes.size(), bytes);
    dirty.emplace(start, Change{end, std::move(original)});
}

void DbfTable::stage(const std::vector<CellWrite> &writes)
{
    if (!lockForWrite())
        throw DbError(
            DbfTableText::tr("Il file %1 è stato modificato da un altro programma dopo la "
                             "lettura: va riletto. Non è stato scritto nulla.")
                .arg(d->name));
    struct Encoded
    {
        std::int64_t offset;   // of the field in the file
        int length;            // 0: the field bytes stay
        std::size_t bytes;     // into `buffer`
        std::int64_t flagByte; // -1 or the _NullFlags byte to change
        std::uint8_t mask;
        bool setBit;
    };
    std::vector<Encoded> encoded;
    encoded.reserve(writes.size());
    std::string buffer;

    for (const CellWrite &w : writes) {
        d->checkCell(w.row, w.column);
        const DbfField &f = d->columns[static_cast<std::size_t>(w.column)];
        const auto refuse = [&](const QString &cause) {
            throw DbError(
                DbfTableText::tr(
                    "Non si può scrivere nel file %1 (%2, colonna %3): %4. Non è stato scritto "
                    "nulla.")
                    .arg(d->name, d->recordLabel(w.row), f.name, cause));
        };
        if (!d->writeBlock.isEmpty())
            refuse(d->writeBlock);
        if (!d->indexUse[static_cast<std::size_t>(w.column)].isEmpty())
            refuse(DbfTableText::tr("%1, e l'indice resterebbe non aggiornato")
                       .arg(d->indexUse[static_cast<std::size_t>(w.column)]));
        if (d->record(w.row)[0] == dbf::kDeletedMark)
            refuse(DbfTableText::tr("il record è cancellato"));

        const std::int64_t fieldOffset = d->headerLength + w.row * d->recordLength + f.offset;
        Encoded e{fieldOffset, 0, buffer.size(), -1, 0, false};
        if (f.nullBit >= 0) {
            e.flagByte =
                d->headerLength + w.row * d->recordLength + d->nullFlagsOffset + f.nullBit / 8;
            e.mask = static_cast<std::uint8_t>(1u << (f.nullBit % 8));
            e.setBit = !w.value.has_value();
        }
        if (w.value) {
            buffer.resize(buffer.size() + static_cast<std::size_t>(f.length));
            const fieldcodec::EncodeResult r =
                fieldcodec::encodeNumber(f, d->vfp, *w.value, buffer.data() + e.bytes);
            if (r != fieldcodec::EncodeResult::Ok)
                refuse(fieldcodec::describe(r, f, *w.value));
            e.length = f.length;
        } else if (f.nullBit < 0) {
            if (f.type != 'N' && f.type != 'F')
                refuse(
                    DbfTableText::tr("la colonna %1 di tipo %2 non può contenere il valore nullo")
                        .arg(f.name, fieldcodec::typeLabel(f)));
            buffer.append(static_cast<std::size_t>(f.length),
                          ' '); // blank: what readers see as Null
            e.length = f.length;
        }
        encoded.push_back(e);
    }

    // Everything encoded: now the image changes, and nothing below can fail. In
    // offset order, the fields of a record join into one changed range; a cell
    // written twice keeps its last value.
    const auto byOffset = [](const Encoded &a, const Encoded &b) { return a.offset < b.offset; };
    if (!std::is_sorted(encoded.begin(), encoded.end(), byOffset))
        std::stable_sort(encoded.begin(), encoded.end(), byOffset);
    char *img = d->image.data();
    for (const Encoded &e : encoded) {
        if (e.length > 0 && std::memcmp(img + e.offset, buffer.data() + e.bytes,
                                        static_cast<std::size_t>(e.length)) != 0) {
            d->markDirty(e.offset, e.offset + e.length);
            std::memcpy(img + e.offset, buffer.data() + e.bytes,
                        static_cast<std::size_t>(e.length));
        }
        if (e.flagByte >= 0) {
            const auto old = static_cast<std::uint8_t>(img[e.flagByte]);
            const auto now = static_cast<std::uint8_t>(e.setBit ? old | e.mask : old & ~e.mask);
            if (now != old) {
                d->markDirty(e.flagByte, e.flagByte + 1);
                img[e.flagByte] = static_cast<char>(now);
            }
        }
    }
}

bool DbfTable::hasPendingChanges() const
{
    return !d->dirty.empty();
}

// The ranges to write, their journal and the record of the commit.
struct DbfTable::Impl::CommitPlan
{
    journal::Builder journal;
    CommitRecord changes;
    std::vector<ChangedRange> ranges;
};

// Ranges whose bytes went back to what the file holds need no write.
inline bool DbfTable::Impl::stillChanged(std::int64_t start, const Change &change) const
{
    const char *now = image.constData() + start;
    return std::memcmp(now, change.original.data(), change.original.size()) != 0;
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
// miss. A table in memory only needs the ranges alone.
DbfTable::Impl::CommitPlan DbfTable::Impl::planCommit(bool onDisk) const
{
    std::size_t journalCapacity = 0;
    std::size_t stagedBytes = 0;
    for (const auto &[start, change] : dirty) {
        journalCapacity += journal::Builder::rangeSize(start, change.original.size());
        stagedBytes += change.original.size();
    }
    CommitPlan plan{journal::Builder(image.size(), onDisk ? journalCapacity : 0), {}, {}};
    if (onDisk)
        plan.changes.reserve(dirty.size(), stagedBytes);
    plan.ranges.reserve(dirty.size());
    for (const auto &[start, change] : dirty) {
        if (!stillChanged(start, change))
            continue;
        plan.ranges.push_back({start, change.end, &change.original});
        if (onDisk) {
            const char *now = image.constData() + start;
            plan.journal.add(start, change.original.data(), now, change.original.size());
            plan.changes.add(start, change.original.data(), now, change.original.size());
        }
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

    const auto changed = [&](const auto &entry) {
        return m.stillChanged(entry.first, entry.second);
    };
    if (std::none_of(m.dirty.begin(), m.dirty.end(), changed)) { // nothing to write
        m.clearDirty();
        return;
    }
    if (stampDate)
        m.stampHeaderDate();
    const bool onDisk = !m.path.isEmpty();
    Impl::CommitPlan plan = m.planCommit(onDisk);
    if (!onDisk) { // a table in memory only
        m.identity.reset();
        m.clearDirty();
        return;
    }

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
    if (const std::optional<QString> error = writeInPlace(table, m.image, plan.ranges)) {
        const bool restored = putOriginalsBack(table, plan.ranges);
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
    m.clearDirty();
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
