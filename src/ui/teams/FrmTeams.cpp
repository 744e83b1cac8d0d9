#include "ui/teams/FrmTeams.h"

#include "core/roster/CodeTables.h"
#include "core/roster/PlayerIdentity.h"
#include "core/roster/TextValues.h"
#include "core/settings/SettingsKeys.h"
#include "core/statements/RosterImport.h"
#include "core/statements/TeamUpdate.h"
#include "core/write/RosterWrite.h"
#include "ui/anteprima/WritePreviews.h"
#include "ui/common/Controls.h"
#include "ui/common/DropDownList.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QToolTip>

namespace {

// A cell of the list. Cells sort as text, never as numbers ("100" before "99"),
// without regard to letter case.
class ListItem : public QTableWidgetItem
{
public:
    ListItem()
        : QTableWidgetItem(UserType)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    QTableWidgetItem *clone() const override { return new ListItem(*this); }

    bool operator<(const QTableWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

// The sort key of a roster position: the code with a blank before it when it is not
// negative, cut to its last two characters, so that " 9" sorts before "10".
QString orderPosKey(qint16 rosterPos)
{
    const QString text =
        (rosterPos >= 0 ? QStringLiteral(" ") : QString()) + QString::number(rosterPos);
    return text.right(2);
}

// Playable is "-1", the entry of the "Enable" editor, however the table stores true
// (the engine reads a logical true, and the saves write 1, as 1).
QString enableText(qint16 isPlayable)
{
    if (isPlayable == 1 || isPlayable == -1)
        return QStringLiteral("-1");
    return QString::number(isPlayable);
}

struct ListColumn
{
    const char *header; // the source text, shown translated
    int width;          // twips
    Qt::Alignment alignment;
    QString (*text)(const PlayerRecord &player, const TeamTable &teams);
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;

const std::array<ListColumn, FrmTeams::ColumnCount> ListColumns = {{
    {QT_TRANSLATE_NOOP("FrmTeams", "Order Pos"), 0, Left,
     [](const PlayerRecord &p, const TeamTable &) { return orderPosKey(p.RosterPos); }},
    {"Id", 0, Left,
     [](const PlayerRecord &p, const TeamTable &) { return QString::number(p.PlayerId); }},
    {"FName", 1000, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return trimBlanks(p.FName); }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Name"), 1000, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return trimBlanks(p.Name); }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Overall"), 700, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return QString::number(p.OverAllRtg); }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Height"), 700, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return p.Height; }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Weight"), 700, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return QString::number(p.Weight); }},
    {"Pos", 500, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return AssegnaPos(p.Position); }},
    {"Pos2", 600, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return AssegnaPos(p.Position2); }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Roster Pos"), 1500, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return AssegnaRoosterPos(p.RosterPos); }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Teams"), 1980, Centre,
     [](const PlayerRecord &p, const TeamTable &t) { return AssegnaTeam(p.Team, t); }},
    {QT_TRANSLATE_NOOP("FrmTeams", "Enable"), 700, Centre,
     [](const PlayerRecord &p, const TeamTable &) { return enableText(p.IsPlayable); }},
}};

// Layout of the Ratings frame, in twips.
constexpr int BoxWidth = 2115;
constexpr int BoxHeight = 330;
constexpr int BoxTop = 105;
constexpr int BoxStep = 315;
struct BoxColumn
{
    int firstBox;
    int left;
};
constexpr std::array<BoxColumn, 3> BoxColumns = {{{0, 525}, {19, 3780}, {36, 7035}}};

constexpr const char *TradeCaption = QT_TRANSLATE_NOOP("FrmTeams", "Copia da Vecchio Roster Trade");
constexpr const char *TradeAndRatingsCaption =
    QT_TRANSLATE_NOOP("FrmTeams", "Copia da Vecchio Roster Trade + Ratings");

QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

using controls::comboBox;
using controls::dialogButton;
using controls::label;

