#pragma once

#include <QString>
#include <QStringView>

#include <QtGlobal>

// "Salva Team": one UPDATE per row of the team editor's list, setting the player's
// roster position, team and playability.

// "UPDATE players SET ROSTERPOS = <rosterPos>,TEAM = <team>, ISPLAYABLE = <playable>
// WHERE PLAYERID=<playerId>" (on one line); the id is written as given.
QString teamUpdateStatement(int rosterPos, int team, int playable, QStringView playerId);

// One row of the list as the save reads it.
struct TeamListRow
{
    QString playerId;  // the "Id" cell, the PlayerId in decimal
    QString rosterPos; // the "Roster Pos" cell: a roster-position label, or empty
    qint16 team = 0;   // the team number that the "Teams" cell stands for
    QString enable;    // the "Enable" cell: "-1" (playable) or "0"
};

// The roster-position code of a "Roster Pos" cell: the label's code 0..14. A cell
// that is empty after trimming, the one a code outside 0..14 leaves, counts as 14
// ("Injured 3"), as does any text that is not a label.
int rosterPositionCode(QStringView label);

// The statement of one row: the roster-position code of its label, its team number,
// the "Enable" number made positive ("-1" gives 1) and its id.
QString teamRowStatement(const TeamListRow &row);
