#pragma once

#include "RosterFolder.h"

// Two small rosters for the league-wide windows: a re-rated player, a trade, a
// rookie, a retirement, a name the old roster writes in capitals, and accented names.
// Teams 0 and 50 (someTeams) and 7.
namespace tradepair {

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
        ratedPlayer(1, "Rossi", "Niccolò", 0, 72),      // re-rated
        ratedPlayer(2, "Bianchi", "Ezio", 7, 60),       // traded from team 0
        ratedPlayer(4000, "Nuovo", "Arrivato", 50, 50), // rookie
        ratedPlayer(4001, "Verdi", "Luca", 7, 66),      // the old roster writes VERDI
        ratedPlayer(3, "Àlvarez", "José", 0, 55),       // unchanged
    };
    return r;
}

inline FixtureRoster oldRoster()
{
    FixtureRoster r;
    r.teams = teams();
    r.players = {
        ratedPlayer(1, "Rossi", "Niccolò", 0, 70),  ratedPlayer(2, "Bianchi", "Ezio", 0, 60),
        ratedPlayer(5, "Ritirato", "Tizio", 7, 80), ratedPlayer(4001, "VERDI", "Luca", 7, 68),
        ratedPlayer(3, "Àlvarez", "José", 0, 55),
    };
    return r;
}

} // namespace tradepair