FrmTeams::FrmTeams(RosterHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FrmTeams"));
    setWindowTitle(tr("Editor Teams"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(10245, 7215));
    const int menuHeight = buildMenu();
    auto *client = new QWidget(this);
    client->setGeometry(0, menuHeight, width(), height() - menuHeight);
    buildTeamFrame(client);
    buildRatingsFrame(client);

    loadRatingBoxes();
    // Each entry carries its code, which a commit writes into the cell with the label.
    const QStringList rosterPositions = rosterPositionListItems();
    for (int code = 0; code < rosterPositions.size(); ++code)
        m_editors[0]->addItem(rosterPositions[code],
                              QVariant::fromValue(static_cast<qint16>(code)));
    m_list->setRowCount(0);
    fillTeamLists();
    m_editors[2]->addItems({QStringLiteral("-1"), QStringLiteral("0")});
    CurrentCell = ListViewCell();
    SetFullRowSelect(*m_list);
    SetGridLines(*m_list);
    addColumns();
    centreOnScreen(this);
}

FrmTeams::~FrmTeams() = default;

int FrmTeams::buildMenu()
{
    auto *bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    m_importMenu = bar->addMenu(tr("Importazioni"));
    m_importMenu->setObjectName(QStringLiteral("M_Importazioni"));
    m_importMenu->menuAction()->setObjectName(QStringLiteral("M_Importazioni"));
    QAction *trade = menuItem(m_importMenu, "M_Vecchio_Trade", tr(TradeCaption));
    m_importMenu->addSeparator()->setObjectName(QStringLiteral("M_Separetor"));
    QAction *ratings = menuItem(m_importMenu, "M_Ratings", tr("Settaggio Importazione Ratings"));
    QAction *tradeAndRatings =
        menuItem(m_importMenu, "M_Vecchio_Ratings", tr(TradeAndRatingsCaption));
    connect(trade, &QAction::triggered, this, [this] { ImportFromOldRoster(false); });
    connect(ratings, &QAction::triggered, this, &FrmTeams::showRatings);
    connect(tradeAndRatings, &QAction::triggered, this, [this] { ImportFromOldRoster(true); });
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    return bar->height();
}

void FrmTeams::buildTeamFrame(QWidget *client)
{
    m_teamFrame = new QFrame(client);
    m_teamFrame->setObjectName(QStringLiteral("Team"));
    m_teamFrame->setFrameShape(QFrame::NoFrame);
    m_teamFrame->setGeometry(twipsRect(210, 105, 9990, 6210));

    label(m_teamFrame, "Label1", tr("Team"), twipsRect(105, 105, 600, 315),
          Qt::AlignRight | Qt::AlignVCenter);
    m_cbTeam = comboBox(m_teamFrame, QStringLiteral("cbTeam_0"), twipsRect(810, 105, 3300, 315));
    // activated comes with every choice of the user, also of the team already shown.
    connect(m_cbTeam, &QComboBox::activated, this, [this] { FillTeamList(0); });
    m_cbNumTeam =
        comboBox(m_teamFrame, QStringLiteral("cbNumTeam"), twipsRect(4200, 105, 1000, 315));
    m_cbNumTeam->hide();

    m_list = new QTableWidget(m_teamFrame);
    m_list->setObjectName(QStringLiteral("lvVSSTeams"));
    m_list->setGeometry(twipsRect(105, 525, 9630, 4470));
    m_list->setItemPrototype(new ListItem);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(false);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrmTeams::sortByColumn);
    // An editor follows its cell when the list scrolls under it, and closes when the
    // cell leaves the view.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FrmTeams::placeOpenEditor);
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FrmTeams::placeOpenEditor);

    const QColor tooltip = QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase);
    for (int i = 0; i < Editors; ++i) {
        auto *editor = new DropDownList(m_teamFrame);
        editor->setObjectName(QStringLiteral("cbListViewEditTeams_%1").arg(i));
        controls::setBackground(editor, tooltip);
        editor->hide();
        editor->installEventFilter(this);
        m_editors[static_cast<std::size_t>(i)] = editor;
    }
    // Compact rows, as a report list has them: a team of fifteen fits without
    // scrolling, and an editor laid over a cell takes the cell's height.
    m_list->verticalHeader()->setMinimumSectionSize(0);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);

    // Enter in the list or an editor must never press "Salva Team".
    QPushButton *pEsegui =
        dialogButton(m_teamFrame, "pEsegui", tr("Salva Team"), twipsRect(2940, 5205, 1800, 540));
    QPushButton *pEsci =
        dialogButton(m_teamFrame, "pEsci", tr("Esci"), twipsRect(5040, 5205, 1800, 540));
    connect(pEsegui, &QPushButton::clicked, this, &FrmTeams::saveTeam);
    connect(pEsci, &QPushButton::clicked, this, &QWidget::close);
}

