#pragma once

#include <QString>

#include <QtGlobal>

// An invented league to try the program with: two rosters and a playbook table,
// written as the game lays them out.
//
//   outDir/nuovo/    players.dbf (205 columns), appearance.dbf, teams.dbf
//   outDir/vecchio/  the same tables as an earlier release: some ratings changed, some
//                    trades, rookies missing, retired players still there, a few names
//                    written in other letter case
//   outDir/playmap.dbf  one row per league team
//
// teams.dbf has 47 rows: the 30 league teams numbered 0 to 29, sixteen special teams
// numbered 30 to 45 and, at row 46, the free agents (team 50). The same seed always
// gives the same files.
struct DemoLeagueSummary
{
    int newPlayers = 0;
    int oldPlayers = 0;
    int teams = 0;
    int playmapRows = 0;
};

inline constexpr int DemoLeagueTeams = 30; // numbered 0..29
inline constexpr int DemoFreeAgentsTeam = 50;
inline constexpr quint64 DemoDefaultSeed = 2008;

// Creates the folders and writes the seven tables, replacing files of the same
// names. Throws DbError (Italian message) when a folder or a table cannot be written.
DemoLeagueSummary makeDemoLeague(const QString &outDir, quint64 seed = DemoDefaultSeed);
