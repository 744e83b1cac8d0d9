#include "ui/cronologia/HistoryActions.h"

#include "core/settings/SettingsKeys.h"
#include "core/write/FolderKey.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

// The texts of this file, in the translations' context HistoryActions.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(HistoryActions)
};

// Shows the notices of a history that was only read (files set aside).
void showNotices(QWidget *parent, const QStringList &notices)
{
    if (!notices.isEmpty())
        showMessage(parent, notices.join(QStringLiteral("\n\n")));
}

// Moves from step `first`, the one the question named, through `through`; reloads
// when something was written, and reports.
bool moveAndReport(QWidget *parent, RosterHost &host, const RosterHost::Settled &settled,
                   const HistoryFolder &where, HistoryMove move, int first, int through)
{
    WriteResult moved;
    {
        WaitCursor wait;
        moved = host.moveThroughHistory(settled, where.dsn, where.folder, move, first, through);
    }
    if (moved.written > 0)
        host.reloadAfterWrite(settled, RosterHost::Selections::Keep);
    if (!moved.ok()) {
        showMessage(parent, writeFailureMessage(moved) + writeNotices(moved));
        return moved.written > 0;
    }
    const QString done =
        move == HistoryMove::Undo ? Text::tr("Annullato «%1».") : Text::tr("Ripetuto «%1».");
    showMessage(parent, done.arg(moved.label) + writeNotices(moved));
    return true;
}

// The number of the step a move of `entries` (oldest first, the done ones before the
// undone ones) takes first: the last done one for an undo, the first undone one for a
// redo; 0 when there is none.
int firstToMove(const std::vector<HistoryEntry> &entries, HistoryMove move)
{
    const auto movable = [move](const HistoryEntry &e) {
        return e.undone == (move == HistoryMove::Redo);
    };
    if (move == HistoryMove::Undo) {
        const auto last = std::find_if(entries.rbegin(), entries.rend(), movable);
        return last == entries.rend() ? 0 : last->number;
    }
    const auto first = std::find_if(entries.begin(), entries.end(), movable);
    return first == entries.end() ? 0 : first->number;
}

} // namespace

std::vector<HistoryFolder> historyFolders(const RosterHost &host)
{
    std::vector<HistoryFolder> folders;
    const QString roster = host.model().newRosterDir();
    if (!roster.isEmpty())
        folders.push_back({roster, WriteDsn::Current});
    const QString playbooks = readSetting(Settings::DirOffPlayBook, iniFilePath(host.programDir()));
    if (!playbooks.isEmpty() && QDir(playbooks).exists() &&
        (roster.isEmpty() || folderIdentity(playbooks) != folderIdentity(roster)))
        folders.push_back({playbooks, WriteDsn::OffPlaybook});
    return folders;
}

void moveOneStepAsked(QWidget *parent, RosterHost &host, HistoryMove move)
{
    const QString folder = host.model().newRosterDir();
    if (folder.isEmpty()) {
        showMessage(parent, Text::tr("Nessun roster è caricato."));
        return;
    }
    const std::optional<RosterHost::Settled> settled = host.settleEdits();
    if (!settled)
        return;
    History history(host.dataDir(), folder);
    const std::optional<HistoryEntry> entry =
        move == HistoryMove::Undo ? history.lastDone() : history.nextUndone();
    showNotices(parent, history.takeNotices());
    if (!entry) {
        showMessage(parent, (move == HistoryMove::Undo
                                 ? Text::tr("Non ci sono modifiche da annullare in %1.")
                                 : Text::tr("Non ci sono modifiche da ripetere in %1."))
                                .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!askYesNo(parent, historyQuestion(move, entry->info.label, entry->info.time)))
        return;
    // Only the step named moves: when the history changed during the question (another
    // program wrote or moved a step), the move is refused.
    moveAndReport(parent, host, *settled, {folder, WriteDsn::Current}, move, entry->number,
                  entry->number);
}

bool moveThroughAsked(QWidget *parent, RosterHost &host, const HistoryFolder &where,
                      HistoryMove move, int throughNumber)
{
    // The steps are read once player 1's edits are settled: saving them adds one to
    // undo, and takes away the ones there were to redo.
    const std::optional<RosterHost::Settled> settled = host.settleEdits();
    if (!settled)
        return false;
    History history(host.dataDir(), where.folder);
    const std::vector<HistoryEntry> entries = history.entries();
    showNotices(parent, history.takeNotices());
    const bool undo = move == HistoryMove::Undo;
    const auto through = std::find_if(entries.begin(), entries.end(), [&](const HistoryEntry &e) {
        return e.number == throughNumber;
    });
    if (through == entries.end() || through->undone == undo) {
        showMessage(parent,
                    undo ? Text::tr("La cronologia è cambiata: la modifica scelta non si può più "
                                    "annullare.")
                         : Text::tr("La cronologia è cambiata: la modifica scelta non si può più "
                                    "ripetere."));
        return false;
    }
    const auto steps = std::count_if(entries.begin(), entries.end(), [&](const HistoryEntry &e) {
        return undo ? !e.undone && e.number >= throughNumber
                    : e.undone && e.number <= throughNumber;
    });
    QString question = historyQuestion(move, through->info.label, through->info.time);
    if (steps > 1)
        question += QStringLiteral("\n\n") +
                    (move == HistoryMove::Undo
                         ? Text::tr("Saranno annullate %1 modifiche, dall'ultima a questa.")
                         : Text::tr("Saranno ripetute %1 modifiche, dalla prima a questa."))
                        .arg(steps);
    if (!askYesNo(parent, question))
        return false;
    return moveAndReport(parent, host, *settled, where, move, firstToMove(entries, move),
                         throughNumber);
}
