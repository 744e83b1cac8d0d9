#pragma once

#include "core/QuadrivioError.h"
#include "core/roster/RosterModel.h"

#include <QString>
#include <QStringList>

#include <future>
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
// (from 1) and the column, and the cause; what stays in use is the caller's to say,
// since only it knows whether rosters were loaded before.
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

// The same load on a thread of its own (where none can be had, when its result is
// asked for), for a caller that has other work to do meanwhile.
std::future<std::optional<LoadResult>> loadRostersAside(const RosterPaths &paths);

// Which of those tables are missing, one line per folder ("Nella cartella X manca
// players.dbf."), a folder named by both rosters once; empty when none is missing.
QString missingTablesMessage(const RosterPaths &paths);
