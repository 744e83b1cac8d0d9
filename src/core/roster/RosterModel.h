#pragma once

#include "core/roster/PlayerRecord.h"
#include "core/rosterdb/table/TableIdentity.h"

#include <array>
#include <memory>

inline constexpr int PlayerCapacity = 2001; // players per roster
inline constexpr int TeamCapacity = 151;    // rows of teams.dbf
inline constexpr int PlayerSlots = 2;       // "Giocatore 1" and "Giocatore 2"

// Entries 0..n-1 hold the table's rows in record order with InUse set; every later
// entry is zeroed. Readers walk from 0 while InUse is true.
using PlayerArray = std::array<PlayerRecord, PlayerCapacity>;
// Teams[i][s] is team i of the team list of player slot s; both slots hold the same
// rows. Entries after the last row have TEAMNUM 0 and empty names.
using TeamTable = std::array<std::array<TeamEntry, PlayerSlots>, TeamCapacity>;

// Both rosters as last loaded. The main window owns the one instance, the loader is
// the only code that builds one, and every window reads it through a const reference.
// The arrays live on the heap (about a megabyte), so moving and swapping are cheap; a
// moved-from model may only be assigned to or destroyed.
class RosterModel
{
public:
    RosterModel(); // every entry zeroed, both hot-spot flags false
    ~RosterModel();
    RosterModel(const RosterModel &other);
    RosterModel &operator=(const RosterModel &other);
    RosterModel(RosterModel &&other) noexcept;
    RosterModel &operator=(RosterModel &&other) noexcept;
    void swap(RosterModel &other) noexcept { m_data.swap(other.m_data); }

    const PlayerArray &NewPlayers() const { return m_data->newPlayers; }
    const PlayerArray &OldPlayers() const { return m_data->oldPlayers; }
    const TeamTable &Teams() const { return m_data->teams; }
    // The roster's players table has the 14 hot-spot columns (exactly 205 columns).
    bool NewHasHotspots() const { return m_data->newHasHotspots; }
    bool OldHasHotspots() const { return m_data->oldHasHotspots; }
    // The folder the new roster was read from: every write goes there and nowhere
    // else.
    const QString &newRosterDir() const { return m_data->newRosterDir; }
    // The code page of the new roster's players.dbf, where every name comes from.
    int newCodePage() const { return m_data->newCodePage; }
    // The new roster's players.dbf as it was read: a write goes ahead only while the
    // file is still this one.
    const TableIdentity &newPlayersIdentity() const { return m_data->newPlayersIdentity; }

    PlayerArray &NewPlayers() { return m_data->newPlayers; }
    PlayerArray &OldPlayers() { return m_data->oldPlayers; }
    TeamTable &Teams() { return m_data->teams; }
    void setNewHasHotspots(bool value) { m_data->newHasHotspots = value; }
    void setOldHasHotspots(bool value) { m_data->oldHasHotspots = value; }
    void setNewRosterDir(const QString &dir) { m_data->newRosterDir = dir; }
    void setNewCodePage(int codePage) { m_data->newCodePage = codePage; }
    void setNewPlayersIdentity(const TableIdentity &identity)
    {
        m_data->newPlayersIdentity = identity;
    }

    friend bool operator==(const RosterModel &a, const RosterModel &b);

private:
    struct Data
    {
        PlayerArray newPlayers;
        PlayerArray oldPlayers;
        TeamTable teams;
        bool newHasHotspots = false;
        bool oldHasHotspots = false;
        QString newRosterDir;
        int newCodePage = 1252; // the game's own, as for a table without a mark
        TableIdentity newPlayersIdentity;

        friend bool operator==(const Data &, const Data &) = default;
    };
    std::unique_ptr<Data> m_data;
};

inline void swap(RosterModel &a, RosterModel &b) noexcept
{
    a.swap(b);
}

// The number of loaded players: the entries from 0 while InUse is true.
int loadedPlayerCount(const PlayerArray &players);
