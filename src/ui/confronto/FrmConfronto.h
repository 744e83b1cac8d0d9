#pragma once

#include "core/roster/RatingsTable.h"
#include "core/roster/RosterComparison.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class ComparisonListModel;
class RosterHost;
class QCheckBox;
class QComboBox;
class QLabel;
class ExportFolderBox;
class QTreeView;

// "Confronto Rosters": the whole league's changes between the two rosters. One row
// per new-roster player of the chosen team entry beside his old record, with the
// differences of his ratings; filters for changed ratings, changed teams and rookies;
// the retired players below; header clicks sort, a double-click shows the player in
// the host's first slot (Shift+double-click: the second), and "Crea file CSV" exports
// the players listed. It reads the host's loaded rosters and never the tables; it
// writes nothing, so it does not block the main window, which has it refresh() after
// every reload.
class FrmConfronto : public QDialog
{
    Q_OBJECT

public:
    explicit FrmConfronto(RosterHost &host, QWidget *parent = nullptr);
    ~FrmConfronto() override;

    // The host's rosters were loaded again: the lists are made anew from them, with the
    // same team entry, filters, sort and scrolling.
    void refresh();

    // The same paths as the user's choices.
    void chooseTeam(int index);
    void setFilter(ComparisonFlag flag, bool shown); // ticks or clears the flag's box
    void sortOnColumn(int column);                   // from 1
    // A double-click on a row of the players list: slot 0 ("Giocatore 1"), or 1 with
    // Shift.
    void showRow(int row, int slot);
    void exportCsv();

    const ComparisonList &players() const;
    const ComparisonList &retired() const;

signals:
    // Before the host is asked to show a player, so that its window comes forward.
    void showingPlayer();

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QTreeView *buildList(const char *name, ComparisonListModel *rows);
    void setColumnWidths(QTreeView *view);
    void fillTeamEntries();
    void fill();
    void showSortIndicator();
    void placeLists();

    RosterHost &m_host;
    // The host's; it changes only when the host reloads, which calls refresh().
    const RosterModel &m_model;
    std::unique_ptr<RosterComparison> m_comparison;
    std::vector<TeamScopeEntry> m_entries;
    unsigned m_flags = 0;

    ComparisonListModel *m_players = nullptr;
    ComparisonListModel *m_retired = nullptr;
    QComboBox *m_cbTeam = nullptr;
    std::unique_ptr<ExportFolderBox> m_export;
    QLabel *m_count = nullptr;
    std::array<QCheckBox *, 3> m_filterBoxes{};
    QLabel *m_retiredCaption = nullptr;
    QTreeView *m_lvConfronto = nullptr;
    QTreeView *m_lvRitirati = nullptr;
};
