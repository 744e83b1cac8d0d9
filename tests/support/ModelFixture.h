#pragma once

#include "core/roster/RosterModel.h"

#include <QString>

#include <vector>

// A team row of a model made without the loader.
struct ModelTeam
{
    qint16 num;
    const char *city;
    const char *name;
};

// A model as the loader leaves it: the teams in rows 0.. in order, in both slots, and
// the new roster's players from record 0.
inline RosterModel rosterModel(const std::vector<ModelTeam> &teams,
                               const std::vector<PlayerRecord> &players, bool hotSpots = false)
{
    RosterModel m;
    for (std::size_t r = 0; r < teams.size(); ++r) {
        for (TeamEntry &e : m.Teams()[r]) {
            e.Index = static_cast<qint16>(r);
            e.TEAMNUM = teams[r].num;
            e.CITYNAME = QString::fromUtf8(teams[r].city);
            e.TEAMNAME = QString::fromUtf8(teams[r].name);
        }
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        m.NewPlayers()[i] = players[i];
    m.setNewHasHotspots(hotSpots);
    return m;
}
