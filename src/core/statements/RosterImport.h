#pragma once

#include "core/roster/RosterModel.h"
#include "core/statements/RatingBoxes.h"

#include <QString>

#include <array>
#include <vector>

// "Copia da Vecchio Roster Trade" and "... Trade + Ratings": for every league player
// and free agent of the new roster, the UPDATE that gives him his old-roster team,
// roster position and playability (and, on request, the ticked ratings), or makes
// him a locked free agent when the old roster does not have him.

inline constexpr qint16 FreeAgentsTeam = 50;
inline constexpr qint16 LeagueTeamsEnd = 30; // league teams are numbered below this

// A player of a league team (below 30) or a free agent (50); the special teams are
// left alone.
bool takesPartInImport(const PlayerRecord &player);

struct ImportRequest
{
    double numIdMax = 0.0; // the numeric value of NumIdMax
    bool withRatings = false;
    std::array<bool, Settings::RatingImportBoxes> ticked{}; // the boxes, in box order
};

// Whom one statement of the plan is about.
struct ImportStep
{
    int newIndex = -1; // NewPlayers entry
    int oldIndex = -1; // his OldPlayers counterpart; -1: made a free agent
};

struct ImportPlan
{
    std::vector<QString> statements; // in NewPlayers order
    std::vector<ImportStep> steps;   // one per statement
    // Players not found whom the import makes free agents: a free agent not found
    // stays one (his statement only locks him) and is not counted.
    int notFound = 0;
};

// The OldPlayers index of NewPlayers entry newIndex under the identity rule, or -1.
// The records from newIndex upward are searched first and the first match there
// wins; only when none matches are the records below newIndex searched, from 0
// upward, so that a player whose old record stands earlier is still found.
int importCounterpart(const RosterModel &model, int newIndex, double numIdMax);

// "UPDATE players SET ROSTERPOS = 3,TEAM = 12, ISPLAYABLE = 1 WHERE PLAYERID=812",
// with the ratings that assignments holds (",POSITION=2,OVERALLRTG=77") just before
// " WHERE".
QString importFoundStatement(const PlayerRecord &oldPlayer, qint16 newPlayerId,
                             const QString &assignments = QString());
// "UPDATE players SET TEAM = 50, ISPLAYABLE = 0 WHERE PLAYERID=<id>".
QString importNotFoundStatement(qint16 newPlayerId);

// The ratings part of a found player's statement: a comma, then for each ticked box
// in box order its name and the old player's value, separated by commas. Hot-spot
// boxes count only when both rosters have the hot-spot columns: values never read
// are zeros, and copying them would wipe the new roster's. Empty when no box
// applies.
QString importRatingAssignments(const PlayerRecord &oldPlayer, const ImportRequest &request,
                                bool hotSpotsApply);

// The statements of the whole import, from the rosters as loaded.
ImportPlan ImportStatements(const RosterModel &model, const ImportRequest &request);
