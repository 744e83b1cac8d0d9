#pragma once

#include "settings/SettingsKeys.h"

#include "RosterFolder.h"
#include "TempDir.h"

#include <QByteArray>
#include <QString>

// A program folder whose settings point at two small rosters, written into its folders
// "nuovo" and "vecchio". The player id thresholds are written as given; nullptr leaves
// one out, as a first start finds it.
class League
{
public:
    League(const FixtureRoster &newRoster, const FixtureRoster &oldRoster,
           const char *numIdMax = "3061", const char *numIdMaxRex = "0")
    {
        writeRoster(newDir(), newRoster);
        writeRoster(oldDir(), oldRoster);
        setFolders(newDir(), oldDir());
        if (numIdMax)
            writeSetting(Settings::NumIdMax, QLatin1String(numIdMax), ini());
        if (numIdMaxRex)
            writeSetting(Settings::NumIdMaxRex, QLatin1String(numIdMaxRex), ini());
    }

    // Points the settings at other roster folders.
    void setFolders(const QString &newFolder, const QString &oldFolder) const
    {
        writeSetting(Settings::DirNuovo, newFolder, ini());
        writeSetting(Settings::DirVecchio, oldFolder, ini());
    }

    QString ini() const { return iniFilePath(dir.path()); }
    QString newDir() const { return dir.file(QStringLiteral("nuovo")); }
    QString oldDir() const { return dir.file(QStringLiteral("vecchio")); }
    QString newPlayers() const { return dir.file(QStringLiteral("nuovo/players.dbf")); }
    QByteArray newPlayersBytes() const { return TempDir::readFile(newPlayers()); }

    TempDir dir;
};
