#pragma once

#include <QString>

// A copy of a roster folder's tables before the program first writes to it:
//   <dataDir>/backup/<folderKey(folder)>-<yyyyMMdd-HHmmss-zzz>/  the .dbf files
// The last kBackupsKept of each folder are kept. Each table is copied under its
// shared lock, as its journal leaves it settled, into a folder and files made new:
// no link in the backup folder is followed, neither to write nor to remove.

inline constexpr int kBackupsKept = 10;

// <dataDir>/backup
QString backupRootFor(const QString &dataDir);

// Copies the .dbf files of `folder` (nothing else) into a new backup folder, made
// durable, then removes the oldest of the folder's backups beyond kBackupsKept. A
// table that another program is writing is copied once its commit has ended, and one
// whose writer died mid-commit once the engine has settled its journal. Returns the
// backup folder; throws HistoryError when the copy cannot be made complete (disk
// full, no permission, a table kept in use), leaving no partial backup behind.
QString makeBackup(const QString &dataDir, const QString &folder);

// Whether backUpOncePerRun() has made (or found) the folder's backup in this run, as
// the caller spells the folders: a write checks first that it can happen at all
// before a backup is made for it.
bool backedUpThisRun(const QString &dataDir, const QString &folder);

// makeBackup() the first time it is asked for a folder in this run of the program,
// nothing afterwards. Throws as makeBackup() does; a failed backup is tried again at
// the next write.
void backUpOncePerRun(const QString &dataDir, const QString &folder);
