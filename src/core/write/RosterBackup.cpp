#include "core/write/RosterBackup.h"

#include "core/rosterdb/table/FileSync.h"
#include "core/write/FolderKey.h"
#include "core/write/History.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <set>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

// Copies one file and puts the copy on the disk; the cause when it fails.
QString copyDurably(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 non si può leggere: %2")
            .arg(QFileInfo(from).fileName(), source.errorString());
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1 non si può creare: %2")
            .arg(QDir::toNativeSeparators(to), target.errorString());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return QStringLiteral("%1 non si può leggere: %2")
                .arg(QFileInfo(from).fileName(), source.errorString());
        if (target.write(chunk) != chunk.size())
            return QStringLiteral("%1 non si può scrivere: %2")
                .arg(QDir::toNativeSeparators(to), target.errorString());
    }
    if (!filesync::flushFile(target))
        return QStringLiteral("%1 non si può salvare su disco: %2")
            .arg(QDir::toNativeSeparators(to), target.errorString());
    return QString();
}

[[noreturn]] void refuse(const QString &folder, const QString &cause)
{
    throw HistoryError(QStringLiteral("La copia di sicurezza della cartella %1 non si è potuta "
                                      "fare (%2). Senza copia di sicurezza non si scrive: il "
                                      "roster non è stato modificato.")
                           .arg(QDir::toNativeSeparators(folder), cause));
}

void removeOldBackups(const QDir &root, const QString &key)
{
    QStringList mine =
        root.entryList({key + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    while (mine.size() > kBackupsKept)
        QDir(root.filePath(mine.takeFirst())).removeRecursively();
}

} // namespace

QString backupRootFor(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("backup"));
}

QString makeBackup(const QString &programDir, const QString &folder)
{
    const QDir root(backupRootFor(programDir));
    if (!QDir().mkpath(root.path()))
        refuse(folder, QStringLiteral("la cartella %1 non si può creare")
                           .arg(QDir::toNativeSeparators(root.path())));
    const QString key = folderKey(folder);
    // Named to the millisecond, so that the names sort in the order the backups were
    // made, however close together.
    QString name;
    do {
        name = key + QLatin1Char('-') +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    } while (root.exists(name));

    // Built under a name no list of backups matches, renamed when complete.
    const QString partial = root.filePath(QLatin1Char('.') + name + QStringLiteral(".parziale"));
    QDir(partial).removeRecursively();
    if (!QDir().mkpath(partial))
        refuse(folder, QStringLiteral("la cartella %1 non si può creare")
                           .arg(QDir::toNativeSeparators(partial)));
    const QDir source(folder);
    const QStringList tables =
        source.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &table : tables) {
        const QString cause = copyDurably(source.filePath(table), QDir(partial).filePath(table));
        if (!cause.isEmpty()) {
            QDir(partial).removeRecursively();
            refuse(folder, cause);
        }
    }
    const QString complete = root.filePath(name);
    if (!QDir().rename(partial, complete) || !filesync::flushDirectory(root.path())) {
        QDir(partial).removeRecursively();
        refuse(folder, QStringLiteral("la cartella %1 non si può completare")
                           .arg(QDir::toNativeSeparators(complete)));
    }
    removeOldBackups(root, key);
    return complete;
}

void backUpOncePerRun(const QString &programDir, const QString &folder)
{
    // Process-wide: every write of every window, of any folder, passes here.
    static std::mutex guard;
    static std::set<QString> done;        // by folder identity
    static std::set<QString> doneAsGiven; // the same as the callers spelled them
    const QString given = programDir + QLatin1Char('\n') + folder;
    const std::lock_guard lock(guard);
    if (doneAsGiven.count(given))
        return;
    const QString key = folderIdentity(programDir) + QLatin1Char('\n') + folderIdentity(folder);
    if (!done.count(key)) {
        makeBackup(programDir, folder);
        done.insert(key);
    }
    doneAsGiven.insert(given);
}
