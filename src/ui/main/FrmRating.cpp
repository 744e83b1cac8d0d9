#include "ui/main/FrmRating.h"

#include "core/readers/RosterLoader.h"
#include "core/roster/CodeTables.h"
#include "core/roster/PlayerIdentity.h"
#include "core/roster/PlayerSearch.h"
#include "core/roster/TextValues.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"
#include "ui/consulta/FrmConsulta.h"
#include "ui/globali/FrmGlobali.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/HistoryButtons.h"
#include "ui/main/LeagueTools.h"
#include "ui/main/MergeButton.h"
#include "ui/main/PlayerOneColumn.h"
#include "ui/playbook/fOffPlayBook.h"
#include "ui/teams/FrmTeams.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

using controls::button;
using controls::comboBox;
using controls::frame;
using controls::label;
using controls::pathBox;

namespace {

// The lowest the window gets on a small screen: the controls and this many grid rows.
constexpr int MinimumGridRows = 4;

// Ends the message of a failed load, when rosters were loaded before it.
QString keptRostersNote()
{
    return QStringLiteral("Restano in uso i roster caricati prima.");
}

} // namespace

QString mainWindowTitle()
{
    return applicationTitle() + QStringLiteral(" versione ") +
           QString::number(QUADRIVIO_VERSION_MAJOR) + QLatin1Char('.') +
           QString::number(QUADRIVIO_VERSION_MINOR);
}

FrmRating::FrmRating(const ProgramFolders &folders, QWidget *parent)
    : QWidget(parent)
    , m_programDir(folders.settings)
    , m_dataDir(folders.data)
{
    setObjectName(QStringLiteral("FrmRating"));
    setWindowTitle(mainWindowTitle());
    // Fixed single border: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The full height where the screen has room; on a lower screen the window takes
    // the room there is and the grid scrolls, the controls above it staying in view.
    const QSize full = twipsSize(14700, 11625);
    setFixedWidth(full.width());
    setMinimumHeight(
        twipsToPixels(ComparisonGrid::RowsTop + MinimumGridRows * ComparisonGrid::RowTwips));
    setMaximumHeight(full.height());
    resize(full);
    const StartupSettings settings = readStartupSettings(iniFilePath(m_programDir));
    const RosterPaths paths{settings.dirNuovo, settings.dirVecchio, m_programDir};
    // The rosters are read on another thread while the window is built, which reading
    // them needs nothing of; the window takes them before it is shown.
    std::future<std::optional<LoadResult>> loading = loadRostersAside(paths);
    buildFrame();
    m_grid = std::make_unique<ComparisonGrid>(this, m_model);
    PlayerOneColumn::Window slotOne;
    slotOne.window = this;
    slotOne.team = m_cbTeam[0];
    slotOne.player = m_cbPlayer[0];
    slotOne.players = &m_slotPlayers[0];
    slotOne.showStored = [this] { ShowSelectedPlayer(0); };
    slotOne.save = m_pSalvaPlayer;
    slotOne.reset = m_pAzzeramento;
    m_playerOne =
        std::make_unique<PlayerOneColumn>(std::move(slotOne), *this, settledBySaving(), *m_grid);
    takeSettings(settings);
    fillFixedLists();
    takeLoad(paths, false, [&loading] { return loading.get(); });
    m_grid->showHint(!rosterLoaded());
    centreOnScreen(this);
    setFixedHeight(height());
}

void FrmRating::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_grid)
        m_grid->fitToWindow();
}

FrmRating::~FrmRating()
{
    // The windows that read the rosters go before them.
    m_leagueTools.reset();
}

