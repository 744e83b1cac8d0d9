#pragma once

#include "errors/QuadrivioError.h"
#include "roster/RosterModel.h"

#include <QString>
#include <QStringList>

#include <optional>

// The three directories of a load: the two rosters and the program's own directory,
// where DBCurrent.dsn and DBOlder.dsn are written.
struct RosterPaths
{
    QString newDir; // the roster that is edited ("Nuovo")
    QString oldDir; // the reference roster ("Vecchio")
    QString programDir;
};

struct LoadResult
{
    RosterModel model;
    QStringList teamLabels; // the team lists' items, in teams.dbf order
};

// The one exception of the loader. The message names the roster, the table, the row
// (from 1) and the column, the cause, and says that the rosters loaded before stay in
// use.
class LoadError : public QuadrivioError
{
public:
    using QuadrivioError::QuadrivioError;
};

inline constexpr int PlayersColumnsWithHotspots = 205;

// Reads both rosters into a new model.
// Returns nullopt, having changed nothing (not even the DSN files), when one of the
// new roster's players.dbf, appearance.dbf, teams.dbf or the old roster's players.dbf,
// appearance.dbf is missing. Otherwise rewrites DBCurrent.dsn and DBOlder.dsn, reads
// the tables through them and returns the complete model. Any failure on the way (an
// error of the table engine, a Null or out-of-range value where a number must be, a
// Null where a text must be, more rows than the capacities, an appearance table
// shorter than players) throws LoadError; the caller's model is then untouched,
// since the new one is handed out only when the whole load succeeded.
std::optional<LoadResult> loadRosters(const RosterPaths &paths);
