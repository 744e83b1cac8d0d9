#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTableImpl.h"
#include "core/rosterdb/table/FileSync.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

// The journals that interrupted commits left behind, settled when a table is opened
// (Journal.h says what a journal holds and when it is kept or rolled back). Every
// file read here is read as the file itself: a lock file through its lock, which
// refuses links (TableLock), an earlier version's journal through readOwnFile(); and
// no more of it than a journal of the table can take.

using namespace dbftable;

namespace {

// Whether anything, even a broken link, stands at `path`.
bool taken(const QString &path)
{
    platform::FileKind kind = platform::FileKind::Missing;
    return !platform::fileKind(path.toStdString(), kind) && kind != platform::FileKind::Missing;
}

// A free name beside the journal for setting it aside.
QString asidePath(const QString &journalPath)
{
    QString aside = journalPath + QStringLiteral(".rifiutato");
    for (int n = 2; taken(aside); ++n)
        aside = journalPath + QStringLiteral(".rifiutato%1").arg(n);
    return aside;
}

QString cannotReadJournal(const QString &journalName, const platform::Error &error,
                          const QString &table)
{
    return DbfTableText::tr("Il giornale %1 di una scrittura interrotta non si può "
                            "leggere (%2): il file %3 è stato lasciato com'è.")
        .arg(journalName, filesync::causeText(error), table);
}

} // namespace

namespace dbftable {

bool lockFileHoldsJournal(const platform::FileLock &lockFile,
                          const std::function<std::int64_t()> &tableSize)
{
    long long size = 0;
    if (!lockFile.held())
        return false;
    if (lockFile.size(size))
        return true;
    if (size < static_cast<long long>(journal::kMarkSize))
        return false;
    std::string head;
    if (lockFile.read(0, journal::kMarkSize, head))
        return true;
    return journal::holdsJournal(head.data(), head.size()) && size <= journal::maxSize(tableSize());
}

OldJournal readOldJournal(const QString &tablePath, const std::function<std::int64_t()> &tableSize)
{
    OldJournal found;
    platform::FileKind kind = platform::FileKind::Missing;
    const std::string journalPath = journal::pathFor(tablePath).toStdString();
    if (!platform::fileKind(journalPath, kind) && kind == platform::FileKind::Missing)
        return found;
    std::string bytes;
    long long size = 0;
    const platform::Error error =
        platform::readOwnFile(journalPath, journal::maxSize(tableSize()), bytes, size);
    if (error.cause == platform::Cause::Missing)
        return found;
    if (error.cause == platform::Cause::SymbolicLink || error.cause == platform::Cause::HardLink ||
        error.cause == platform::Cause::NotRegular) {
        found.kind = OldJournal::Kind::Refused;
        found.refusal = error;
        return found;
    }
    // One that cannot be read is settled, which says why it cannot be; one too large
    // to be a journal of the table is not ours.
    const bool ours = error || size == 0 ||
                      (static_cast<long long>(bytes.size()) == size &&
                       journal::holdsJournal(bytes.data(), bytes.size()));
    if (ours) {
        found.kind = OldJournal::Kind::Journal;
        found.bytes = QByteArray::fromStdString(bytes);
        found.refusal = error;
    }
    return found;
}

} // namespace dbftable

bool DbfTable::Impl::journalsToSettle(const platform::FileLock &lockFile) const
{
    return readOldJournal(path, fileSize()).kind == OldJournal::Kind::Journal ||
           lockFileHoldsJournal(lockFile, fileSize());
}

// The table's size as the file has it now, asked for only where a journal may be.
std::function<std::int64_t()> DbfTable::Impl::fileSize() const
{
    return [this] { return static_cast<std::int64_t>(QFileInfo(path).size()); };
}

// No journal of ours is ever anything but a regular file of its own: whatever else
// has its name is left alone, and a writer, which would settle it, says so instead.
void DbfTable::Impl::refuseOldJournalForWrite() const
{
    const OldJournal old = readOldJournal(path, fileSize());
    if (old.kind != OldJournal::Kind::Refused)
        return;
    throw DbError(
        DbfTableText::tr("Non si può scrivere nella tabella %1: accanto c'è %2, che ha il "
                         "nome del giornale di una versione precedente ma %3, e non viene "
                         "né letto né toccato. Non è stato scritto nulla; per scrivere "
                         "nella tabella va tolto dalla cartella.")
            .arg(name, QFileInfo(journal::pathFor(path)).fileName(),
                 filesync::causeText(old.refusal)));
}

// Journals left by interrupted commits, found under the exclusive lock, so their
// writers are gone: an earlier version's file of its own, then the one in the lock
// file.
void DbfTable::Impl::settleJournals(platform::FileLock &lockFile)
{
    rollBackJournalFile();
    settleLockJournal(lockFile);
}

