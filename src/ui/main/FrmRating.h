#pragma once

#include "readers/RosterLoader.h"
#include "roster/PlayerSelection.h"
#include "roster/RosterModel.h"
#include "ui/common/RosterHost.h"

#include <QWidget>

#include <array>
#include <memory>

class ComparisonGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window: the two roster folders, the two player slots and the comparison
// grid. It owns the loaded rosters and is the host of every other window, which it
// alone opens. Closing it ends the program.
class FrmRating : public QWidget, public RosterHost
{
    Q_OBJECT

public:
    // programDir holds QUADRIVIO.INI and the DSN files.
    explicit FrmRating(const QString &programDir, QWidget *parent = nullptr);
    ~FrmRating() override;

    const QString &programDir() const override { return m_programDir; }
    const RosterModel &model() const override { return m_model; }
    const QString &numIdMax() const override { return m_numIdMax; }
    QString shownNewFolder() const override;
    // Loads the folders of the last load that succeeded again (not the boxes, which
    // may name others by now), as SaveSelect, Connetti(True), LoadSelect do.
    void reloadAfterWrite(Selections selections) override;
    const QString &numIdMaxRex() const { return m_numIdMaxRex; }
    ComparisonGrid &grid() const { return *m_grid; }
    const TeamPlayers &slotTeamPlayers(int slot) const { return m_slotPlayers[slot]; }

    // Reloads both rosters from the folder boxes; lErase blanks the grid's four
    // player columns. A missing table does nothing; a failing load shows why and
    // keeps what was loaded.
    void Connetti(bool lErase);
    void SaveSelect();
    void LoadSelect();

    // The same path as the user's choice in the lists.
    void chooseTeam(int slot, int index);
    void choosePlayer(int slot, int index);

    // "Min" while the superstar window edits the superstar flags, "Max" while it
    // edits the valid ones; empty until it is first opened, then its last value.
    const QString &superstarEditMode() const { return SuperstarEditMode; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFrame();
    void buildSlot(int slot);
    void readSettings();
    void fillFixedLists();
    void fillTeamLists(const QStringList &labels);
    void ShowTeamPlayers(int slot);
    void ShowSelectedPlayer(int slot);
    void loadRosterFolders(const RosterPaths &paths, bool lErase);
    void browse(QLineEdit *box, const QString &title);
    // The buttons' actions; each window's work lives in its own folder.
    void openTeamEditor();
    void openGlobalUpdate();
    void openConsultation();
    void openPlaybooks();
    // Player 1's save, reset and superstar window: PlayerOneEditing.cpp.
    void savePlayerOne();
    void resetPlayerOne();
    void buildSuperstarButtons();
    void openSuperstarEditor(const QString &mode);

    QString m_programDir;
    QString m_numIdMax;
    QString m_numIdMaxRex;
    RosterPaths m_loadedPaths; // of the last load that succeeded
    QString SuperstarEditMode;
    RosterModel m_model;
    std::unique_ptr<ComparisonGrid> m_grid;

    QLineEdit *m_oldRooster = nullptr;
    QLineEdit *m_newRooster = nullptr;
    std::array<QComboBox *, 2> m_cbTeam{};
    std::array<QComboBox *, 2> m_cbPlayer{};
    std::array<TeamPlayers, 2> m_slotPlayers;
    std::array<int, 2> SavedTeamIndex{-1, -1};
    std::array<int, 2> SavedPlayerIndex{-1, -1};
};

// "QUADRIVIO versione <major>.<minor>".
QString mainWindowTitle();
