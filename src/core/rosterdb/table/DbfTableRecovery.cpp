#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTableImpl.h"
#include "core/rosterdb/table/FileSync.h"

#include <QFile>
#include <QFileInfo>

#include <string>

// The journals that interrupted commits left behind, settled when a table is opened
// (Journal.h says what a journal holds and when it is kept or rolled back).

using namespace dbftable;

namespace {

// A free name beside the journal for setting it aside.
QString asidePath(const QString &journalPath)
{
    QString aside = journalPath + QStringLiteral(".rifiutato");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = journalPath + QStringLiteral(".rifiutato%1").arg(n);
    return aside;
}

} // namespace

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
        setAside(QStringLiteral("il giornale è di un file di %1 byte, %2 ne ha %3")
                     .arg(contents.tableSize)
                     .arg(name)
                     .arg(QFileInfo(path).size()));
    QFile table(path);
    if (markedReadOnly(path))
        throw DbError(
            QStringLiteral("Il file %1 va ripristinato dal giornale di una scrittura interrotta "
                           "(%2), ma è di sola lettura.")
                .arg(name, journalName));
    if (!table.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        throw DbError(
            QStringLiteral("Il file %1 va ripristinato dal giornale di una scrittura interrotta "
                           "(%2), ma non si può aprire in scrittura: %3.")
                .arg(name, journalName, filesync::failureCause(table)));
    bool finished = keepFinished;
    for (const journal::Range &r : contents.ranges) {
        const bool read = table.seek(r.offset);
        const QByteArray current = read ? table.read(r.original.size()) : QByteArray();
        if (!read || !journal::holdsOldOrNew(r, current))
            setAside(QStringLiteral("a %1 byte dall'inizio %2 non ha né i byte di "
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
                QStringLiteral("Il file %1 non si è potuto ripristinare dal giornale %2: %3. "
                               "Il giornale resta al suo posto.")
                    .arg(name, journalName, filesync::failureCause(table)));
    }
    if (const platform::Error e = filesync::flush(table))
        throw DbError(
            QStringLiteral(
                "Il file %1 ripristinato dal giornale non si è potuto salvare su disco (%2). "
                "Il giornale resta al suo posto.")
                .arg(name, filesync::failureCause(table, e)));
}

// Complete means the table may hold part of the new bytes, so the original ones go
// back; incomplete means the table was not touched yet.
void DbfTable::Impl::rollBackJournalFile()
{
    const QString journalPath = journal::pathFor(path);
    if (!QFileInfo::exists(journalPath))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    QFile jf(journalPath);
    std::optional<journal::Contents> contents;
    if (jf.open(QIODevice::ReadOnly))
        contents = journal::parse(jf.readAll());
    jf.close();
    if (contents)
        settle(*contents, QFileInfo(journalPath).fileName(), false,
               [&](const QString &why) { setJournalAside(journalPath, why); });
    if (QFile::remove(journalPath))
        filesync::flushDirectory(folder);
}

// The same for the journal in the lock file, where a commit that went through is
// kept. Settled, the journal is marked done and the folder flushed, so that the lock
// file is surely there for the next commit's journal.
void DbfTable::Impl::settleLockJournal(platform::FileLock &lockFile)
{
    if (!lockFileHoldsJournal(lockFile))
        return;
    const QString lockPath = TableLock::pathFor(path);
    const QString journalName = QFileInfo(lockPath).fileName();
    long long size = 0;
    std::string bytes;
    platform::Error error = lockFile.size(size);
    if (!error)
        error = lockFile.read(0, static_cast<std::size_t>(size), bytes);
    if (error)
        throw DbError(
            QStringLiteral("Il giornale %1 di una scrittura interrotta non si può "
                           "leggere (%2): il file %3 è stato lasciato com'è.")
                .arg(journalName, QString::fromStdString(platform::italianCause(error)), name));
    const QByteArray journalBytes = QByteArray::fromStdString(bytes);
    const auto markDone = [&] {
        platform::Error e = lockFile.write(0, journal::kDoneMark, journal::kMarkSize);
        if (!e)
            e = lockFile.flushData();
        if (!e)
            e = platform::flushDirectory(QFileInfo(path).absolutePath().toStdString());
        if (e)
            throw DbError(
                QStringLiteral("Il giornale %1 di una scrittura interrotta non si è "
                               "potuto chiudere (%2): il file %3 va riaperto.")
                    .arg(journalName, QString::fromStdString(platform::italianCause(e)), name));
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

// The journal under a name no open looks for, so that the table opens as it is from
// now on; the journal stays for whoever wants to look at it.
void DbfTable::Impl::setJournalAside(const QString &journalPath, const QString &why)
{
    const QString aside = asidePath(journalPath);
    const QString journalName = QFileInfo(journalPath).fileName();
    if (!QFile::rename(journalPath, aside))
        throw DbError(QStringLiteral("Il giornale %1 di una scrittura interrotta non è del file %2 "
                                     "com'è ora (%3), e non si è potuto mettere da parte: il file "
                                     "è stato lasciato com'è.")
                          .arg(journalName, name, why));
    filesync::flushDirectory(QFileInfo(path).absolutePath());
    journalSetAside(journalName, why, aside);
}

// The lock file stays where it is, the lock of every program being on it: its journal
// is copied aside.
QString DbfTable::Impl::copyJournalAside(const QString &lockPath, const QByteArray &bytes,
                                         const QString &why)
{
    const QString aside = asidePath(lockPath);
    QFile copy(aside);
    const bool ok = copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                    copy.write(bytes) == bytes.size() && filesync::flushFile(copy);
    copy.close();
    if (!ok) {
        QFile::remove(aside);
        throw DbError(QStringLiteral("Il giornale %1 di una scrittura interrotta non è del file %2 "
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
    throw DbError(QStringLiteral("Il giornale %1 di una scrittura interrotta non è del file %2 "
                                 "com'è ora (%3: forse al suo posto è stato messo un altro file). "
                                 "Il file è stato lasciato com'è e il giornale è stato messo da "
                                 "parte come %4; la prossima apertura userà il file così com'è.")
                      .arg(journalName, name, why, QFileInfo(aside).fileName()));
}
