#pragma once

#include "core/merge/RosterTables.h"
#include "core/roster/PlayerRecord.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// Who is who across two rosters: players by the program's identity rule, teams and
// playbooks by TEAMNUM.

// PlayerId, Name and FName of every live players row, in row order, as the loader
// reads them (texts as stored, a Null FName empty). A PlayerId that is not a whole
// number of 16 bits, or a Name that is not a text, throws MergeError naming the
// roster, the row and the column.
std::vector<PlayerRecord> playerIdentities(const RosterTables &roster);

// The players of one roster, looked up as the main window's walk of the old roster
// finds them (oldCounterparts()): a player whose PlayerId is at most numIdMax is paired
// by id and the walk starts at his own row, one above it by FName and Name compared as
// stored and the walk starts at row numIdMaxRex; the rows below the start count only
// when the walk from the start finds nobody. An index, so that pairing 2001 players
// does not walk 2001 rows each.
class PlayerIndex
{
public:
    explicit PlayerIndex(const std::vector<PlayerRecord> &players);

    // The rows of this roster paired with `player`, who stands at row `row` of his own
    // roster, in row order.
    std::vector<int> counterparts(const PlayerRecord &player, int row, double numIdMax,
                                  double numIdMaxRex) const;

private:
    QHash<qint16, std::vector<int>> m_byId;
    QHash<std::pair<QString, QString>, std::vector<int>> m_byName; // FName, Name
};

// The TEAMNUM of every live row of a teams or playmap table, as the loader reads it: a
// number, or a text holding one. Anything else throws MergeError naming the roster,
// the table and the row.
std::vector<qint16> teamNumbers(const RosterTables &roster, RosterTable table);

// The label of each team of the roster's teams.dbf ("Valdimare Aironi"), by TEAMNUM.
QHash<qint16, QString> teamLabels(const RosterTables &roster);

// The players' Team of every live players row, 0 where it is not a whole number (the
// label is only shown).
std::vector<qint16> playerTeams(const RosterTables &roster);
