#pragma once

#include <QString>

// A copy of a roster folder's tables before the program first writes to it:
//   <programDir>/backup/<folderKey(folder)>-<yyyyMMdd-HHmmss-zzz>/  the .dbf files
// The last kBackupsKept of each folder are kept.

inline constexpr int kBackupsKept = 10;

// <programDir>/backup
QString backupRootFor(const QString &programDir);

// Copies the .dbf files of `folder` (nothing else) into a new backup folder, made
// durable, then removes the oldest of the folder's backups beyond kBackupsKept.
// Returns the backup folder; throws HistoryError when the copy cannot be made
// complete (disk full, no permission), leaving no partial backup behind.
QString makeBackup(const QString &programDir, const QString &folder);

// makeBackup() the first time it is asked for a folder in this run of the program,
// nothing afterwards. Throws as makeBackup() does; a failed backup is tried again at
// the next write.
void backUpOncePerRun(const QString &programDir, const QString &folder);
