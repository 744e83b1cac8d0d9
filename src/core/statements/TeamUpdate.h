#pragma once

#include <QString>
#include <QStringView>

#include <QtGlobal>

#include <optional>

// "Salva Team": one UPDATE per row of the team editor's list, setting the player's
// roster position, team and playability.

// "UPDATE players SET ROSTERPOS = <rosterPos>,TEAM = <team>, ISPLAYABLE = <playable>
// WHERE PLAYERID=<playerId>" (on one line); the id is written as given. More
// assignments (",POSITION=2,OVERALLRTG=77"), when given, stand just before " WHERE".
QString teamUpdateStatement(int rosterPos, int team, int playable, QStringView playerId,
                            QStringView moreAssignments = {});

// One row of the list as the save reads it.
struct TeamListRow
{
    QString playerId;  // the "Id" cell, the PlayerId in decimal
    QString rosterPos; // the "Roster Pos" cell: a roster-position label, or empty
    qint16 team = 0;   // the team number that the "Teams" cell stands for
    QString enable;    // the "Enable" cell: "-1" (playable) or "0"
    // The code that the "Roster Pos" cell carries: the stored one until the user
    // chooses an entry, then the entry's. Nothing for a cell that carries none.
    std::optional<qint16> rosterCode;
};

// The roster-position code of a "Roster Pos" label: the label's code 0..14. A label
// that is empty after trimming, as is any text that is not a label, counts as 14
// ("Injured 3").
int rosterPositionCode(QStringView label);

// The statement of one row: the roster-position code the row carries (so that a
// code outside 0..14, shown as an empty cell, is written back as it is stored), or
// else the code of its label; its team number, the "Enable" number made positive
// ("-1" gives 1) and its id.
QString teamRowStatement(const TeamListRow &row);