void FrmTeams::buildRatingsFrame(QWidget *client)
{
    m_ratingsFrame = new QFrame(client);
    m_ratingsFrame->setObjectName(QStringLiteral("Ratings"));
    m_ratingsFrame->setFrameShape(QFrame::NoFrame);
    m_ratingsFrame->setGeometry(twipsRect(210, 105, 9990, 6210));
    for (std::size_t c = 0; c < BoxColumns.size(); ++c) {
        const int end = c + 1 < BoxColumns.size() ? BoxColumns[c + 1].firstBox
                                                  : static_cast<int>(RatingBoxes.size());
        for (int j = BoxColumns[c].firstBox; j < end; ++j) {
            const auto box = static_cast<std::size_t>(j);
            auto *check = new QCheckBox(ratingBoxCaption(RatingBoxes[box]), m_ratingsFrame);
            check->setObjectName(QStringLiteral("chkRatings_%1").arg(j));
            // The caption stands to the left of the box.
            check->setLayoutDirection(Qt::RightToLeft);
            check->setGeometry(twipsRect(BoxColumns[c].left,
                                         BoxTop + BoxStep * (j - BoxColumns[c].firstBox), BoxWidth,
                                         BoxHeight));
            // A grey box (stored 2) goes on to ticked and clear when clicked, never
            // back to grey.
            connect(check, &QCheckBox::clicked, check, [check] { check->setTristate(false); });
            m_boxes[box] = check;
        }
    }
    QPushButton *save = dialogButton(m_ratingsFrame, "pSalvaRatings", tr("Salva Ratings"),
                                     twipsRect(2940, 5565, 1800, 540));
    QPushButton *leave =
        dialogButton(m_ratingsFrame, "pEsciRatings", tr("Esci"), twipsRect(5040, 5565, 1800, 540));
    connect(save, &QPushButton::clicked, this, &FrmTeams::saveRatings);
    connect(leave, &QPushButton::clicked, this, &FrmTeams::leaveRatings);
    m_ratingsFrame->setEnabled(false);
    m_ratingsFrame->hide();
}

void FrmTeams::loadRatingBoxes()
{
    const QString ini = iniFilePath(m_host.programDir());
    QString text = readSetting(Settings::SetRating, ini);
    if (text.isEmpty()) {
        text = SetRatingDefault();
        writeSetting(Settings::SetRating, text, ini);
    }
    const RatingBoxValues values = parseSetRating(text);
    for (std::size_t j = 0; j < values.size(); ++j) {
        m_boxes[j]->setTristate(values[j] == 2);
        m_boxes[j]->setCheckState(values[j] == 0   ? Qt::Unchecked
                                  : values[j] == 2 ? Qt::PartiallyChecked
                                                   : Qt::Checked);
    }
}

void FrmTeams::fillTeamLists()
{
    for (const auto &row : m_host.model().Teams()) {
        const TeamEntry &team = row[0];
        if ((team.TEAMNAME + team.CITYNAME).isEmpty())
            continue;
        const QString label = teamLabel(team.CITYNAME, team.TEAMNAME);
        m_cbTeam->addItem(label);
        // The entry carries its team number: a cell keeps the team it was given even
        // where two teams share a label.
        m_editors[1]->addItem(label, QVariant::fromValue(team.TEAMNUM));
        m_cbNumTeam->addItem(QString::number(team.TEAMNUM));
    }
    m_cbTeam->setCurrentIndex(-1);
}

void FrmTeams::addColumns()
{
    m_list->setColumnCount(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) {
        const ListColumn &column = ListColumns[static_cast<std::size_t>(c)];
        auto *header = new QTableWidgetItem(tr(column.header));
        header->setTextAlignment(column.alignment);
        m_list->setHorizontalHeaderItem(c, header);
        m_list->setColumnWidth(c, twipsToPixels(column.width));
    }
}

void FrmTeams::chooseTeam(int index)
{
    m_cbTeam->setCurrentIndex(index);
    FillTeamList(0);
}

