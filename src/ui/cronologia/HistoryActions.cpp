#include "ui/cronologia/HistoryActions.h"

#include "core/settings/SettingsKeys.h"
#include "core/write/FolderKey.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WaitCursor.h"

#include <QDir>

namespace {

// Shows the notices of a history that was only read (files set aside).
void showNotices(QWidget *parent, const QStringList &notices)
{
    if (!notices.isEmpty())
        showMessage(parent, notices.join(QStringLiteral("\n\n")));
}

// Moves, reloads when something was written, and reports.
bool moveAndReport(QWidget *parent, RosterHost &host, const HistoryFolder &where, HistoryMove move,
                   int throughNumber)
{
    WriteResult moved;
    {
        WaitCursor wait;
        moved =
            moveInHistory({host.programDir(), where.dsn, where.folder, {}}, move, throughNumber);
    }
    if (moved.written > 0)
        host.reloadAfterWrite(RosterHost::Selections::Keep);
    if (!moved.ok()) {
        showMessage(parent, writeFailureMessage(moved) + writeNotices(moved));
        return moved.written > 0;
    }
    const QString done = move == HistoryMove::Undo ? QStringLiteral("Annullato «%1».")
                                                   : QStringLiteral("Ripetuto «%1».");
    showMessage(parent, done.arg(moved.label) + writeNotices(moved));
    return true;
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
        showMessage(parent, QStringLiteral("Nessun roster è caricato."));
        return;
    }
    History history(host.programDir(), folder);
    const std::optional<HistoryEntry> entry =
        move == HistoryMove::Undo ? history.lastDone() : history.nextUndone();
    showNotices(parent, history.takeNotices());
    if (!entry) {
        showMessage(parent, (move == HistoryMove::Undo
                                 ? QStringLiteral("Non ci sono modifiche da annullare in %1.")
                                 : QStringLiteral("Non ci sono modifiche da ripetere in %1."))
                                .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!askYesNo(parent, historyQuestion(move, entry->info.label, entry->info.time)))
        return;
    moveAndReport(parent, host, {folder, WriteDsn::Current}, move, 0);
}

bool moveThroughAsked(QWidget *parent, RosterHost &host, const HistoryFolder &where,
                      HistoryMove move, const HistoryEntry &through, int steps)
{
    QString question = historyQuestion(move, through.info.label, through.info.time);
    if (steps > 1)
        question += QStringLiteral("\n\n") +
                    (move == HistoryMove::Undo
                         ? QStringLiteral("Saranno annullate %1 modifiche, dall'ultima a questa.")
                         : QStringLiteral("Saranno ripetute %1 modifiche, dalla prima a questa."))
                        .arg(steps);
    if (!askYesNo(parent, question))
        return false;
    return moveAndReport(parent, host, where, move, through.number);
}
