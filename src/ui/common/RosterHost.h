#pragma once

#include "roster/RosterModel.h"
#include "write/RosterWrite.h"

#include <QString>

#include <utility>
#include <vector>

// What a child window may ask of the window that opened it: the loaded rosters, the
// program folder, the player id thresholds, a player shown in a slot, and a reload
// after it has written. The main window is the one host; tests use a small one of
// their own.
class RosterHost
{
public:
    enum class Selections {
        Keep, // the teams and players chosen before the reload are chosen again
        Drop, // the lists start empty
    };

    // Loaded by the host; it changes only in reloadAfterWrite.
    virtual const RosterModel &model() const = 0;
    // Holds QUADRIVIO.INI and the DSN files.
    virtual const QString &programDir() const = 0;
    // The NumIdMax setting as read: up to it players are matched by id.
    virtual const QString &numIdMax() const = 0;
    // The NumIdMaxRex setting as read: where the search by name starts in the old roster.
    virtual const QString &numIdMaxRex() const = 0;
    // The folder the "Nuovo" box names, which may not be the loaded one yet.
    virtual QString shownNewFolder() const = 0;
    // Shows NewPlayers entry recordIndex in a slot of the main window, through its own
    // choice of team and player as the user would make it.
    virtual void showPlayerInSlot(int slot, int recordIndex) = 0;
    // Reads the rosters that were written again, so that the screen shows what is
    // stored.
    virtual void reloadAfterWrite(Selections selections) = 0;

    // A write of `statements` to the loaded new roster: through DBCurrent.dsn into the
    // folder it was read from, and only while its players.dbf is still the file read.
    // `label` names the write in the history.
    WriteRequest newRosterWrite(std::vector<QString> statements, QString label) const
    {
        WriteRequest request(programDir(), WriteDsn::Current, model().newRosterDir(),
                             std::move(statements), std::move(label));
        request.expected = ExpectedTable{QStringLiteral("players"), model().newPlayersIdentity()};
        return request;
    }

protected:
    ~RosterHost() = default;
};