void FrmTeams::FillTeamList(int k)
{
    Q_UNUSED(k); // the window has one team chooser
    closeEditors();
    m_list->setUpdatesEnabled(false);
    m_list->setRowCount(0);
    const int item = m_cbTeam->currentIndex();
    if (item >= 0 && item < m_cbNumTeam->count()) {
        // Through the parallel number list: a loaded team without names, which the
        // lists skip, cannot shift the teams after it.
        const qint16 team = m_cbNumTeam->itemText(item).toShort();
        const PlayerArray &players = m_host.model().NewPlayers();
        const int count = loadedPlayerCount(players);
        int rows = 0;
        for (int i = 0; i < count; ++i)
            rows += players[static_cast<std::size_t>(i)].Team == team ? 1 : 0;
        m_list->setRowCount(rows);
        int row = 0;
        for (int i = 0; i < count; ++i) {
            const PlayerRecord &player = players[static_cast<std::size_t>(i)];
            if (player.Team == team)
                addPlayerRow(row++, player);
        }
    }
    m_sortOrder = Qt::AscendingOrder;
    m_list->sortItems(OrderPosColumn, Qt::AscendingOrder);
    m_list->setUpdatesEnabled(true);
}

void FrmTeams::addPlayerRow(int row, const PlayerRecord &player)
{
    const TeamTable &teams = m_host.model().Teams();
    for (int c = 0; c < ColumnCount; ++c) {
        const ListColumn &column = ListColumns[static_cast<std::size_t>(c)];
        QTableWidgetItem *cell = m_list->itemPrototype()->clone();
        cell->setText(column.text(player, teams));
        cell->setTextAlignment(column.alignment);
        // The stored numbers ride with the cells, so that a save writes back what the
        // user left alone even where the text cannot show it (a roster position
        // outside 0..14 shows an empty cell).
        if (c == TeamsColumn)
            cell->setData(Qt::UserRole, QVariant::fromValue(player.Team));
        else if (c == RosterPosColumn)
            cell->setData(Qt::UserRole, QVariant::fromValue(player.RosterPos));
        m_list->setItem(row, c, cell);
    }
}

void FrmTeams::sortByColumn(int column)
{
    // An editor stays over its cell while the rows move under it: write it first.
    commitOpenEditor();
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_list->sortItems(column, m_sortOrder);
    m_list->setFocus(Qt::MouseFocusReason);
}

