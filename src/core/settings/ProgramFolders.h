#pragma once

#include <QString>

// Where the program keeps its own files. A copy in a folder its user may write (a
// portable copy, or the build) keeps them all beside the executable; an installed one,
// whose folder only the administrator writes, keeps QUADRIVIO.INI and the DSN files in
// the user's configuration folder and the undo history and the backups in the user's
// data folder, as the desktop expects.
struct ProgramFolders
{
    QString settings; // QUADRIVIO.INI and the three DSN files
    QString data;     // cronologia/ and backup/

    // Both in one folder.
    static ProgramFolders beside(const QString &folder) { return {folder, folder}; }
};

// The one decision: beside executableDir when a file can be made there, otherwise
// QStandardPaths' AppConfigLocation and AppDataLocation (made when missing), which the
// application's name (QCoreApplication::applicationName) names. A folder
// that cannot be made is returned all the same: the first file written there says why.
ProgramFolders programFolders(const QString &executableDir);

// Whether a new file can be made in `folder` now (it is made and removed again).
bool folderIsWritable(const QString &folder);
