#pragma once

#include "core/roster/ComparisonCharts.h"
#include "core/roster/RatingsTable.h"
#include "core/roster/RosterComparison.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class ComparisonChartsPage;
class ComparisonListModel;
class RosterHost;
class QCheckBox;
class QComboBox;
class QLabel;
class ExportFolderBox;
class QTabWidget;
class QTreeView;

// "Confronto Rosters": the whole league's changes between the two rosters. One row
// per new-roster player of the chosen team entry beside his old record, with the
// differences of his ratings; filters for changed ratings, changed teams and rookies;
// the retired players below; header clicks sort, a double-click shows the player in
// the host's first slot (Shift+double-click: the second), and "Crea file CSV" exports
// the players listed. Its second page, "Grafici", draws the listed rows (each team's
// average of a rating before and after, and the histogram of its change); a click on
// a team's bars lists that team, and "Crea file PNG" exports the two charts beside
// the CSV files. It reads the host's loaded rosters and never the tables; it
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
    void showPage(int page); // 0 the lists, 1 the charts
    // A click on a team's bars: the team entry becomes that team's, and the lists show.
    void showTeam(qint16 team);
    void exportCharts();

    const ComparisonList &players() const;
    const ComparisonList &retired() const;
    // The figures of the charts, made from players() for the chosen rating.
    const ComparisonCharts &charts();

signals:
    // Before the host is asked to show a player, so that its window comes forward.
    void showingPlayer();

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildPages();
    QTreeView *buildList(QWidget *page, const char *name, ComparisonListModel *rows);
    void setColumnWidths(QTreeView *view);
    void fillTeamEntries();
    void fill();
    void drawCharts();
    void showSortIndicator();
    void placeLists();

    RosterHost &m_host;
    // The host's; it changes only when the host reloads, which calls refresh().
    const RosterModel &m_model;
    std::unique_ptr<RosterComparison> m_comparison;
    std::vector<TeamScopeEntry> m_entries;
    unsigned m_flags = 0;
    bool m_chartsStale = true; // the lists changed since the charts were drawn

    ComparisonListModel *m_players = nullptr;
    ComparisonListModel *m_retired = nullptr;
    QComboBox *m_cbTeam = nullptr;
    std::unique_ptr<ExportFolderBox> m_export;
    QLabel *m_count = nullptr;
    std::array<QCheckBox *, 3> m_filterBoxes{};
    QTabWidget *m_pages = nullptr;
    ComparisonChartsPage *m_chartsPage = nullptr;
    QLabel *m_retiredCaption = nullptr;
    QTreeView *m_lvConfronto = nullptr;
    QTreeView *m_lvRitirati = nullptr;
};
