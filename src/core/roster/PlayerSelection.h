#pragma once

#include "core/roster/RosterModel.h"

#include <QString>
#include <QStringList>

#include <vector>

// One item of a player list of the main window.
struct TeamPlayerEntry
{
    qint16 Index = 0; // item in the list, from 0
    qint16 PlayerId = 0;
    QString FName; // trimmed
    QString Name;  // trimmed
    // The NewPlayers entry the item was listed from: two players with the same
    // names (or the same id) stay apart.
    int recordIndex = -1;
};

inline constexpr int SlotTeamPlayersCapacity = 1001;

struct TeamPlayers
{
    std::vector<TeamPlayerEntry> entries; // at most SlotTeamPlayersCapacity
    QStringList items;                    // "Name FName", both trimmed
    int leftOut = 0;                      // players beyond the capacity
};

// The players of the new roster whose Team is teamNum, in table order.
TeamPlayers teamPlayers(const RosterModel &model, qint16 teamNum);

// The OldPlayers indexes that the old-roster walk shows for NewPlayers entry
// newIndex, in the order shown (the last one stays on screen). The walk starts at
// newIndex for a player paired by id (PlayerId at most numIdMax) and at numIdMaxRex
// rounded for one paired by name, and runs to the end. Only when it finds nothing
// are the records below the start walked the same way, so that a counterpart that
// stands earlier in the old roster is found too.
std::vector<int> oldCounterparts(const RosterModel &model, int newIndex, double numIdMax,
                                 double numIdMaxRex);
