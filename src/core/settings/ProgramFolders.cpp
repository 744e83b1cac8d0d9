#include "core/settings/ProgramFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

bool folderIsWritable(const QString &folder)
{
    // Trying is the one answer that holds for every system, file system and access
    // list: the permission bits do not say what a read-only medium or an ACL refuses.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quadrivio-XXXXXX")));
    return probe.open();
}

ProgramFolders programFolders(const QString &executableDir)
{
    if (folderIsWritable(executableDir))
        return ProgramFolders::beside(executableDir);
    ProgramFolders folders{QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                           QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QDir().mkpath(folders.settings);
    QDir().mkpath(folders.data);
    return folders;
}