void FrmRating::buildFrame()
{
    label(this, "Label1", "Percorso dove si inseriscono i due rooster da confrontare",
          twipsRect(6195, 210, 5370, 225));
    // Each box names its roster; the boxes keep their rows and right ends.
    label(this, "cOldRoosterLabel", "Vecchio", twipsRect(6195, 420, 720, 330),
          Qt::AlignRight | Qt::AlignVCenter);
    label(this, "cNewRoosterLabel", "Nuovo", twipsRect(6195, 735, 720, 330),
          Qt::AlignRight | Qt::AlignVCenter);
    m_oldRooster = pathBox(this, "cOldRooster", twipsRect(6975, 420, 4065, 330));
    m_newRooster = pathBox(this, "cNewRooster", twipsRect(6975, 735, 4065, 330));
    auto *pTxt = button(this, "pTxt", "...", twipsRect(11130, 420, 435, 330));
    auto *pOut = button(this, "pOut", "...", twipsRect(11130, 735, 435, 330));
    auto *cmdAggiorna =
        button(this, "cmdAggiorna", "Aggiorna Percorsi", twipsRect(6195, 1050, 5370, 225));
    connect(pTxt, &QPushButton::clicked, this,
            [this] { browse(m_oldRooster, QStringLiteral("Directory Archivi Vecchi")); });
    connect(pOut, &QPushButton::clicked, this,
            [this] { browse(m_newRooster, QStringLiteral("Directory Archivi Nuovi")); });
    connect(cmdAggiorna, &QPushButton::clicked, this, &FrmRating::refreshRosters);

    buildSlot(0);
    buildSlot(1);
    label(this, "Label3", "Team", twipsRect(0, 495, 540, 330), Qt::AlignRight | Qt::AlignVCenter);
    label(this, "Label4", "Player", twipsRect(0, 810, 540, 330), Qt::AlignRight | Qt::AlignVCenter);

    auto *command1 = button(this, "Command1", "Modifiche Team", twipsRect(11760, 210, 855, 540));
    auto *command3 = button(this, "Command3", "Modifiche Globali", twipsRect(12600, 210, 855, 540));
    auto *pConsulta =
        button(this, "pConsulta", "Consultazione Rating", twipsRect(13440, 210, 1170, 540));
    // Player 1's column takes them over once the grid is built.
    m_pAzzeramento = button(this, "pAzzeramento", "Azzeramento P1",
                            twipsRect(11760, 735, 1065, 540), "Azzeramento Ratings Player 1");
    m_pSalvaPlayer = button(this, "pSalvaPlayer", "Salva P1", twipsRect(12810, 735, 645, 540),
                            "Salva modifiche Player 1");
    auto *cbEsci = button(this, "cbEsci", "Esci", twipsRect(13440, 735, 1170, 540));
    auto *command4 =
        button(this, "Command4", "PlayBook Offensivi", twipsRect(210, 1365, 1275, 645));
    connect(command1, &QPushButton::clicked, this, &FrmRating::openTeamEditor);
    connect(command3, &QPushButton::clicked, this, &FrmRating::openGlobalUpdate);
    connect(pConsulta, &QPushButton::clicked, this, &FrmRating::openConsultation);
    connect(command4, &QPushButton::clicked, this, &FrmRating::openPlaybooks);
    addHistoryButtons(this, *this);
    connect(cbEsci, &QPushButton::clicked, this, &QWidget::close);
    m_leagueTools = std::make_unique<LeagueTools>(*this);
    addMergeButton(this, *this);
}

void FrmRating::buildSlot(int slot)
{
    QGroupBox *slotFrame =
        frame(this, slot == 0 ? "Frame1" : "Frame2", slot == 0 ? "Giocatore 1" : "Giocatore 2",
              twipsRect(slot == 0 ? 630 : 3360, 105, 2745, 1170));
    QComboBox *teams =
        comboBox(slotFrame, QStringLiteral("cbTeam_%1").arg(slot), twipsRect(105, 315, 2535, 315));
    QComboBox *players = comboBox(slotFrame, QStringLiteral("cbPlayer_%1").arg(slot),
                                  twipsRect(105, slot == 0 ? 660 : 675, 2535, 315));
    // activated comes with every choice of the user, also of the item already
    // chosen, as the list's click does.
    connect(teams, &QComboBox::activated, this, [this, slot](int i) { chooseTeam(slot, i); });
    connect(players, &QComboBox::activated, this, [this, slot](int i) { choosePlayer(slot, i); });
    m_cbTeam[static_cast<std::size_t>(slot)] = teams;
    m_cbPlayer[static_cast<std::size_t>(slot)] = players;
}

void FrmRating::takeSettings(const StartupSettings &s)
{
    m_numIdMax = s.numIdMax;
    m_numIdMaxRex = s.numIdMaxRex;
    showFolders(s.dirNuovo, s.dirVecchio);
}

void FrmRating::showFolders(const QString &newFolder, const QString &oldFolder)
{
    m_newRooster->setText(newFolder);
    m_newRooster->setToolTip(newFolder);
    m_oldRooster->setText(oldFolder);
    m_oldRooster->setToolTip(oldFolder);
}

void FrmRating::fillFixedLists()
{
    m_grid->fillPositionLists(positionListItems());
    m_grid->fillSuperstarLists(superstarValueList());
}

