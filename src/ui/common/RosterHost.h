#pragma once

#include "core/merge/RosterMerge.h"
#include "core/roster/RosterModel.h"
#include "core/write/FolderKey.h"
#include "core/write/RosterWrite.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// What a child window may ask of the window that opened it: the loaded rosters, the
// program folder, the player id thresholds, a player shown in a slot, and the writes
// and reloads. The main window is the one host; tests use a small one of their own.
//
// Player 1's column of the main window may hold edits that were not saved, which the
// reload after any write would drop without a word. So every write and reload here
// takes a Settled, which only settleEdits() gives: no action reaches the roster before
// the user was asked about them.
class RosterHost
{
public:
    enum class Selections {
        Keep, // the teams and players chosen before the reload are chosen again
        Drop, // the lists start empty
    };

    // Player 1's unsaved edits settled for one action: there were none, or the user
    // was asked and they were saved ("Sì") or dropped ("No").
    class Settled
    {
        friend class RosterHost;
        Settled() = default;
    };

    // Loaded by the host; it changes only when the host reloads.
    virtual const RosterModel &model() const = 0;
    // Holds QUADRIVIO.INI and the DSN files.
    virtual const QString &programDir() const = 0;
    // Holds the undo history and the backups (ProgramFolders::data); the program folder
    // unless the host says otherwise.
    virtual const QString &dataDir() const { return programDir(); }
    // The NumIdMax setting as read: up to it players are matched by id.
    virtual const QString &numIdMax() const = 0;
    // The NumIdMaxRex setting as read: where the search by name starts in the old roster.
    virtual const QString &numIdMaxRex() const = 0;
    // The folder the "Nuovo" box names, which may not be the loaded one yet.
    virtual QString shownNewFolder() const = 0;
    // The folder the "Vecchio" box names.
    virtual QString shownOldFolder() const = 0;
    // Shows NewPlayers entry recordIndex in a slot of the main window, through its own
    // choice of team and player as the user would make it.
    virtual void showPlayerInSlot(int slot, int recordIndex) = 0;

    // When player 1 has unsaved edits, asks "Le modifiche a … non sono state salvate.
    // Salvarle?". Empty when the user stays with them ("Annulla", or a "Sì" whose save
    // was refused and said why): the action then writes nothing and says nothing more.
    // An action that asks questions of its own settles before them, since saving the
    // edits is a write of its own: the step an undo names, what an import changes.
    std::optional<Settled> settleEdits()
    {
        if (!settlePlayerOneEdits())
            return std::nullopt;
        return Settled();
    }
    // The same before a write to `folder` outside the rosters' tables (the playbooks'):
    // asked only when it is the loaded roster's folder, which is written only with
    // player 1's edits settled.
    std::optional<Settled> settleEditsFor(const QString &folder)
    {
        const QString &loaded = model().newRosterDir();
        if (loaded.isEmpty() || folderIdentity(folder) != folderIdentity(loaded))
            return Settled();
        return settleEdits();
    }

    // A write of `statements` to the loaded new roster: through DBCurrent.dsn into the
    // folder it was read from, and only while its players.dbf is still the file read.
    // `label` names the write in the history.
    WriteResult writeNewRoster(const Settled &settled, std::vector<QString> statements,
                               QString label) const
    {
        return write(settled, newRosterWrite(std::move(statements), std::move(label)));
    }
    // Any other write of a window (the playbooks' table), as its request says.
    WriteResult write(const Settled &, WriteRequest request) const
    {
        if (request.dataDir.isEmpty())
            request.dataDir = dataDir();
        return writeToRoster(request);
    }
    // The merge of another roster or of a patch into the loaded new roster, as the
    // merge was worked out (its fields as raw bytes, one step "Unisci: …" or "Patch: …"),
    // and only while every table it read is still the file read. A merge into another
    // folder than the loaded one is refused, and nothing is written.
    WriteResult writeMerge(const Settled &settled, const RosterMerge &merge) const
    {
        const QString &loaded = model().newRosterDir();
        if (loaded.isEmpty() || folderIdentity(merge.mioFolder()) != folderIdentity(loaded)) {
            WriteResult refused;
            refused.stage = WriteResult::Stage::Refused;
            refused.error = QCoreApplication::translate(
                "RosterHost", "L'unione è stata preparata per un altro roster di quello caricato.");
            return refused;
        }
        return write(settled, merge.writeRequest(programDir(), merge.historyLabel()));
    }
    // A move through the history of `folder`, written through `dsn` (moveInHistory()),
    // from step `firstNumber`, the one the user was asked about, through `throughNumber`.
    WriteResult moveThroughHistory(const Settled &, WriteDsn dsn, const QString &folder,
                                   HistoryMove move, int firstNumber, int throughNumber) const
    {
        WriteRequest where(programDir(), dsn, folder, {});
        where.dataDir = dataDir();
        return moveInHistory(where, move, throughNumber, firstNumber);
    }
    // Reads the rosters that were written again, so that the screen shows what is
    // stored.
    virtual void reloadAfterWrite(const Settled &settled, Selections selections) = 0;

protected:
    ~RosterHost() = default;

    // The host's part of settleEdits(): true when the action may go on (nothing to
    // settle, "No", or "Sì" and the save succeeded).
    virtual bool settlePlayerOneEdits() = 0;
    // For the host's own save of player 1, which settles his edits by writing them.
    static Settled settledBySaving() { return Settled(); }

private:
    WriteRequest newRosterWrite(std::vector<QString> statements, QString label) const
    {
        WriteRequest request(programDir(), WriteDsn::Current, model().newRosterDir(),
                             std::move(statements), std::move(label));
        request.dataDir = dataDir();
        request.expected = ExpectedTable{QStringLiteral("players"), model().newPlayersIdentity()};
        return request;
    }
};
