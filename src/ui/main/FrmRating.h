#pragma once

#include "core/readers/RosterLoader.h"
#include "core/roster/PlayerSelection.h"
#include "core/roster/RosterModel.h"
#include "core/settings/ProgramFolders.h"
#include "ui/common/RosterHost.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ComparisonGrid;
class LeagueTools;
class PlayerOneColumn;
struct StartupSettings;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: the two roster folders, the two player slots and the comparison
// grid. It owns the loaded rosters and is the host of every other window, which it
// alone opens. Closing it ends the program: it writes what it keeps and closes the
// comparison window, so that nothing is left to do when it is destroyed but to free
// its memory, which the program's end leaves to the system (main.cpp).
class FrmRating : public QWidget, public RosterHost
{
    Q_OBJECT

public:
    // folders.settings holds QUADRIVIO.INI and the DSN files, folders.data the history
    // and the backups.
    explicit FrmRating(const ProgramFolders &folders, QWidget *parent = nullptr);
    // Everything in programDir, as a portable copy keeps it.
    explicit FrmRating(const QString &programDir, QWidget *parent = nullptr)
        : FrmRating(ProgramFolders::beside(programDir), parent)
    {
    }
    ~FrmRating() override;

    const QString &programDir() const override { return m_programDir; }
    const QString &dataDir() const override { return m_dataDir; }
    const RosterModel &model() const override { return m_model; }
    const QString &numIdMax() const override { return m_numIdMax; }
    const QString &numIdMaxRex() const override { return m_numIdMaxRex; }
    QString shownNewFolder() const override;
    QString shownOldFolder() const override;
    // Nothing happens when the lists cannot show him (his team has no row), or when
    // the user stays with player 1's unsaved edits.
    void showPlayerInSlot(int slot, int recordIndex) override;
    // Loads the folders of the last load that succeeded again (not the boxes, which
    // may name others by now), as SaveSelect, Connetti(True), LoadSelect do.
    void reloadAfterWrite(const Settled &settled, Selections selections) override;
    ComparisonGrid &grid() const { return *m_grid; }
    const TeamPlayers &slotTeamPlayers(int slot) const { return m_slotPlayers[slot]; }
    const PlayerOneColumn &playerOne() const { return *m_playerOne; }

    // The load of both rosters, once player 1's unsaved edits are settled; lErase
    // blanks the grid's four player columns. False when nothing was loaded: the user
    // stayed with his edits, a table is missing (silently), or the load failed (said,
    // keeping what was loaded).
    bool Connetti(const RosterPaths &paths, bool lErase);
    void SaveSelect();
    void LoadSelect();

    // The same path as the user's choice in the lists. A choice in slot 0 first
    // settles player 1's unsaved edits; false when the user stays with them.
    bool chooseTeam(int slot, int index);
    bool choosePlayer(int slot, int index);

signals:
    // Both rosters were loaded anew: what shows them (the comparison window) must
    // follow before anything else is drawn.
    void rostersLoaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // PlayerOneColumn::settle(): player 1's edits are his column's.
    bool settlePlayerOneEdits() override;
    void buildFrame();
    void buildSlot(int slot);
    void takeSettings(const StartupSettings &settings);
    void fillFixedLists();
    void fillTeamLists(const QStringList &labels);
    void ShowTeamPlayers(int slot);
    void ShowSelectedPlayer(int slot);
    // Takes what load() gives, a load of paths; true when both rosters were loaded.
    bool takeLoad(const RosterPaths &paths, bool lErase,
                  const std::function<std::optional<LoadResult>()> &load);
    bool rosterLoaded() const;
    RosterPaths loadedPaths() const;
    void showFolders(const QString &newFolder, const QString &oldFolder);
    // "Aggiorna Percorsi".
    void refreshRosters();
    void browse(QLineEdit *box, const QString &title);
    // The buttons' actions; each window's work lives in its own folder.
    void openTeamEditor();
    void openGlobalUpdate();
    void openConsultation();
    void openPlaybooks();

    QString m_programDir;
    QString m_dataDir;
    QString m_numIdMax;
    QString m_numIdMaxRex;
    // The old roster's folder of the last load that succeeded; the new one's is the
    // model's, beside what was read from it.
    QString m_loadedOldDir;
    RosterModel m_model;
    std::unique_ptr<ComparisonGrid> m_grid;
    std::unique_ptr<PlayerOneColumn> m_playerOne;
    // Its comparison window reads m_model: the destructor ends it first.
    std::unique_ptr<LeagueTools> m_leagueTools;

    QLineEdit *m_oldRooster = nullptr;
    QLineEdit *m_newRooster = nullptr;
    QPushButton *m_pSalvaPlayer = nullptr;
    QPushButton *m_pAzzeramento = nullptr;
    std::array<QComboBox *, 2> m_cbTeam{};
    std::array<QComboBox *, 2> m_cbPlayer{};
    std::array<TeamPlayers, 2> m_slotPlayers;
    std::array<int, 2> SavedTeamIndex{-1, -1};
    std::array<int, 2> SavedPlayerIndex{-1, -1};
};

// "QUADRIVIO versione <major>.<minor>".
QString mainWindowTitle();
