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
// the host's second slot, and "Crea file CSV" exports the players listed. It reads the
// host's loaded rosters and never the tables.
class FrmConfronto : public QDialog
{
    Q_OBJECT

public:
    explicit FrmConfronto(RosterHost &host, QWidget *parent = nullptr);
    ~FrmConfronto() override;

    // The same paths as the user's choices.
    void chooseTeam(int index);
    void setFilter(ComparisonFlag flag, bool shown); // ticks or clears the flag's box
    void sortOnColumn(int column);                   // from 1
    void showRow(int row);                           // a double-click on a row of the players list
    void exportCsv();

    const ComparisonList &players() const;
    const ComparisonList &retired() const;

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    QTreeView *buildList(const char *name, ComparisonListModel *rows);
    void fill();
    void showSortIndicator();
    void placeLists();

    RosterHost &m_host;
    // The host's, which does not change while the window is open: it writes nothing.
    const RosterModel &m_model;
    RosterComparison m_comparison;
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