void FrmRating::refreshRosters()
{
    const RosterPaths paths{m_newRooster->text(), m_oldRooster->text(), m_programDir};
    if (const QString missing = missingTablesMessage(paths); !missing.isEmpty()) {
        // The roster in use stays, and the boxes name its folders again.
        QString text = missing;
        if (rosterLoaded()) {
            text += QStringLiteral("\n\n") + keptRostersNote();
            showFolders(m_model.newRosterDir(), m_loadedOldDir);
        }
        showMessage(this, text);
        return;
    }
    // Asked here, so that "Annulla" leaves the boxes as the user set them.
    if (!settleEdits())
        return;
    if (!Connetti(paths, true) && rosterLoaded())
        showFolders(m_model.newRosterDir(), m_loadedOldDir);
}

bool FrmRating::rosterLoaded() const
{
    return !m_model.newRosterDir().isEmpty();
}

RosterPaths FrmRating::loadedPaths() const
{
    return {m_model.newRosterDir(), m_loadedOldDir, m_programDir};
}

bool FrmRating::Connetti(const RosterPaths &paths, bool lErase)
{
    if (!settleEdits())
        return false;
    return takeLoad(paths, lErase, [&paths] { return loadRosters(paths); });
}

bool FrmRating::takeLoad(const RosterPaths &paths, bool lErase,
                         const std::function<std::optional<LoadResult>()> &load)
{
    std::optional<LoadResult> loaded;
    try {
        WaitCursor wait;
        loaded = load();
    } catch (const LoadError &e) {
        QString text = e.message();
        if (rosterLoaded())
            text += QLatin1Char(' ') + keptRostersNote();
        showMessage(this, text);
        return false;
    }
    if (!loaded)
        return false;
    m_model = std::move(loaded->model);
    m_loadedOldDir = paths.oldDir;
    emit rostersLoaded();
    m_grid->showHint(false);
    // The player lists are emptied: "Salva P1" has no player 1 until one is chosen.
    m_playerOne->forget();
    for (int slot = 0; slot < 2; ++slot) {
        m_cbTeam[static_cast<std::size_t>(slot)]->clear();
        m_cbPlayer[static_cast<std::size_t>(slot)]->clear();
    }
    if (lErase) {
        m_grid->ClearPlayerColumn(0, 0);
        m_grid->ClearPlayerColumn(0, 1);
        m_grid->ClearPlayerColumn(1, 0);
        m_grid->ClearPlayerColumn(1, 1);
    }
    fillTeamLists(loaded->teamLabels);
    return true;
}

void FrmRating::fillTeamLists(const QStringList &labels)
{
    for (QComboBox *teams : m_cbTeam) {
        teams->addItems(labels);
        teams->setCurrentIndex(-1);
    }
}

void FrmRating::SaveSelect()
{
    for (std::size_t slot = 0; slot < 2; ++slot) {
        SavedTeamIndex[slot] = m_cbTeam[slot]->currentIndex();
        SavedPlayerIndex[slot] = m_cbPlayer[slot]->currentIndex();
    }
}

QString FrmRating::shownNewFolder() const
{
    return m_newRooster->text();
}

QString FrmRating::shownOldFolder() const
{
    return m_oldRooster->text();
}

void FrmRating::reloadAfterWrite(const Settled &, Selections selections)
{
    if (selections == Selections::Keep)
        SaveSelect();
    // Connetti asks nothing here: the write settled player 1's edits, or was their save.
    Connetti(loadedPaths(), true);
    if (selections == Selections::Keep)
        LoadSelect();
}

void FrmRating::LoadSelect()
{
    // Team before player: choosing the team fills the player list. An index the
    // list does not have is skipped, and the next one is still restored.
    const auto restore = [](QComboBox *list, int index, auto choose) {
        if (index < list->count())
            choose(index);
    };
    restore(m_cbTeam[0], SavedTeamIndex[0], [this](int i) { chooseTeam(0, i); });
    restore(m_cbTeam[1], SavedTeamIndex[1], [this](int i) { chooseTeam(1, i); });
    restore(m_cbPlayer[0], SavedPlayerIndex[0], [this](int i) { choosePlayer(0, i); });
    restore(m_cbPlayer[1], SavedPlayerIndex[1], [this](int i) { choosePlayer(1, i); });
}

