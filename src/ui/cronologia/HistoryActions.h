#pragma once

#include "core/write/History.h"
#include "core/write/RosterWrite.h"
#include "ui/common/RosterHost.h"

#include <QString>

#include <vector>

class QWidget;

// What the main window and the history window do with a folder's history: settle
// player 1's unsaved edits, ask, move through the write path, reload, and say what
// happened. The edits are settled before the step is named, since saving them is a
// step of its own (and ends the redo side).

// A folder the windows write, with the DSN file they write it through.
struct HistoryFolder
{
    QString folder;
    WriteDsn dsn = WriteDsn::Current;
};

// The loaded new roster, then the playbooks' folder (DirOffPlayBook) when it is
// another one. Empty when no roster is loaded and no playbook folder is set.
std::vector<HistoryFolder> historyFolders(const RosterHost &host);

// "Annulla" (Undo) or "Ripeti" (Redo) of the loaded roster's history: names the step
// and asks; on "Sì" moves it, then the host reloads keeping the selections.
void moveOneStepAsked(QWidget *parent, RosterHost &host, HistoryMove move);

// Moves the steps of `where` one by one, in order, through the one numbered
// `throughNumber`, after asking with their count; the host reloads when anything was
// written. Says so when that step cannot be moved that way any longer (saving player
// 1's edits took the steps to redo away). Returns whether the move wrote anything.
bool moveThroughAsked(QWidget *parent, RosterHost &host, const HistoryFolder &where,
                      HistoryMove move, int throughNumber);
