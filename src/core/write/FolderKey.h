#pragma once

#include <QString>

// How the files kept beside the program (history, backups) name the roster folder
// they belong to.

// The folder as one spelling: absolute, with symbolic links resolved where it exists;
// without regard to letter case on Windows, where the file system ignores it.
QString folderIdentity(const QString &folder);

// "<last part of the folder, only letters, digits, '-', '_' and '.'>-<16 hex digits of
// a hash of folderIdentity()>": one name per folder, readable and safe on every file
// system.
QString folderKey(const QString &folder);
// The same from a folderIdentity() already known.
QString folderKeyOfIdentity(const QString &identity);
