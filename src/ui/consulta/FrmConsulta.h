#pragma once

#include "core/roster/RatingsTable.h"
#include "core/roster/RosterModel.h"
#include "ui/common/RosterHost.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class ExportFolderBox;
class QLineEdit;
class QTreeView;
class RatingsListModel;

// The ratings browser: the new roster's players of one team, of the league or of the
// league with the free agents, filtered by position and sorted by any column, and
// their CSV export. It reads the loaded roster and never the tables; it keeps
// nothing but the export folder, which it reads when it opens and writes when it
// closes.
class FrmConsulta : public QDialog
{
    Q_OBJECT

public:
    // Reads the host's rosters, which must not change while the window is open.
    explicit FrmConsulta(const RosterHost &host, QWidget *parent = nullptr);
    ~FrmConsulta() override;

    // Whether the ten position boxes let a player with these positions through.
    bool PassesPositionFilter(qint16 position, qint16 position2) const;
    // Rebuilds the list for the selected team entry (the league when none is): the
    // players of each of its team rows in turn, with one sort at the end.
    void ChooseTeamScope();
    // A click on the header of column (from 1).
    void SortOnColumn(int column);
    // "Crea file CSV".
    void ExportListCsv();

    // The same path as the user's choice in the team list.
    void chooseTeam(int index);

    const RatingsList &list() const;

protected:
    // Every way of closing passes here: "Esci", the close box and Esc.
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void buildList();
    void showSortIndicator();
    void placeControls();

    const RosterModel &m_model;
    QString m_programDir;
    std::vector<TeamScopeEntry> m_entries;
    PositionFilter m_filter;
    RatingsListModel *m_rows = nullptr;

    QComboBox *m_cbTeam = nullptr;
    std::unique_ptr<ExportFolderBox> m_export;
    QLineEdit *m_cCerca = nullptr;
    QTreeView *m_lvVSSTeams = nullptr;
};
