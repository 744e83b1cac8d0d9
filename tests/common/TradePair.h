#pragma once

#include "RosterFolder.h"

// Two small rosters for the league-wide windows: a re-rated player, a trade, a
// rookie, a retirement, a name the old roster writes in capitals, and accented names.
// Teams 0 and 50 (someTeams) and 7.
namespace tradepair {

inline FixturePlayer player(int id, const char *name, const char *fName, int team, int overall)
{
    FixturePlayer p;
    p.playerId = id;
    p.name = QString::fromUtf8(name);
    p.fName = QString::fromUtf8(fName);
    p.set = {{QStringLiteral("Team"), DbValue::number(team)},
             {QStringLiteral("OverAllRtg"), DbValue::number(overall)}};
    return p;
}

inline std::vector<FixtureTeam> teams()
{
    std::vector<FixtureTeam> t = someTeams();
    t.push_back({DbValue::number(7), QStringLiteral("Falchi"), QStringLiteral("Pietrafonda")});
    return t;
}

inline FixtureRoster newRoster()
{
    FixtureRoster r;
    r.teams = teams();
    r.players = {
        player(1, "Rossi", "Niccolò", 0, 72),      // re-rated
        player(2, "Bianchi", "Ezio", 7, 60),       // traded from team 0
        player(4000, "Nuovo", "Arrivato", 50, 50), // rookie
        player(4001, "Verdi", "Luca", 7, 66),      // the old roster writes VERDI
        player(3, "Àlvarez", "José", 0, 55),       // unchanged
    };
    return r;
}

inline FixtureRoster oldRoster()
{
    FixtureRoster r;
    r.teams = teams();
    r.players = {
        player(1, "Rossi", "Niccolò", 0, 70),  player(2, "Bianchi", "Ezio", 0, 60),
        player(5, "Ritirato", "Tizio", 7, 80), player(4001, "VERDI", "Luca", 7, 68),
        player(3, "Àlvarez", "José", 0, 55),
    };
    return r;
}

} // namespace tradepair
