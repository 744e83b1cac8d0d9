#include "ui/main/PlayerOneColumn.h"

#include "core/roster/SuperstarFlags.h"
#include "core/roster/TextValues.h"
#include "core/statements/PlayerUpdate.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/PlayerOneEditing.h"
#include "ui/superstar/fSuperstar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using P = PlayerRecord;

PlayerOneColumn::PlayerOneColumn(Window window, RosterHost &host, RosterHost::Settled saving,
                                 ComparisonGrid &grid)
    : m_window(std::move(window))
    , m_host(host)
    , m_saving(saving)
    , m_grid(grid)
{
    QObject::connect(m_window.save, &QPushButton::clicked, m_window.window, [this] { save(); });
    QObject::connect(m_window.reset, &QPushButton::clicked, m_window.window, [this] { reset(); });
    buildSuperstarButtons();
}

void PlayerOneColumn::showing(int team, int item, const TeamPlayerEntry &entry)
{
    m_shown = ShownPlayerOne{team, item, joinedNames(entry.Name, entry.FName)};
}

void PlayerOneColumn::forget()
{
    m_shown.reset();
}

bool PlayerOneColumn::settle()
{
    if (!m_shown || !m_grid.playerOneEdited())
        return true;
    // The lists name the player again whose edits these are: as the user sees them
    // while asked and after "Annulla", and as "Salva P1" reads them. The player list
    // still holds his team's players, since a team choice ends what m_shown is.
    const ShownPlayerOne shown = *m_shown;
    m_window.team->setCurrentIndex(shown.team);
    m_window.player->setCurrentIndex(shown.item);
    switch (
        askQuestion(m_window.window,
                    tr("Le modifiche a %1 non sono state salvate. Salvarle?").arg(shown.names))) {
    case Reply::Yes:
        return save();
    case Reply::No:
        // Shown as stored again, so that what stays on screen is no unsaved edit.
        m_window.showStored();
        return true;
    case Reply::Cancel:
        break;
    }
    return false;
}

bool PlayerOneColumn::save()
{
    const int item = m_window.player->currentIndex();
    const std::vector<TeamPlayerEntry> &entries = m_window.players->entries;
    if (item < 0 || item >= static_cast<int>(entries.size()))
        return false;
    // A copy: the reload below replaces the slot's entries.
    const TeamPlayerEntry entry = entries[static_cast<std::size_t>(item)];
    const RosterModel &model = m_host.model();
    const PlayerRecord &stored = model.NewPlayers()[static_cast<std::size_t>(entry.recordIndex)];
    const bool hasHotspots = model.NewHasHotspots();

    const PlayerOneValues read = readPlayerOneValues(m_grid, stored, hasHotspots);
    if (read.refused) {
        showMessage(m_window.window, refusedValueMessage(*read.refused));
        if (QLineEdit *cell = m_grid.textCell(read.refused->row, 0)) {
            cell->setFocus(Qt::OtherFocusReason);
            cell->selectAll();
        }
        return false;
    }

    const QString statement = BuildPlayerUpdate(read.values, hasHotspots, entry.PlayerId);
    const QString names = entry.Name + QLatin1Char(' ') + entry.FName;
    const QString folder = model.newRosterDir();
    WriteResult written;
    {
        WaitCursor wait;
        written = m_host.writeNewRoster(
            m_saving, {statement}, tr("Salva P1: %1").arg(joinedNames(entry.Name, entry.FName)));
    }
    if (!written.ok()) {
        // One statement: whatever failed, nothing was written.
        showMessage(m_window.window,
                    written.error + QStringLiteral("\n\n") +
                        tr("I valori di %1 non sono stati salvati: le modifiche restano sullo "
                           "schermo.")
                            .arg(names));
        return false;
    }
    if (written.rowsChanged.front() == 0) {
        // The table no longer holds the player that was loaded: saying "completato"
        // would report a write that did not happen.
        showMessage(m_window.window,
                    tr("Nella tabella players non c'è più il giocatore %1 (PlayerId %2): nessun "
                       "valore è stato salvato.")
                        .arg(names, QString::number(entry.PlayerId)));
        return false;
    }

    showMessage(m_window.window, tr("Aggiornamento valori %1 completato").arg(names) +
                                     writtenFolderNote(folder, m_host.shownNewFolder()) +
                                     writeNotices(written));
    // Column 0 holds what is stored now: the reload has no edit to ask about.
    m_shown.reset();
    m_host.reloadAfterWrite(m_saving, RosterHost::Selections::Keep);
    return true;
}

void PlayerOneColumn::reset()
{
    for (qint16 PlayerRecord::*field : ResetRows)
        m_grid.textCell(ComparisonGrid::rowOf(field), 0)->setText(QStringLiteral("0"));
    for (qint16 PlayerRecord::*list : {&P::Superstar, &P::Validsstar}) {
        QComboBox *combo = m_grid.comboCell(ComparisonGrid::rowOf(list), 0);
        combo->setCurrentIndex(combo->findText(QStringLiteral("0"), Qt::MatchExactly));
    }
}

void PlayerOneColumn::buildSuperstarButtons()
{
    // Shown beside the "Superstar" and "Valid Superstar" rows, so that the superstar
    // window can be reached.
    struct Opener
    {
        const char *name;
        const char *caption;
        int top;
        QLatin1StringView mode;
    };
    const Opener openers[] = {
        {"pSuperStar", QT_TRANSLATE_NOOP("PlayerOneColumn", "Superstar"), 10260, SuperstarModeMin},
        {"Command2", QT_TRANSLATE_NOOP("PlayerOneColumn", "Max Validsuperstar"), 10575,
         SuperstarModeMax}};
    for (const Opener &o : openers) {
        QPushButton *b =
            controls::button(m_grid.rowArea(), o.name, tr(o.caption),
                             ComparisonGrid::inRowArea(twipsRect(12180, o.top, 1485, 330)));
        const QString mode(o.mode);
        QObject::connect(b, &QPushButton::clicked, m_window.window,
                         [this, mode] { openSuperstarEditor(mode); });
    }
}

void PlayerOneColumn::openSuperstarEditor(const QString &mode)
{
    QComboBox *superstar = m_grid.comboCell(ComparisonGrid::rowOf(&P::Superstar), 0);
    QComboBox *valid = m_grid.comboCell(ComparisonGrid::rowOf(&P::Validsstar), 0);
    if ((editsSuperstar(mode) ? superstar : valid)->currentText().isEmpty())
        return;
    SuperstarEditMode = mode;
    fSuperstar window(SuperstarEditMode, superstar->currentText(), valid->currentText(),
                      m_window.window);
    if (window.exec() != QDialog::Accepted)
        return;
    QComboBox *edited = editsSuperstar(SuperstarEditMode) ? superstar : valid;
    edited->setCurrentIndex(edited->findText(window.newValue(), Qt::MatchExactly));
}
