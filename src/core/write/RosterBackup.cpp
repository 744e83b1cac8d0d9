#include "core/write/RosterBackup.h"

#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/FileSync.h"
#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/TableLock.h"
#include "core/write/FolderKey.h"
#include "core/write/History.h"
#include "core/write/NewFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <set>

namespace {

// The texts of this file, in the translations' context RosterBackup.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterBackup)
};

constexpr qint64 kCopyChunk = 1 << 20;

// Copies one file and puts the copy on the disk; the cause when it fails. The copy is
// a new file: nothing is written through a link.
QString copyDurably(const QString &from, const QString &to)
{
    QFile source(from);
    NewFile target(to);
    if (!source.open(QIODevice::ReadOnly))
        return Text::tr("%1 non si può leggere: %2")
            .arg(QFileInfo(from).fileName(), filesync::failureCause(source));
    if (!target.create())
        return Text::tr("%1 non si può creare: %2")
            .arg(QDir::toNativeSeparators(to), target.cause());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return Text::tr("%1 non si può leggere: %2")
                .arg(QFileInfo(from).fileName(), filesync::failureCause(source));
        if (!target.write(chunk))
            return Text::tr("%1 non si può scrivere: %2")
                .arg(QDir::toNativeSeparators(to), target.cause());
    }
    if (!target.flush())
        return Text::tr("%1 non si può salvare su disco: %2")
            .arg(QDir::toNativeSeparators(to), target.cause());
    target.keep();
    return QString();
}

// Whether a writer left the table's journal for the next open to settle: in its lock
// file (read through the lock held) or in a file of an earlier version.
bool journalLeft(const QString &table, TableLock &lock)
{
    if (QFileInfo::exists(journal::pathFor(table)))
        return true;
    std::string head;
    return lock.file().held() && !lock.file().read(0, journal::kMarkSize, head) &&
           journal::holdsJournal(head.data(), head.size());
}

// Copies a table under its shared lock, so that another program's commit finishes
// (or is found abandoned) before the copy, and copies it as settled: a journal that a
// dead writer left is settled first by the engine's open. The cause when it fails.
QString copyTable(const QString &from, const QString &to)
{
    QString settleFailure;
    for (int attempt = 0; attempt < 2; ++attempt) {
        TableLock lock;
        try {
            lock = TableLock::acquire(from, TableLock::Mode::Shared, TableLock::kDefaultTimeoutMs);
        } catch (const DbError &e) {
            return e.message();
        }
        // This process's own writer holds no journal outside its commit, which holds
        // the I/O guard as the copy does.
        if (lock.coveredByOwnWriter()) {
            const std::lock_guard io(TableLock::ioGuard());
            return copyDurably(from, to);
        }
        if (!journalLeft(from, lock))
            return copyDurably(from, to);
        if (attempt > 0)
            break;
        lock.release();
        try {
            // Settles the journal under the exclusive lock; a table the engine cannot
            // read is still copied as it is once no journal is left.
            DbfTable::open(from);
        } catch (const DbError &e) {
            settleFailure = e.message();
        }
    }
    return settleFailure.isEmpty()
               ? Text::tr("%1 ha il giornale di una scrittura interrotta che non si è "
                          "potuto sistemare")
                     .arg(QFileInfo(from).fileName())
               : settleFailure;
}

[[noreturn]] void refuse(const QString &folder, const QString &cause)
{
    throw HistoryError(Text::tr("La copia di sicurezza della cartella %1 non si è potuta "
                                "fare (%2). Senza copia di sicurezza non si scrive: il "
                                "roster non è stato modificato.")
                           .arg(QDir::toNativeSeparators(folder), cause));
}

// Removes a backup folder, or a link in its place without following it: only what
// is inside the backup root goes.
void removeBackupFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        removeEntry(path);
    else
        QDir(path).removeRecursively();
}

void removeOldBackups(const QDir &root, const QString &key)
{
    QStringList mine =
        root.entryList({key + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    while (mine.size() > kBackupsKept)
        removeBackupFolder(root.filePath(mine.takeFirst()));
}

std::mutex g_runGuard;
std::set<QString> g_done;        // by folder identity
std::set<QString> g_doneAsGiven; // the same as the callers spelled them

QString givenKey(const QString &dataDir, const QString &folder)
{
    return dataDir + QLatin1Char('\n') + folder;
}

} // namespace

QString backupRootFor(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("backup"));
}

QString makeBackup(const QString &dataDir, const QString &folder)
{
    const QDir root(backupRootFor(dataDir));
    if (!QDir().mkpath(root.path()))
        refuse(folder, Text::tr("la cartella %1 non si può creare")
                           .arg(QDir::toNativeSeparators(root.path())));
    const QString key = folderKey(folder);
    // Named to the millisecond, so that the names sort in the order the backups were
    // made, however close together; a name that anything has, a link too, is passed.
    QString name;
    do {
        name = key + QLatin1Char('-') +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    } while (nameTaken(root.filePath(name)));

    // Built under a name no list of backups matches, renamed when complete; made here,
    // so that nothing in it was put there before.
    const QString partial = root.filePath(QLatin1Char('.') + name + QStringLiteral(".parziale"));
    removeBackupFolder(partial);
    if (!QDir().mkdir(partial))
        refuse(folder,
               Text::tr("la cartella %1 non si può creare").arg(QDir::toNativeSeparators(partial)));
    const QDir source(folder);
    const QStringList tables =
        source.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &table : tables) {
        const QString cause = copyTable(source.filePath(table), QDir(partial).filePath(table));
        if (!cause.isEmpty()) {
            QDir(partial).removeRecursively();
            refuse(folder, cause);
        }
    }
    const QString complete = root.filePath(name);
    if (!QDir().rename(partial, complete) || !filesync::flushDirectory(root.path())) {
        QDir(partial).removeRecursively();
        refuse(folder, Text::tr("la cartella %1 non si può completare")
                           .arg(QDir::toNativeSeparators(complete)));
    }
    removeOldBackups(root, key);
    return complete;
}

bool backedUpThisRun(const QString &dataDir, const QString &folder)
{
    const std::lock_guard lock(g_runGuard);
    return g_doneAsGiven.count(givenKey(dataDir, folder)) > 0;
}

void backUpOncePerRun(const QString &dataDir, const QString &folder)
{
    // Process-wide: every write of every window, of any folder, passes here.
    const QString given = givenKey(dataDir, folder);
    const std::lock_guard lock(g_runGuard);
    if (g_doneAsGiven.count(given))
        return;
    const QString key = folderIdentity(dataDir) + QLatin1Char('\n') + folderIdentity(folder);
    if (!g_done.count(key)) {
        makeBackup(dataDir, folder);
        g_done.insert(key);
    }
    g_doneAsGiven.insert(given);
}
