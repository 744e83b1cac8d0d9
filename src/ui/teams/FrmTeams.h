#pragma once

#include "core/statements/RatingBoxes.h"
#include "ui/common/ListView32.h"
#include "ui/common/RosterHost.h"

#include <QDialog>

#include <array>

struct WriteResult;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;
class QTableWidget;

// The team editor: one team's players of the new roster, with roster position, team
// and playability changed in place and saved back; the import of trades (and chosen
// ratings) from the old roster, and the choice of those ratings. It reads the rosters
// of its host and has the host reload them after writing.
class FrmTeams : public QDialog
{
    Q_OBJECT

public:
    // The list's columns; 9, 10 and 11 are the editable ones.
    enum Column {
        OrderPosColumn = 0,
        IdColumn = 1,
        RosterPosColumn = 9,
        TeamsColumn = 10,
        EnableColumn = 11,
    };
    static constexpr int ColumnCount = 12;
    static constexpr int Editors = 3; // one per editable column, from column 9

    explicit FrmTeams(RosterHost &host, QWidget *parent = nullptr);
    ~FrmTeams() override;

    // Lists the players of the team chosen in the team chooser (k is its index, 0).
    // Any open editor closes without writing, and there is no current cell.
    void FillTeamList(int k);
    // The same path as the user's choice of a team.
    void chooseTeam(int index);
    // Opens the editor of the current cell's column, when it has one.
    void EditCurrentCell();
    // Makes a cell current and opens its editor, as a double-click on it does.
    void editCell(int row, int column);
    void ImportFromOldRoster(bool WithRatings);

    const ListViewCell &currentCell() const { return CurrentCell; }
    QTableWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Writes the statements into the loaded new roster.
    WriteResult writeStatements(const RosterHost::Settled &settled,
                                const std::vector<QString> &statements, const QString &label);
    // A failed write: says what is on disk and, where part of it was written, has the
    // host read the roster again; the list keeps what the user typed.
    void reportFailedWrite(const RosterHost::Settled &settled, const WriteResult &result,
                           RosterHost::Selections selections);
    int buildMenu(); // returns the menu bar's height
    void buildTeamFrame(QWidget *client);
    void buildRatingsFrame(QWidget *client);
    void loadRatingBoxes();
    void fillTeamLists();
    void addColumns();
    void addPlayerRow(int row, const PlayerRecord &player);

    void listMouseDown(Qt::MouseButton button, QPoint point);
    // F2 and Enter open the editor of the list's current cell.
    bool listKeyPress(int key);
    void listDblClick();
    bool editorKeyPress(int editor, int key);
    void editorLostFocus(int editor, Qt::FocusReason reason);
    void commitOpenEditor();
    void closeEditors();
    void placeOpenEditor();
    void sortByColumn(int column);

    void saveTeam();
    bool teamRowNumber(int row, qint16 &team) const;
    void showRatings();
    void saveRatings();
    void leaveRatings();
    RatingBoxValues ratingBoxValues() const;

    RosterHost &m_host;
    QMenu *m_importMenu = nullptr;
    QFrame *m_teamFrame = nullptr;
    QFrame *m_ratingsFrame = nullptr;
    QComboBox *m_cbTeam = nullptr;
    QComboBox *m_cbNumTeam = nullptr;
    QTableWidget *m_list = nullptr;
    std::array<QComboBox *, Editors> m_editors{};
    std::array<QCheckBox *, Settings::RatingImportBoxes> m_boxes{};
    ListViewCell CurrentCell;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