bool FrmTeams::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            listMouseDown(mouse->button(), mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            listDblClick();
        }
        return false;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress)
        return listKeyPress(static_cast<QKeyEvent *>(event)->key());
    for (int i = 0; i < Editors; ++i) {
        if (watched != m_editors[static_cast<std::size_t>(i)])
            continue;
        if (event->type() == QEvent::KeyPress)
            return editorKeyPress(i, static_cast<QKeyEvent *>(event)->key());
        if (event->type() == QEvent::FocusOut)
            editorLostFocus(i, static_cast<QFocusEvent *>(event)->reason());
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmTeams::keyPressEvent(QKeyEvent *event)
{
    // Esc closes an editor, never the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmTeams::listMouseDown(Qt::MouseButton button, QPoint point)
{
    bool committed = false;
    for (QComboBox *editor : m_editors) {
        committed = committed || !editor->isHidden();
        CommitCellEditor(*m_list, CurrentCell, *editor);
    }
    // The editor had the focus; the click gives it to the list.
    if (committed)
        m_list->setFocus(Qt::MouseFocusReason);
    CurrentCell = HitTestCell(*m_list, point);
    if (button == Qt::RightButton && CurrentCell.row >= 0)
        m_list->selectRow(CurrentCell.row);
}

bool FrmTeams::listKeyPress(int key)
{
    if (key != Qt::Key_F2 && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The keyboard's current cell, as the mouse-down of a double-click makes it.
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid()) {
        CurrentCell = ListViewCell();
        CurrentCell.row = current.row();
        CurrentCell.column = current.column();
        EditCurrentCell();
    }
    // Enter stays in the list: it never presses a button of the window.
    return true;
}

void FrmTeams::listDblClick()
{
    if (CurrentCell.column >= RosterPosColumn && CurrentCell.column <= EnableColumn)
        EditCurrentCell();
}

void FrmTeams::EditCurrentCell()
{
    if (CurrentCell.column < RosterPosColumn || CurrentCell.column > EnableColumn)
        return;
    QComboBox &editor = *m_editors[static_cast<std::size_t>(CurrentCell.column - RosterPosColumn)];
    // Only a cell in view gets an editor; one that leaves the view closes it.
    if (CurrentCell.row >= 0 && CurrentCell.row < m_list->rowCount())
        m_list->scrollTo(m_list->model()->index(CurrentCell.row, CurrentCell.column));
    PlaceCellEditor(*m_list, CurrentCell, editor);
    OpenCellEditor(*m_list, CurrentCell, editor);
}

void FrmTeams::editCell(int row, int column)
{
    CurrentCell.row = row;
    CurrentCell.column = column;
    if (row >= 0 && row < m_list->rowCount())
        m_list->selectRow(row);
    EditCurrentCell();
}

bool FrmTeams::editorKeyPress(int editor, int key)
{
    QComboBox &e = *m_editors[static_cast<std::size_t>(editor)];
    switch (key) {
    case Qt::Key_Escape:
        e.hide();
        m_list->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitCellEditor(*m_list, CurrentCell, e);
        // The keyboard goes on from the cell the commit moved to.
        if (CurrentCell.row >= 0 && CurrentCell.row < m_list->rowCount())
            m_list->selectionModel()->setCurrentIndex(
                m_list->model()->index(CurrentCell.row, CurrentCell.column),
                QItemSelectionModel::NoUpdate);
        m_list->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

void FrmTeams::editorLostFocus(int editor, Qt::FocusReason reason)
{
    // Opening the editor's own list, a menu, or another window does not leave it.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::MenuBarFocusReason) {
        return;
    }
    QComboBox &e = *m_editors[static_cast<std::size_t>(editor)];
    const bool wasVisible = !e.isHidden();
    CommitCellEditor(*m_list, CurrentCell, e);
    if (!wasVisible)
        return;
    if (CurrentCell.row >= 0 && CurrentCell.row < m_list->rowCount())
        m_list->selectRow(CurrentCell.row);
    EditCurrentCell();
}

void FrmTeams::commitOpenEditor()
{
    for (QComboBox *editor : m_editors)
        CommitCellEditor(*m_list, CurrentCell, *editor);
}

void FrmTeams::closeEditors()
{
    for (QComboBox *editor : m_editors)
        editor->hide();
    CurrentCell = ListViewCell();
}

void FrmTeams::placeOpenEditor()
{
    for (QComboBox *editor : m_editors) {
        if (editor->isHidden())
            continue;
        const QModelIndex cell = m_list->model()->index(CurrentCell.row, CurrentCell.column);
        if (m_list->viewport()->rect().contains(m_list->visualRect(cell))) {
            PlaceCellEditor(*m_list, CurrentCell, *editor);
            continue;
        }
        // Out of view, a key would change a cell the user cannot see: close without
        // writing, as a refill does.
        editor->hide();
        m_list->setFocus(Qt::OtherFocusReason);
    }
}

bool FrmTeams::teamRowNumber(int row, qint16 &team) const
{
    const QTableWidgetItem *cell = m_list->item(row, TeamsColumn);
    if (!cell)
        return false;
    const QVariant number = cell->data(Qt::UserRole);
    if (number.isValid()) {
        team = number.value<qint16>();
        return true;
    }
    const int entry =
        m_editors[1]->findText(cell->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0)
        return false;
    team = m_cbNumTeam->itemText(entry).toShort();
    return true;
}

void FrmTeams::saveTeam()
{
    if (trimBlanks(m_cbTeam->currentText()).isEmpty())
        return;
    const std::optional<RosterHost::Settled> settled = m_host.settleEdits();
    if (!settled)
        return;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem *cell = m_list->item(row, column);
        return cell ? cell->text() : QString();
    };
    std::vector<QString> statements;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        TeamListRow cells;
        // A row whose team cannot be told is left as it is stored.
        if (!teamRowNumber(row, cells.team))
            continue;
        cells.playerId = text(row, IdColumn);
        cells.rosterPos = text(row, RosterPosColumn);
        if (const QTableWidgetItem *cell = m_list->item(row, RosterPosColumn)) {
            const QVariant code = cell->data(Qt::UserRole);
            if (code.isValid())
                cells.rosterCode = code.value<qint16>();
        }
        cells.enable = text(row, EnableColumn);
        statements.push_back(teamRowStatement(cells));
    }
    const QString folder = m_host.model().newRosterDir();
    const WriteResult written =
        writeStatements(*settled, statements, tr("Salva Team: %1").arg(m_cbTeam->currentText()));
    if (!written.ok()) {
        reportFailedWrite(*settled, written, RosterHost::Selections::Keep);
        return;
    }
    m_host.reloadAfterWrite(*settled, RosterHost::Selections::Keep);
    FillTeamList(0);
    showMessage(this, tr("Aggiornamento squadre completato") +
                          writtenFolderNote(folder, m_host.shownNewFolder()) +
                          writeNotices(written));
}

WriteResult FrmTeams::writeStatements(const RosterHost::Settled &settled,
                                      const std::vector<QString> &statements, const QString &label)
{
    WaitCursor wait;
    return m_host.writeNewRoster(settled, statements, label);
}

void FrmTeams::reportFailedWrite(const RosterHost::Settled &settled, const WriteResult &result,
                                 RosterHost::Selections selections)
{
    showMessage(this, writeFailureMessage(result) + writeNotices(result));
    // The rows written are on disk: what the host shows must follow them, or a later
    // save from its stale copy would write the old values back.
    if (result.written > 0)
        m_host.reloadAfterWrite(settled, selections);
}

void FrmTeams::ImportFromOldRoster(bool WithRatings)
{
    // The history names the import after the menu entry that started it.
    const QString label = tr(WithRatings ? TradeAndRatingsCaption : TradeCaption);
    // Said before any preview: a preview of no players would only say it later.
    if (m_host.model().newRosterDir().isEmpty()) {
        showMessage(this, tr("Nessun roster è caricato.\n\nNon è stato importato nulla."));
        return;
    }
    // Before the plan: what it changes is worked out on the roster as saved.
    const std::optional<RosterHost::Settled> settled = m_host.settleEdits();
    if (!settled)
        return;
    ImportRequest request;
    request.numIdMax = numericValue(m_host.numIdMax());
    request.withRatings = WithRatings;
    const RatingBoxValues values = ratingBoxValues();
    for (std::size_t j = 0; j < values.size(); ++j)
        request.ticked[j] = values[j] != 0;
    ImportPlan plan;
    {
        WaitCursor wait;
        plan = ImportStatements(m_host.model(), request);
    }
    if (!confirmImport(this, m_host.model(), request, plan))
        return;
    const QString folder = m_host.model().newRosterDir();
    const WriteResult written = writeStatements(*settled, plan.statements, label);
    if (!written.ok()) {
        // The window stays open with the list as it was.
        reportFailedWrite(*settled, written, RosterHost::Selections::Drop);
        return;
    }
    showMessage(this, tr("Aggiornamento squadre completato.") +
                          writtenFolderNote(folder, m_host.shownNewFolder()) +
                          writeNotices(written));
    if (plan.notFound > 0) {
        showMessage(this, tr("Ci sono %1 player messi nei FREE AGENTS con "
                             "bloccaggio ON perchè non trovati nel vecchio roster.")
                              .arg(plan.notFound));
    }
    close();
    m_host.reloadAfterWrite(*settled, RosterHost::Selections::Drop);
}

void FrmTeams::showRatings()
{
    // The editor would stay open, unseen, over a list the user no longer sees.
    commitOpenEditor();
    m_importMenu->menuAction()->setVisible(false);
    m_teamFrame->setEnabled(false);
    m_teamFrame->hide();
    m_ratingsFrame->setEnabled(true);
    m_ratingsFrame->show();
}

void FrmTeams::saveRatings()
{
    const QString ini = iniFilePath(m_host.programDir());
    if (!writeSetting(Settings::SetRating, formatSetRating(ratingBoxValues()), ini)) {
        showMessage(this, tr("Impossibile salvare le impostazioni in %1: la scelta "
                             "dei ratings non è stata salvata.")
                              .arg(QDir::toNativeSeparators(ini)));
    }
    leaveRatings();
}

void FrmTeams::leaveRatings()
{
    m_importMenu->menuAction()->setVisible(true);
    m_teamFrame->setEnabled(true);
    m_teamFrame->show();
    m_ratingsFrame->setEnabled(false);
    m_ratingsFrame->hide();
}

RatingBoxValues FrmTeams::ratingBoxValues() const
{
    RatingBoxValues values{};
    for (std::size_t j = 0; j < values.size(); ++j) {
        switch (m_boxes[j]->checkState()) {
        case Qt::Unchecked:
            values[j] = 0;
            break;
        case Qt::Checked:
            values[j] = 1;
            break;
        case Qt::PartiallyChecked:
            values[j] = 2;
            break;
        }
    }
    return values;
}
