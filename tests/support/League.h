#pragma once

#include "core/settings/SettingsKeys.h"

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

// A program folder whose settings point at a small new roster (and the same as old),
// without NumIdMaxRex: three players of teams 0 and 1, each with a team, an overall
// rating and two positions.
inline League smallLeague(int playersColumns = 205)
{
    const auto player = [](int id, int team, int overall, int position, int position2) {
        FixturePlayer p;
        p.playerId = id;
        p.name = QStringLiteral("Cognome%1").arg(id);
        p.fName = QStringLiteral("Nome%1").arg(id);
        p.set = {{QStringLiteral("Team"), DbValue::number(team)},
                 {QStringLiteral("OverAllRtg"), DbValue::number(overall)},
                 {QStringLiteral("Position"), DbValue::number(position)},
                 {QStringLiteral("Position2"), DbValue::number(position2)}};
        return p;
    };
    FixtureRoster r;
    r.players = {player(1, 0, 70, 0, 1), player(2, 0, 60, 3, 4), player(3, 1, 80, 0, 4)};
    r.teams = someTeams();
    r.playersColumns = playersColumns;
    return League(r, r, "3061", nullptr);
}
