#pragma once

#include "core/rosterdb/RosterDb.h"

#include "League.h"
#include "MergeFolders.h"

#include <QString>

#include <map>

// The rosters of "Unisci Roster" in a program folder: the loaded new roster ("nuovo",
// Mio), the base both started from (also the old roster), and "altro", made from the
// same base. Mio and Altro both changed Speed and Jump of players 1 and 2, each its own
// way: four conflicts. Altro also raised player 401's OverAllRtg, which is taken, and
// has a rookie in the place of player 402 (one new in Altro, one gone from it).
struct UnisciRosters
{
    static FixtureRoster mio()
    {
        FixtureRoster r = mergeLeague();
        setValue(r, 1, "Speed", DbValue::number(11));
        setValue(r, 1, "Jump", DbValue::number(31));
        setValue(r, 2, "Speed", DbValue::number(12));
        setValue(r, 2, "Jump", DbValue::number(32));
        return r;
    }
    static FixtureRoster altroRoster()
    {
        FixtureRoster r = mergeLeague();
        setValue(r, 1, "Speed", DbValue::number(21));
        setValue(r, 1, "Jump", DbValue::number(41));
        setValue(r, 2, "Speed", DbValue::number(22));
        setValue(r, 2, "Jump", DbValue::number(42));
        setValue(r, 401, "OverAllRtg", DbValue::number(77));
        r.players.back() = ratedPlayer(403, "Nuovo", "Arrivato", 50, 40);
        return r;
    }

    UnisciRosters()
        : league(mio(), mergeLeague(), "300", "0")
    {
        writeRoster(base(), mergeLeague());
        writeRoster(altro(), altroRoster());
    }

    QString base() const { return league.dir.file(QStringLiteral("base")); }
    QString altro() const { return league.dir.file(QStringLiteral("altro")); }
    QString mioPlayers() const { return league.newPlayers(); }

    // A players column of Mio by PlayerId, as stored now.
    std::map<int, double> column(const char *name) const
    {
        RosterDb db;
        db.openFolder(league.newDir());
        RowSet rows = db.select(QStringLiteral("SELECT players.PlayerId, players.%1 FROM players")
                                    .arg(QLatin1StringView(name)));
        std::map<int, double> out;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            out[static_cast<int>(rows.field(0).toNumber())] = rows.field(1).toNumber();
        return out;
    }

    League league;
};