// A complete journal's table: in each range the bytes before or after the write. A
// commit that went through (every range new, `keepFinished`) is only made durable;
// otherwise the original bytes go back. A table that holds, in some range, neither
// is another file put in the place of the one the journal was written for: it is
// left alone and the journal is set aside.
void DbfTable::Impl::settle(const journal::Contents &contents, const QString &journalName,
                            bool keepFinished, const std::function<void(const QString &)> &setAside)
{
    if (contents.tableSize != QFileInfo(path).size())
        setAside(DbfTableText::tr("il giornale è di un file di %1 byte, %2 ne ha %3")
                     .arg(contents.tableSize)
                     .arg(name)
                     .arg(QFileInfo(path).size()));
    QFile table(path);
    if (markedReadOnly(path))
        throw DbError(
            DbfTableText::tr("Il file %1 va ripristinato dal giornale di una scrittura interrotta "
                             "(%2), ma è di sola lettura.")
                .arg(name, journalName));
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        throw DbError(
            DbfTableText::tr("Il file %1 va ripristinato dal giornale di una scrittura interrotta "
                             "(%2), ma non si può aprire in scrittura: %3.")
                .arg(name, journalName, filesync::failureCause(table)));
    bool finished = keepFinished;
    for (const journal::Range &r : contents.ranges) {
        const bool read = table.seek(r.offset);
        const QByteArray current = read ? table.read(r.original.size()) : QByteArray();
        if (!read || !journal::holdsOldOrNew(r, current))
            setAside(DbfTableText::tr("a %1 byte dall'inizio %2 non ha né i byte di "
                                      "prima né quelli della scrittura interrotta")
                         .arg(r.offset)
                         .arg(name));
        finished = finished && journal::holdsNew(r, current);
    }
    for (const journal::Range &r : contents.ranges) {
        if (finished)
            break;
        if (!table.seek(r.offset) || table.write(r.original) != r.original.size())
            throw DbError(
                DbfTableText::tr("Il file %1 non si è potuto ripristinare dal giornale %2: %3. "
                                 "Il giornale resta al suo posto.")
                    .arg(name, journalName, filesync::failureCause(table)));
    }
    if (const platform::Error e = filesync::flush(table))
        throw DbError(
            DbfTableText::tr(
                "Il file %1 ripristinato dal giornale non si è potuto salvare su disco (%2). "
                "Il giornale resta al suo posto.")
                .arg(name, filesync::failureCause(table, e)));
}

// Complete means the table may hold part of the new bytes, so the original ones go
// back; incomplete means the table was not touched yet.
void DbfTable::Impl::rollBackJournalFile()
{
    const OldJournal old = readOldJournal(path, fileSize());
    if (old.kind != OldJournal::Kind::Journal)
        return;
    const QString journalPath = journal::pathFor(path);
    if (old.refusal)
        throw DbError(cannotReadJournal(QFileInfo(journalPath).fileName(), old.refusal, name));
    if (const std::optional<journal::Contents> contents = journal::parse(old.bytes))
        settle(*contents, QFileInfo(journalPath).fileName(), false,
               [&](const QString &why) { setJournalAside(journalPath, why); });
    if (QFile::remove(journalPath))
        filesync::flushDirectory(QFileInfo(path).absolutePath());
}

// No more than a journal of the table can take: the rest of a longer file is no
// journal of ours.
QByteArray DbfTable::Impl::readLockJournal(const platform::FileLock &lockFile,
                                           std::int64_t tableSize) const
{
    long long size = 0;
    std::string bytes;
    platform::Error error = lockFile.size(size);
    if (!error)
        error = lockFile.read(
            0, static_cast<std::size_t>(std::min<long long>(size, journal::maxSize(tableSize))),
            bytes);
    if (error)
        throw DbError(
            cannotReadJournal(QFileInfo(TableLock::pathFor(path)).fileName(), error, name));
    return QByteArray::fromStdString(bytes);
}

// The same for the journal in the lock file, where a commit that went through is
// kept. Settled, the journal is marked done and the folder flushed, so that the lock
// file is surely there for the next commit's journal. A lock file that holds no
// journal of the table is left as it is.
void DbfTable::Impl::settleLockJournal(platform::FileLock &lockFile)
{
    if (!lockFileHoldsJournal(lockFile, fileSize()))
        return;
    const QString lockPath = TableLock::pathFor(path);
    const QString journalName = QFileInfo(lockPath).fileName();
    const QByteArray journalBytes = readLockJournal(lockFile, QFileInfo(path).size());
    const auto markDone = [&] {
        platform::Error e = lockFile.write(0, journal::kDoneMark, journal::kMarkSize);
        if (!e)
            e = lockFile.flushData();
        if (!e)
            e = platform::flushDirectory(QFileInfo(path).absolutePath().toStdString());
        if (e)
            throw DbError(DbfTableText::tr("Il giornale %1 di una scrittura interrotta non si è "
                                           "potuto chiudere (%2): il file %3 va riaperto.")
                              .arg(journalName, filesync::causeText(e), name));
    };
    if (const std::optional<journal::Contents> contents = journal::parse(journalBytes)) {
        settle(*contents, journalName, true, [&](const QString &why) {
            const QString aside = copyJournalAside(lockPath, journalBytes, why);
            markDone();
            journalSetAside(journalName, why, aside);
        });
    }
    markDone();
}

