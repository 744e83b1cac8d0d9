#pragma once

#include "core/rosterdb/table/DbValue.h"

#include <QString>

#include <utility>
#include <vector>

// Small roster folders for the loader and window tests, written with the engine's table
// writer.

// One players row with its appearance row. Every numeric column not set here holds
// defaultValue(column, playerId).
struct FixturePlayer
{
    int playerId = 0;
    QString name;
    QString fName;
    std::vector<std::pair<QString, DbValue>> set; // players column -> value
    DbValue height = DbValue::number(80);
    DbValue weight = DbValue::number(210);
    int appearId = -1; // -1: the player's id
};

struct FixtureTeam
{
    DbValue teamNum;
    QString teamName;
    QString cityName;
};

struct FixtureRoster
{
    std::vector<FixturePlayer> players;
    // 48 record columns; with 62 or more the 14 hot-spot columns too; filler columns
    // up to the count.
    int playersColumns = 205;
    int appearanceRows = -1; // -1: one per player
    bool writeTeams = true;
    std::vector<FixtureTeam> teams;
    char teamNumType = 'N'; // 'C' stores TEAMNUM as text
};

// The value a numeric players column holds when the test does not set it: distinct
// per column and per player, so that a column read into the wrong field shows.
double defaultValue(const QString &column, int playerId);

// The numeric columns of players.dbf as the fixture lays them out (the game's order,
// not the record's), without the hot-spot columns.
const std::vector<QString> &fixtureNumberColumns();

// Writes players.dbf, appearance.dbf and (when asked) teams.dbf into dir.
void writeRoster(const QString &dir, const FixtureRoster &roster);

// n players with ids 1..n named "Cognome<id>" / "Nome<id>".
std::vector<FixturePlayer> numberedPlayers(int n);

// A player of `team` rated `overall`, names in UTF-8; every other column at its default.
FixturePlayer ratedPlayer(int id, const char *name, const char *fName, int team, int overall);

// Two teams, used when a test does not care about teams.
std::vector<FixtureTeam> someTeams();