bool FrmRating::chooseTeam(int slot, int index)
{
    if (slot == 0 && !settleEdits())
        return false;
    m_cbTeam[static_cast<std::size_t>(slot)]->setCurrentIndex(index);
    ShowTeamPlayers(slot);
    return true;
}

bool FrmRating::choosePlayer(int slot, int index)
{
    if (slot == 0 && !settleEdits())
        return false;
    m_cbPlayer[static_cast<std::size_t>(slot)]->setCurrentIndex(index);
    ShowSelectedPlayer(slot);
    return true;
}

bool FrmRating::settlePlayerOneEdits()
{
    return m_playerOne->settle();
}

void FrmRating::showPlayerInSlot(int slot, int recordIndex)
{
    const std::optional<SlotChoice> choice = slotChoiceOf(m_model, slot, recordIndex);
    if (!choice)
        return;
    // Staying with player 1's unsaved edits leaves both lists as they were.
    if (chooseTeam(slot, choice->teamIndex))
        choosePlayer(slot, choice->playerIndex);
}

void FrmRating::ShowTeamPlayers(int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    m_cbPlayer[s]->clear();
    m_slotPlayers[s] = TeamPlayers();
    if (slot == 0)
        m_playerOne->forget();
    const int team = m_cbTeam[s]->currentIndex();
    if (team < 0)
        return;
    m_slotPlayers[s] =
        teamPlayers(m_model, m_model.Teams()[static_cast<std::size_t>(team)][s].TEAMNUM);
    m_cbPlayer[s]->addItems(m_slotPlayers[s].items);
    m_cbPlayer[s]->setCurrentIndex(-1);
    if (m_slotPlayers[s].leftOut > 0) {
        showMessage(this,
                    QStringLiteral("La squadra ha %1 giocatori: la lista mostra solo i primi %2.")
                        .arg(SlotTeamPlayersCapacity + m_slotPlayers[s].leftOut)
                        .arg(SlotTeamPlayersCapacity));
    }
}

void FrmRating::ShowSelectedPlayer(int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    const int item = m_cbPlayer[s]->currentIndex();
    if (item < 0 || item >= static_cast<int>(m_slotPlayers[s].entries.size()))
        return;
    const TeamPlayerEntry &entry = m_slotPlayers[s].entries[static_cast<std::size_t>(item)];
    const int index = entry.recordIndex;
    m_grid->FillPlayerColumn(0, m_model.NewPlayers()[static_cast<std::size_t>(index)], slot);
    if (slot == 0)
        m_playerOne->showing(m_cbTeam[0]->currentIndex(), item, entry);
    const std::vector<int> old =
        oldCounterparts(m_model, index, numericValue(m_numIdMax), numericValue(m_numIdMaxRex));
    for (int o : old)
        m_grid->FillPlayerColumn(1, m_model.OldPlayers()[static_cast<std::size_t>(o)], slot);
    // Without an old record the comparison still follows the new columns, so that
    // it never shows the values of a previous pair.
    if (old.empty())
        m_grid->refreshComparison();
}

void FrmRating::browse(QLineEdit *box, const QString &title)
{
    const QString folder = BrowseForFolder(title, box->text(), this);
    box->setText(folder);
    box->setToolTip(folder);
}

void FrmRating::openTeamEditor()
{
    // Its writes settle player 1's edits themselves; asked before the window opens,
    // the question comes before its work rather than in the middle of it.
    if (!settleEdits())
        return;
    FrmTeams editor(*this, this);
    editor.exec();
}

void FrmRating::openGlobalUpdate()
{
    if (m_cbTeam[0]->count() == 0) {
        showMessage(this, QStringLiteral("Nessun database trovato"));
        return;
    }
    if (!settleEdits())
        return;
    FrmGlobali globali(*this, this);
    globali.exec();
}

void FrmRating::openConsultation()
{
    FrmConsulta consulta(*this, this);
    consulta.exec();
}

void FrmRating::openPlaybooks()
{
    fOffPlayBook playbooks(*this, this);
    playbooks.exec();
}

void FrmRating::closeEvent(QCloseEvent *event)
{
    if (!settleEdits()) {
        event->ignore();
        return;
    }
    const QString ini = iniFilePath(m_programDir);
    writeSetting(Settings::DirNuovo, m_newRooster->text(), ini);
    writeSetting(Settings::DirVecchio, m_oldRooster->text(), ini);
    // The program ends with this window, and is not made to wait for the window's
    // destruction (main.cpp): what the other windows keep is kept now.
    m_leagueTools->closeComparison();
    event->accept();
}