// Where the journals cannot be settled on the disk (nothing may be written in the
// folder), the image takes what settling them would leave in the file, in the same
// order: the table is read as it was before the interrupted commit, or as after it
// when it went through, and never half of each.
void DbfTable::Impl::settleInMemory(const platform::FileLock &lockFile)
{
    const auto imageSize = [this] { return static_cast<std::int64_t>(image.size()); };
    const OldJournal old = readOldJournal(path, imageSize);
    const QString oldName = QFileInfo(journal::pathFor(path)).fileName();
    if (old.kind == OldJournal::Kind::Journal) {
        if (old.refusal)
            throw DbError(cannotReadJournal(oldName, old.refusal, name));
        if (const std::optional<journal::Contents> contents = journal::parse(old.bytes))
            restoreInMemory(*contents, oldName, false);
    }
    if (lockFileHoldsJournal(lockFile, imageSize)) {
        const QString lockName = QFileInfo(TableLock::pathFor(path)).fileName();
        if (const std::optional<journal::Contents> contents =
                journal::parse(readLockJournal(lockFile, image.size())))
            restoreInMemory(*contents, lockName, true);
    }
}

void DbfTable::Impl::restoreInMemory(const journal::Contents &contents, const QString &journalName,
                                     bool keepFinished)
{
    const auto refuse = [&](const QString &why) {
        throw DbError(
            DbfTableText::tr("Il giornale %1 di una scrittura interrotta non è del file %2 "
                             "com'è ora (%3), e nella cartella non si può scrivere per "
                             "metterlo da parte: il file non è stato letto.")
                .arg(journalName, name, why));
    };
    if (contents.tableSize != image.size())
        refuse(DbfTableText::tr("il giornale è di un file di %1 byte, %2 ne ha %3")
                   .arg(contents.tableSize)
                   .arg(name)
                   .arg(image.size()));
    bool finished = keepFinished;
    for (const journal::Range &r : contents.ranges) {
        const QByteArray current =
            QByteArray::fromRawData(image.constData() + r.offset, r.original.size());
        if (!journal::holdsOldOrNew(r, current))
            refuse(DbfTableText::tr("a %1 byte dall'inizio %2 non ha né i byte di "
                                    "prima né quelli della scrittura interrotta")
                       .arg(r.offset)
                       .arg(name));
        finished = finished && journal::holdsNew(r, current);
    }
    if (finished)
        return;
    for (const journal::Range &r : contents.ranges)
        std::memcpy(image.data() + r.offset, r.original.constData(),
                    static_cast<std::size_t>(r.original.size()));
}

// The journal under a name no open looks for, so that the table opens as it is from
// now on; the journal stays for whoever wants to look at it.
void DbfTable::Impl::setJournalAside(const QString &journalPath, const QString &why)
{
    const QString aside = asidePath(journalPath);
    const QString journalName = QFileInfo(journalPath).fileName();
    if (!QFile::rename(journalPath, aside))
        throw DbError(
            DbfTableText::tr("Il giornale %1 di una scrittura interrotta non è del file %2 "
                             "com'è ora (%3), e non si è potuto mettere da parte: il file "
                             "è stato lasciato com'è.")
                .arg(journalName, name, why));
    filesync::flushDirectory(QFileInfo(path).absolutePath());
    journalSetAside(journalName, why, aside);
}

// The lock file stays where it is, the lock of every program being on it: its journal
// is copied aside, into a file made new (a link already there is not followed: the
// name is taken), and removed again only when it is the one made here.
QString DbfTable::Impl::copyJournalAside(const QString &lockPath, const QByteArray &bytes,
                                         const QString &why)
{
    const QString aside = asidePath(lockPath);
    QFile copy(aside);
    const bool created = copy.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    const bool ok = created && copy.write(bytes) == bytes.size() && filesync::flushFile(copy);
    copy.close();
    if (!ok) {
        if (created)
            QFile::remove(aside);
        throw DbError(
            DbfTableText::tr("Il giornale %1 di una scrittura interrotta non è del file %2 "
                             "com'è ora (%3), e non si è potuto mettere da parte: il file "
                             "è stato lasciato com'è.")
                .arg(QFileInfo(lockPath).fileName(), name, why));
    }
    filesync::flushDirectory(QFileInfo(path).absolutePath());
    return aside;
}

void DbfTable::Impl::journalSetAside(const QString &journalName, const QString &why,
                                     const QString &aside) const
{
    throw DbError(
        DbfTableText::tr("Il giornale %1 di una scrittura interrotta non è del file %2 "
                         "com'è ora (%3: forse al suo posto è stato messo un altro file). "
                         "Il file è stato lasciato com'è e il giornale è stato messo da "
                         "parte come %4; la prossima apertura userà il file così com'è.")
            .arg(journalName, name, why, QFileInfo(aside).fileName()));
}
