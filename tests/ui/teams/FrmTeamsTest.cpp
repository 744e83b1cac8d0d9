#include "ui/teams/FrmTeams.h"
#include "core/rosterdb/RosterDb.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/MessageBoxes.h"

#include "Captions.h"
#include "FakeHost.h"
#include "League.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

struct Fields
{
    int team;
    int rosterPos = 0;
    int playable = 1;
    int overall = 70;
    int speed = 60;
};

FixturePlayer player(int id, const char *name, const char *fName, Fields f)
{
    FixturePlayer p;
    p.playerId = id;
    p.name = QString::fromUtf8(name);
    p.fName = QString::fromUtf8(fName);
    p.set = {{QStringLiteral("Team"), DbValue::number(f.team)},
             {QStringLiteral("RosterPos"), DbValue::number(f.rosterPos)},
             {QStringLiteral("IsPlayable"), DbValue::number(f.playable)},
             {QStringLiteral("OverAllRtg"), DbValue::number(f.overall)},
             {QStringLiteral("Position"), DbValue::number(0)},
             {QStringLiteral("Position2"), DbValue::number(1)},
             {QStringLiteral("Speed"), DbValue::number(f.speed)}};
    p.height = DbValue::number(79);
    p.weight = DbValue::number(210);
    return p;
}

// The teams as the chooser lists them: "Borgo Aquile", "Lupi", "Monte Orsi", "Free
// Agents"; the loaded row without names (team 2) is not listed.
std::vector<FixtureTeam> teams()
{
    return {{DbValue::number(0), QStringLiteral("Aquile"), QStringLiteral("Borgo")},
            {DbValue::number(1), QStringLiteral("Lupi"), QStringLiteral("Lupi")},
            {DbValue::number(2), QStringLiteral(""), QStringLiteral("")},
            {DbValue::number(3), QStringLiteral("Orsi"), QStringLiteral("Monte")},
            {DbValue::number(50), QStringLiteral("Free Agents"), QStringLiteral("Free Agents")}};
}

FixtureRoster roster(std::vector<FixturePlayer> players)
{
    FixtureRoster r;
    r.players = std::move(players);
    r.teams = teams();
    return r;
}

// Team 0 in table order; the list shows it as Blu, Neri, Rossi, Verdi.
std::vector<FixturePlayer> newPlayers()
{
    return {
        player(10, "Rossi", "Ugo", {0, 10, 1, 100}),
        player(11, "Neri", "Al", {0, 9, 0, 99}),
        player(12, "Blu", "Ivo", {0, 0, -1, 75}),
        player(13, "Verdi", "Gino", {0, 15, 1, 60}), // a roster position without label
        player(20, "Gialli", "Leo", {1, 0}),
        player(30, "Mori", "Teo", {3, 4}),
        player(40, "Soli", "Zeno", {50, 14, 0}),
    };
}

// A click on the box itself, which stands right of its caption.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
}

void activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A league loaded by a host, with the team editor open and active.
struct Editor
{
    explicit Editor(const FixtureRoster &newRoster = roster(newPlayers()),
                    const FixtureRoster &oldRoster = roster(newPlayers()))
        : league(newRoster, oldRoster)
        , host(league)
        , window(host)
    {
        activate(window);
        list = window.list();
    }

    template <class T> T *find(const QString &name) const
    {
        T *child = window.findChild<T *>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    QComboBox *combo(const QString &name) const { return find<QComboBox>(name); }
    QComboBox *editor(int i) const
    {
        return combo(QStringLiteral("cbListViewEditTeams_%1").arg(i));
    }
    QAction *action(const char *name) const { return find<QAction>(QLatin1String(name)); }

    void pickTeam(int index) const { pick(combo(QStringLiteral("cbTeam_0")), index); }

    QString text(int row, int column) const { return list->item(row, column)->text(); }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << text(row, column);
        return texts;
    }
    QPoint centre(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }
    void doubleClick(int row, int column) const { doubleClickAt(centre(row, column)); }
    // As the window system delivers a double click: the second press comes with it.
    void doubleClickAt(QPoint at) const
    {
        QWidget *viewport = list->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    void clickHeader(int column) const
    {
        QHeaderView *header = list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    int openEditors() const
    {
        int open = 0;
        for (int i = 0; i < 3; ++i)
            open += editor(i)->isVisible() ? 1 : 0;
        return open;
    }
    int selectedRow() const
    {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    }
    const PlayerRecord &stored(int id) const
    {
        for (const PlayerRecord &p : host.model().NewPlayers()) {
            if (p.InUse && p.PlayerId == id)
                return p;
        }
        static const PlayerRecord none;
        ADD_FAILURE() << "no player " << id;
        return none;
    }
    void click(const char *button) const
    {
        QTest::mouseClick(find<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    }

    League league;
    FakeHost host;
    FrmTeams window;
    QTableWidget *list = nullptr;
};

TEST(FrmTeams, OpensWithItsFramesMenuAndEmptyList)
{
    Editor e;
    EXPECT_EQ(e.window.objectName(), QStringLiteral("FrmTeams"));
    EXPECT_EQ(e.window.windowTitle(), QStringLiteral("Editor Teams"));
    EXPECT_EQ(e.window.size(), QSize(683, 481));
    EXPECT_EQ(e.window.minimumSize(), e.window.maximumSize());
    EXPECT_TRUE(e.find<QFrame>(QStringLiteral("Team"))->isVisible());
    QFrame *ratings = e.find<QFrame>(QStringLiteral("Ratings"));
    EXPECT_FALSE(ratings->isVisible());
    EXPECT_FALSE(ratings->isEnabled());

    QMenu *menu = e.find<QMenu>(QStringLiteral("M_Importazioni"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), QStringLiteral("Importazioni"));
    QStringList items;
    for (QAction *a : menu->actions())
        items << a->objectName() + QLatin1Char('=') +
                     (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(
        items,
        (QStringList{QStringLiteral("M_Vecchio_Trade=Copia da Vecchio Roster Trade"),
                     QStringLiteral("M_Separetor=-"),
                     QStringLiteral("M_Ratings=Settaggio Importazione Ratings"),
                     QStringLiteral("M_Vecchio_Ratings=Copia da Vecchio Roster Trade + Ratings")}));

    EXPECT_EQ(e.list->rowCount(), 0);
    EXPECT_EQ(e.window.currentCell().row, -1);
    EXPECT_TRUE(e.list->showGrid());
    EXPECT_EQ(e.list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(e.openEditors(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.editor(i)->palette().color(QPalette::Button),
                  QToolTip::palette().color(QPalette::Inactive, QPalette::ToolTipBase));
    }
    EXPECT_FALSE(e.combo(QStringLiteral("cbNumTeam"))->isVisible());
    EXPECT_EQ(e.find<QPushButton>(QStringLiteral("pEsegui"))->text(), QStringLiteral("Salva Team"));
    EXPECT_EQ(e.find<QPushButton>(QStringLiteral("pEsci"))->text(), QStringLiteral("Esci"));
}

TEST(FrmTeams, ColumnsHaveTheirHeadersWidthsAndAlignments)
{
    Editor e;
    struct Column
    {
        const char *header;
        int width;
        bool centred;
    };
    const Column columns[] = {
        {"Order Pos", 0, false},   {"Id", 0, false},      {"FName", 67, true},
        {"Name", 67, true},        {"Overall", 47, true}, {"Height", 47, true},
        {"Weight", 47, true},      {"Pos", 33, true},     {"Pos2", 40, true},
        {"Roster Pos", 100, true}, {"Teams", 132, true},  {"Enable", 47, true}};
    ASSERT_EQ(e.list->columnCount(), 12);
    for (int c = 0; c < 12; ++c) {
        const QTableWidgetItem *header = e.list->horizontalHeaderItem(c);
        EXPECT_EQ(header->text(), QLatin1String(columns[c].header));
        EXPECT_EQ(e.list->columnWidth(c), columns[c].width) << columns[c].header;
        EXPECT_EQ(bool(header->textAlignment() & Qt::AlignHCenter), columns[c].centred)
            << columns[c].header;
    }
}

TEST(FrmTeams, TheTeamListsRunInParallelAndSkipUnnamedTeams)
{
    Editor e;
    const QStringList labels = {QStringLiteral("Borgo Aquile"), QStringLiteral("Lupi"),
                                QStringLiteral("Monte Orsi"), QStringLiteral("Free Agents")};
    QComboBox *chooser = e.combo(QStringLiteral("cbTeam_0"));
    QComboBox *numbers = e.combo(QStringLiteral("cbNumTeam"));
    QStringList chosen;
    QStringList edited;
    QStringList teamNumbers;
    for (int i = 0; i < chooser->count(); ++i) {
        chosen << chooser->itemText(i);
        edited << e.editor(1)->itemText(i);
        teamNumbers << numbers->itemText(i);
    }
    EXPECT_EQ(chosen, labels);
    EXPECT_EQ(edited, labels);
    EXPECT_EQ(teamNumbers, (QStringList{QStringLiteral("0"), QStringLiteral("1"),
                                        QStringLiteral("3"), QStringLiteral("50")}));
    EXPECT_EQ(chooser->currentIndex(), -1);
    ASSERT_EQ(e.editor(0)->count(), 15);
    EXPECT_EQ(e.editor(0)->itemText(0), QStringLiteral("Starting C"));
    EXPECT_EQ(e.editor(0)->itemText(14), QStringLiteral("Injured 3"));
    EXPECT_EQ(e.editor(2)->count(), 2);
    EXPECT_EQ(e.editor(2)->itemText(0), QStringLiteral("-1"));
    EXPECT_EQ(e.editor(2)->itemText(1), QStringLiteral("0"));

    // The third entry is team 3, not the unnamed team 2 at the third row of teams.dbf.
    e.pickTeam(2);
    EXPECT_EQ(e.column(3), QStringList{QStringLiteral("Mori")});
}

TEST(FrmTeams, ATeamIsListedInRosterPositionOrder)
{
    Editor e;
    e.pickTeam(0);
    ASSERT_EQ(e.list->rowCount(), 4);
    // " 9" sorts before "10"; the code without label sorts last.
    EXPECT_EQ(e.column(0), (QStringList{QStringLiteral(" 0"), QStringLiteral(" 9"),
                                        QStringLiteral("10"), QStringLiteral("15")}));
    QStringList rossi;
    for (int c = 0; c < 12; ++c)
        rossi << e.text(2, c);
    EXPECT_EQ(rossi,
              (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("Ugo"),
                           QStringLiteral("Rossi"), QStringLiteral("100"),
                           QStringLiteral("6' 07\""), QStringLiteral("210"), QStringLiteral("C"),
                           QStringLiteral("PF"), QStringLiteral("Bench 6"),
                           QStringLiteral("Borgo Aquile"), QStringLiteral("-1")}));
    // Playable as the table stores it, -1 or 1, shows as -1.
    EXPECT_EQ(e.column(11), (QStringList{QStringLiteral("-1"), QStringLiteral("0"),
                                         QStringLiteral("-1"), QStringLiteral("-1")}));
    EXPECT_EQ(e.text(3, 9), QString());

    // A team without players gives an empty list.
    FixtureRoster lonely = roster(newPlayers());
    lonely.teams.push_back({DbValue::number(7), QStringLiteral("Vuoti"), QStringLiteral("Vuoti")});
    Editor empty(lonely);
    empty.pickTeam(4);
    EXPECT_EQ(empty.list->rowCount(), 0);
}

TEST(FrmTeams, HeaderClicksSortByTextWithOneDirectionForTheList)
{
    Editor e;
    e.pickTeam(0);
    // The first click after a fill sorts descending, whichever column.
    e.clickHeader(4);
    EXPECT_EQ(e.column(4), (QStringList{QStringLiteral("99"), QStringLiteral("75"),
                                        QStringLiteral("60"), QStringLiteral("100")}));
    e.clickHeader(4);
    EXPECT_EQ(e.column(4), (QStringList{QStringLiteral("100"), QStringLiteral("60"),
                                        QStringLiteral("75"), QStringLiteral("99")}));
    // The direction belongs to the list: the next column sorts descending.
    e.clickHeader(3);
    EXPECT_EQ(e.column(3), (QStringList{QStringLiteral("Verdi"), QStringLiteral("Rossi"),
                                        QStringLiteral("Neri"), QStringLiteral("Blu")}));
    // A new fill starts ascending again.
    e.pickTeam(1);
    e.pickTeam(0);
    e.clickHeader(4);
    EXPECT_EQ(e.column(4).first(), QStringLiteral("99"));
}

TEST(FrmTeams, EnterWritesTheChosenEntryAndClosesTheEditor)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(0, 9);
    QComboBox *editor = e.editor(0);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->currentText(), QStringLiteral("Starting C"));
    const QRect cell = e.list->visualRect(e.list->model()->index(0, 9));
    EXPECT_EQ(
        editor->geometry(),
        QRect(e.list->viewport()->mapTo(editor->parentWidget(), cell.topLeft()), cell.size()));
    EXPECT_TRUE(editor->hasFocus());
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(e.text(0, 9), QStringLiteral("Bench 2"));
    EXPECT_EQ(e.openEditors(), 0);
    EXPECT_EQ(e.window.currentCell().row, 0);
    EXPECT_EQ(e.window.currentCell().column, 10);
    // The rosters in memory do not change before the save.
    EXPECT_EQ(e.stored(12).RosterPos, 0);
}

TEST(FrmTeams, EscLeavesTheCellAsItWas)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(1, 11);
    QComboBox *editor = e.editor(2);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->currentText(), QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(e.text(1, 11), QStringLiteral("0"));
    EXPECT_EQ(e.openEditors(), 0);
    EXPECT_TRUE(e.window.isVisible());
    EXPECT_EQ(e.window.currentCell().column, 11);
}

TEST(FrmTeams, LeavingAnEditorChainsAlongTheRow)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(1, 9);
    QTest::keyClick(e.editor(0), Qt::Key_Down);
    QTest::keyClick(e.editor(0), Qt::Key_Tab);
    EXPECT_EQ(e.text(1, 9), QStringLiteral("Bench 6"));
    ASSERT_TRUE(e.editor(1)->isVisible());
    EXPECT_TRUE(e.editor(1)->hasFocus());
    EXPECT_EQ(e.editor(1)->currentText(), QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(e.selectedRow(), 1);

    QTest::keyClick(e.editor(1), Qt::Key_Down);
    QTest::keyClick(e.editor(1), Qt::Key_Tab);
    EXPECT_EQ(e.text(1, 10), QStringLiteral("Lupi"));
    ASSERT_TRUE(e.editor(2)->isVisible());
    EXPECT_EQ(e.openEditors(), 1);

    QTest::keyClick(e.editor(2), Qt::Key_Up);
    QTest::keyClick(e.editor(2), Qt::Key_Tab);
    EXPECT_EQ(e.text(1, 11), QStringLiteral("-1"));
    // After "Enable" the next row is selected and nothing opens.
    EXPECT_EQ(e.openEditors(), 0);
    EXPECT_EQ(e.selectedRow(), 2);
    EXPECT_EQ(e.window.currentCell().row, 2);
    EXPECT_EQ(e.window.currentCell().column, 0);
}

TEST(FrmTeams, LeavingTheLastEnableWrapsToTheFirstRow)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(3, 11);
    ASSERT_TRUE(e.editor(2)->isVisible());
    QTest::keyClick(e.editor(2), Qt::Key_Tab);
    EXPECT_EQ(e.openEditors(), 0);
    EXPECT_EQ(e.selectedRow(), 0);
    EXPECT_EQ(e.window.currentCell().row, 0);
}

TEST(FrmTeams, ClickingAnotherCellWritesTheEditorAndMakesThatCellCurrent)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(0, 9);
    QTest::keyClick(e.editor(0), Qt::Key_Down);
    QTest::mouseClick(e.list->viewport(), Qt::LeftButton, {}, e.centre(2, 4));
    EXPECT_EQ(e.text(0, 9), QStringLiteral("Starting PF"));
    EXPECT_EQ(e.openEditors(), 0);
    EXPECT_EQ(e.window.currentCell().row, 2);
    EXPECT_EQ(e.window.currentCell().column, 4);
    EXPECT_EQ(e.selectedRow(), 2);
    EXPECT_TRUE(e.list->hasFocus());
    // The team cell that the chain passed over keeps its team.
    EXPECT_EQ(e.text(0, 10), QStringLiteral("Borgo Aquile"));
}

TEST(FrmTeams, OnlyTheThreeEditableColumnsOpenAnEditor)
{
    Editor e;
    e.pickTeam(0);
    for (int column : {2, 3, 4, 5, 6, 7, 8}) {
        e.doubleClick(1, column);
        EXPECT_EQ(e.openEditors(), 0) << column;
    }
    e.doubleClick(1, 10);
    EXPECT_TRUE(e.editor(1)->isVisible());
}

TEST(FrmTeams, RightClickSelectsARowAndBelowTheRowsNoCell)
{
    Editor e;
    e.pickTeam(0);
    QTest::mouseClick(e.list->viewport(), Qt::RightButton, {}, e.centre(2, 5));
    EXPECT_EQ(e.selectedRow(), 2);
    EXPECT_EQ(e.window.currentCell().row, 2);

    const QRect last = e.list->visualRect(e.list->model()->index(3, 9));
    const QPoint below(last.center().x(), last.bottom() + 20);
    ASSERT_TRUE(e.list->viewport()->rect().contains(below));
    QTest::mouseClick(e.list->viewport(), Qt::RightButton, {}, below);
    EXPECT_EQ(e.window.currentCell().row, -1);
    e.doubleClickAt(below);
    EXPECT_EQ(e.openEditors(), 0);
}

TEST(FrmTeams, AnEmptyRosterPositionOpensAsInjured3)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(3, 9);
    EXPECT_EQ(e.editor(0)->currentText(), QStringLiteral("Injured 3"));
    QTest::keyClick(e.editor(0), Qt::Key_Enter);
    EXPECT_EQ(e.text(3, 9), QStringLiteral("Injured 3"));
}

TEST(FrmTeams, ChoosingATeamDropsTheOpenEditorAndTheCurrentCell)
{
    Editor e;
    e.pickTeam(0);
    e.doubleClick(0, 9);
    QTest::keyClick(e.editor(0), Qt::Key_Down);
    e.pickTeam(1);
    EXPECT_EQ(e.openEditors(), 0);
    EXPECT_EQ(e.window.currentCell().row, -1);
    ASSERT_EQ(e.list->rowCount(), 1);
    EXPECT_EQ(e.text(0, 9), QStringLiteral("Starting C"));
    // Back to the first team: the edit was dropped.
    e.pickTeam(0);
    EXPECT_EQ(e.text(0, 9), QStringLiteral("Starting C"));
}

TEST(FrmTeams, SaveWritesEveryRowAndShowsWhatIsStored)
{
    Editor e;
    MessageCatcher catcher;
    e.pickTeam(0);
    e.doubleClick(0, 9); // Blu: Starting C -> Bench 2
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(e.editor(0), Qt::Key_Down);
    QTest::keyClick(e.editor(0), Qt::Key_Return);
    e.doubleClick(1, 10); // Neri: to Lupi
    QTest::keyClick(e.editor(1), Qt::Key_Down);
    QTest::keyClick(e.editor(1), Qt::Key_Return);
    e.click("pEsegui");

    EXPECT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento squadre completato")});
    EXPECT_EQ(e.stored(12).RosterPos, 6);
    EXPECT_EQ(e.stored(12).IsPlayable, 1); // "-1" is stored as 1
    EXPECT_EQ(e.stored(11).Team, 1);
    EXPECT_EQ(e.stored(11).RosterPos, 9);
    EXPECT_EQ(e.stored(11).IsPlayable, 0);
    EXPECT_EQ(e.stored(13).RosterPos, 15); // no label, left alone: kept
    EXPECT_EQ(e.stored(10).RosterPos, 10);
    EXPECT_EQ(e.stored(20).RosterPos, 0);
    // The list is filled again for the same team: Neri has left it.
    EXPECT_EQ(e.column(3), (QStringList{QStringLiteral("Blu"), QStringLiteral("Rossi"),
                                        QStringLiteral("Verdi")}));
    EXPECT_EQ(e.column(11),
              (QStringList{QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")}));
    EXPECT_EQ(e.combo(QStringLiteral("cbTeam_0"))->currentIndex(), 0);
    EXPECT_TRUE(e.window.isVisible());
    // The host reloaded keeping its selections.
    EXPECT_EQ(e.host.reloads, std::vector<RosterHost::Selections>{RosterHost::Selections::Keep});

    // Neri is listed under his new team.
    e.pickTeam(1);
    EXPECT_EQ(e.column(3), (QStringList{QStringLiteral("Gialli"), QStringLiteral("Neri")}));
}

TEST(FrmTeams, SaveKeepsARosterPositionWithoutLabelThatWasLeftAlone)
{
    Editor e(roster({player(60, "Uno", "A", {0, 20}), player(61, "Due", "B", {0, 20}),
                     player(62, "Tre", "C", {0, 20}), player(63, "Quattro", "D", {0, 3})}),
             roster(newPlayers()));
    MessageCatcher catcher;
    e.pickTeam(0);
    const auto rowOf = [&e](const char *id) {
        return static_cast<int>(e.column(FrmTeams::IdColumn).indexOf(QLatin1String(id)));
    };
    ASSERT_EQ(e.text(rowOf("60"), FrmTeams::RosterPosColumn), QString());
    // Due: from the empty cell (opened at "Injured 3") up to "Bench 1".
    e.doubleClick(rowOf("61"), FrmTeams::RosterPosColumn);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(e.editor(0), Qt::Key_Up);
    QTest::keyClick(e.editor(0), Qt::Key_Return);
    ASSERT_EQ(e.text(rowOf("61"), FrmTeams::RosterPosColumn), QStringLiteral("Bench 1"));
    // Tre: "Injured 3" confirmed as offered is a choice too.
    e.doubleClick(rowOf("62"), FrmTeams::RosterPosColumn);
    QTest::keyClick(e.editor(0), Qt::Key_Return);
    e.click("pEsegui");

    EXPECT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento squadre completato")});
    EXPECT_EQ(e.stored(60).RosterPos, 20);
    EXPECT_EQ(e.stored(61).RosterPos, 5);
    EXPECT_EQ(e.stored(62).RosterPos, 14);
    EXPECT_EQ(e.stored(63).RosterPos, 3);
    // The refilled list still carries the kept code: a second save keeps it too.
    e.click("pEsegui");
    EXPECT_EQ(e.stored(60).RosterPos, 20);
}

TEST(FrmTeams, SaveWithoutATeamDoesNothing)
{
    Editor e;
    MessageCatcher catcher;
    const QByteArray before =
        TempDir::readFile(e.league.dir.file(QStringLiteral("nuovo/players.dbf")));
    e.click("pEsegui");
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_EQ(TempDir::readFile(e.league.dir.file(QStringLiteral("nuovo/players.dbf"))), before);
}

TEST(FrmTeams, AFailedSaveSaysWhatWasWrittenAndKeepsWhatWasTyped)
{
    Editor e;
    MessageCatcher catcher;
    e.pickTeam(0);
    e.doubleClick(0, 9); // Blu: Starting C -> Starting PF
    QTest::keyClick(e.editor(0), Qt::Key_Down);
    QTest::keyClick(e.editor(0), Qt::Key_Return);
    ASSERT_EQ(e.text(0, 9), QStringLiteral("Starting PF"));
    QFile::remove(e.league.dir.file(QStringLiteral("nuovo/players.dbf")));
    e.click("pEsegui");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(
        catcher.messages[0].contains(QStringLiteral("Comandi scritti prima dell'errore: 0 su 4")))
        << catcher.messages[0].toStdString();
    EXPECT_FALSE(catcher.messages[0].contains(QStringLiteral("completato")));
    // Nothing was written: no reload, and the list keeps the edit.
    EXPECT_TRUE(e.host.reloads.empty());
    EXPECT_EQ(e.list->rowCount(), 4);
    EXPECT_EQ(e.text(0, 9), QStringLiteral("Starting PF"));
}

TEST(FrmTeams, ASaveOnAReadOnlyTableSaysOnceThatNothingWasWritten)
{
    Editor e;
    MessageCatcher catcher;
    e.pickTeam(0);
    const QString table = e.league.newPlayers();
    const QByteArray before = TempDir::readFile(table);
    QFile::setPermissions(table, QFile::ReadOwner | QFile::ReadUser);
    e.click("pEsegui");
    QFile::setPermissions(table, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(catcher.messages.size(), 1u);
    const QString &message = catcher.messages[0];
    EXPECT_TRUE(message.contains(QStringLiteral("sola lettura"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromUtf8("Il roster non è stato modificato.")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Comandi"))) << message.toStdString();
    EXPECT_EQ(TempDir::readFile(table), before);
    EXPECT_TRUE(e.host.reloads.empty());
    EXPECT_EQ(e.list->rowCount(), 4);
}

TEST(FrmTeams, APartlyWrittenSaveHasTheHostReadTheRosterAgain)
{
    Editor e(roster({player(10, "Rossi", "Ugo", {0, 10}), player(11, "Neri", "Al", {0, 9})}));
    MessageCatcher catcher;
    e.pickTeam(0);
    ASSERT_EQ(e.column(3), (QStringList{QStringLiteral("Neri"), QStringLiteral("Rossi")}));
    e.doubleClick(0, 9); // Neri: Bench 5 -> Bench 4
    QTest::keyClick(e.editor(0), Qt::Key_Up);
    QTest::keyClick(e.editor(0), Qt::Key_Return);
    const QString typed = e.text(0, 9);
    // Rossi's row gives a statement the engine refuses, after Neri's was executed.
    e.list->item(1, FrmTeams::IdColumn)->setText(QStringLiteral("10 +"));
    e.click("pEsegui");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(
        catcher.messages[0].contains(QStringLiteral("Comandi scritti prima dell'errore: 1 su 2")))
        << catcher.messages[0].toStdString();
    // Neri's row is on disk, so the host reads the roster again; the list is not
    // filled again and keeps what was typed.
    EXPECT_EQ(e.host.reloads, std::vector<RosterHost::Selections>{RosterHost::Selections::Keep});
    EXPECT_EQ(e.stored(11).RosterPos, 8);
    EXPECT_EQ(e.stored(10).RosterPos, 10);
    EXPECT_EQ(e.text(0, 9), typed);
    EXPECT_EQ(e.text(1, FrmTeams::IdColumn), QStringLiteral("10 +"));
}

TEST(FrmTeams, TeamsOfTheSameLabelKeepTheirPlayers)
{
    FixtureRoster r = roster({player(60, "Uno", "A", {5, 1}), player(61, "Due", "B", {6, 2})});
    r.teams.push_back({DbValue::number(5), QStringLiteral("Stelle"), QStringLiteral("Stelle")});
    r.teams.push_back({DbValue::number(6), QStringLiteral("Stelle"), QStringLiteral("Stelle")});
    Editor e(r, r);
    MessageCatcher catcher;
    e.pickTeam(5); // the second "Stelle", team 6
    ASSERT_EQ(e.column(3), QStringList{QStringLiteral("Due")});
    e.doubleClick(0, 10);
    EXPECT_EQ(e.editor(1)->currentIndex(), 5);
    QTest::keyClick(e.editor(1), Qt::Key_Return);
    e.click("pEsegui");
    EXPECT_EQ(e.stored(61).Team, 6);
    EXPECT_EQ(e.stored(61).RosterPos, 2);
}

TEST(FrmTeams, TheRatingsFrameStoresOrLeavesTheChoice)
{
    Editor e;
    EXPECT_EQ(readSetting(Settings::SetRating, e.league.ini()), SetRatingDefault());
    for (int j = 0; j < 55; ++j)
        EXPECT_TRUE(e.find<QCheckBox>(QStringLiteral("chkRatings_%1").arg(j))->isChecked()) << j;

    e.action("M_Ratings")->trigger();
    QFrame *ratings = e.find<QFrame>(QStringLiteral("Ratings"));
    QFrame *team = e.find<QFrame>(QStringLiteral("Team"));
    EXPECT_TRUE(ratings->isVisible());
    EXPECT_TRUE(ratings->isEnabled());
    EXPECT_FALSE(team->isVisible());
    EXPECT_FALSE(team->isEnabled());
    EXPECT_FALSE(e.find<QMenu>(QStringLiteral("M_Importazioni"))->menuAction()->isVisible());

    QCheckBox *overall = e.find<QCheckBox>(QStringLiteral("chkRatings_2"));
    EXPECT_EQ(overall->text(), QStringLiteral("Overall"));
    tick(overall);
    e.click("pEsciRatings");
    EXPECT_FALSE(overall->isChecked());
    EXPECT_TRUE(team->isVisible());
    EXPECT_FALSE(ratings->isVisible());
    EXPECT_TRUE(e.find<QMenu>(QStringLiteral("M_Importazioni"))->menuAction()->isVisible());
    EXPECT_EQ(readSetting(Settings::SetRating, e.league.ini()), SetRatingDefault());

    e.action("M_Ratings")->trigger();
    for (int j = 0; j < 55; ++j) {
        QCheckBox *box = e.find<QCheckBox>(QStringLiteral("chkRatings_%1").arg(j));
        if (box->isChecked())
            tick(box);
    }
    e.click("pSalvaRatings");
    QStringList zeros;
    for (int j = 0; j < 55; ++j)
        zeros << QStringLiteral("0");
    EXPECT_EQ(readSetting(Settings::SetRating, e.league.ini()), zeros.join(QLatin1Char(',')));
    EXPECT_FALSE(ratings->isVisible());
}

TEST(FrmTeams, SalvaRatingsSaysWhenTheChoiceCannotBeStored)
{
    Editor e;
    MessageCatcher catcher;
    // A directory in the file's place: no write gets through, not even as root.
    const QString ini = e.league.ini();
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkdir(ini));
    e.action("M_Ratings")->trigger();
    tick(e.find<QCheckBox>(QStringLiteral("chkRatings_2")));
    e.click("pSalvaRatings");
    EXPECT_EQ(catcher.messages,
              std::vector<QString>{
                  QString::fromUtf8("Impossibile salvare le impostazioni in %1: la scelta dei "
                                    "ratings non è stata salvata.")
                      .arg(QDir::toNativeSeparators(ini))});
    EXPECT_FALSE(e.find<QFrame>(QStringLiteral("Ratings"))->isVisible());

    // Once the file can be written again the save is silent and stored.
    ASSERT_TRUE(QDir().rmdir(ini));
    catcher.messages.clear();
    e.action("M_Ratings")->trigger();
    e.click("pSalvaRatings");
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_TRUE(readSetting(Settings::SetRating, ini).startsWith(QStringLiteral("1,1,0,1,")));
}

TEST(FrmTeams, TheStoredChoiceLoadsIntoTheBoxes)
{
    struct Case
    {
        const char *stored;
        std::vector<Qt::CheckState> first; // later boxes are ticked
        const char *savedStart;            // what "Salva Ratings" writes
    };
    const Case cases[] = {
        {"0,0,1", {Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Checked}, "0,0,1,1,"},
        {"2,0", {Qt::PartiallyChecked, Qt::Unchecked, Qt::Checked}, "1,0,1,"},
        {",0", {Qt::Checked, Qt::Unchecked, Qt::Checked}, "1,0,1,"},
    };
    for (const Case &c : cases) {
        League league(roster(newPlayers()), roster(newPlayers()));
        writeSetting(Settings::SetRating, QLatin1String(c.stored), league.ini());
        FakeHost host(league);
        FrmTeams window(host);
        for (std::size_t j = 0; j < 55; ++j) {
            const Qt::CheckState expected = j < c.first.size() ? c.first[j] : Qt::Checked;
            EXPECT_EQ(
                window.findChild<QCheckBox *>(QStringLiteral("chkRatings_%1").arg(j))->checkState(),
                expected)
                << c.stored << " box " << j;
        }
        EXPECT_EQ(readSetting(Settings::SetRating, league.ini()), QLatin1String(c.stored));
        window.findChild<QAction *>(QStringLiteral("M_Ratings"))->trigger();
        window.findChild<QPushButton *>(QStringLiteral("pSalvaRatings"))->click();
        const QString saved = readSetting(Settings::SetRating, league.ini());
        EXPECT_EQ(saved.size(), 109) << c.stored;
        EXPECT_TRUE(saved.startsWith(QLatin1String(c.savedStart))) << saved.toStdString();
    }
}

// New and old rosters for the import: Rossi and Neri found, Verdi (id above
// NumIdMax, other letter case in the old roster) not, Mori of team 35 left alone.
struct ImportLeague
{
    static std::vector<FixturePlayer> newOnes()
    {
        std::vector<FixturePlayer> p = {
            player(10, "Rossi", "Ugo", {0, 10, 1, 80}),
            player(11, "Neri", "Al", {50, 14, 0, 70}),
            player(3100, "Verdi", "Gino", {1, 3, 1, 60}),
            player(30, "Mori", "Teo", {35, 4, 1, 50}),
        };
        return p;
    }
    static std::vector<FixturePlayer> oldOnes()
    {
        return {
            player(11, "Neri", "Al", {1, 2, 1, 75, 90}), // before his new index: found too
            player(10, "Rossi", "Ugo", {3, 5, 0, 85, 90}),
            player(3200, "VERDI", "Gino", {0, 1, 1, 65, 90}),
            player(30, "Mori", "Teo", {0, 0, 0, 99, 90}),
        };
    }
};

TEST(FrmTeams, ImportCopiesTradesAndMakesTheMissingFreeAgents)
{
    Editor e(roster(ImportLeague::newOnes()), roster(ImportLeague::oldOnes()));
    MessageCatcher catcher;
    e.action("M_Vecchio_Trade")->trigger();
    EXPECT_EQ(catcher.messages,
              (std::vector<QString>{
                  QStringLiteral("Aggiornamento squadre completato."),
                  QString::fromUtf8("Ci sono 1 player messi nei FREE AGENTS con "
                                    "bloccaggio ON perchè non trovati nel vecchio roster.")}));
    EXPECT_FALSE(e.window.isVisible());
    EXPECT_EQ(e.host.reloads, std::vector<RosterHost::Selections>{RosterHost::Selections::Drop});
    // The host has reloaded: what it reads is what was written.
    EXPECT_EQ(e.stored(10).Team, 3);
    EXPECT_EQ(e.stored(10).RosterPos, 5);
    EXPECT_EQ(e.stored(10).IsPlayable, 0);
    EXPECT_EQ(e.stored(10).OverAllRtg, 80);
    EXPECT_EQ(e.stored(11).Team, 1);
    EXPECT_EQ(e.stored(11).RosterPos, 2);
    EXPECT_EQ(e.stored(11).IsPlayable, 1);
    EXPECT_EQ(e.stored(3100).Team, 50);
    EXPECT_EQ(e.stored(3100).IsPlayable, 0);
    EXPECT_EQ(e.stored(3100).RosterPos, 3);
    EXPECT_EQ(e.stored(30).Team, 35);
    EXPECT_EQ(e.stored(30).RosterPos, 4);
}

TEST(FrmTeams, AFailedImportSaysWhatWasWrittenAndKeepsTheListOpen)
{
    Editor e(roster(ImportLeague::newOnes()), roster(ImportLeague::oldOnes()));
    MessageCatcher catcher;
    e.pickTeam(0);
    e.doubleClick(0, 9);
    QTest::keyClick(e.editor(0), Qt::Key_Down);
    QTest::keyClick(e.editor(0), Qt::Key_Return);
    const QString typed = e.text(0, 9);
    QFile::remove(e.league.dir.file(QStringLiteral("nuovo/players.dbf")));
    e.action("M_Vecchio_Trade")->trigger();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(
        catcher.messages[0].contains(QStringLiteral("Comandi scritti prima dell'errore: 0 su 3")))
        << catcher.messages[0].toStdString();
    // Nothing was written: no reload, and the window keeps what the user typed.
    EXPECT_TRUE(e.window.isVisible());
    EXPECT_TRUE(e.host.reloads.empty());
    EXPECT_EQ(e.text(0, 9), typed);
    EXPECT_EQ(e.stored(10).Team, 0);
}

TEST(FrmTeams, ImportWithRatingsCopiesTheTickedOnesOnly)
{
    FixtureRoster newRoster = roster(ImportLeague::newOnes());
    newRoster.players.pop_back();
    newRoster.players.erase(newRoster.players.begin() + 2);
    League league(newRoster, roster(ImportLeague::oldOnes()));
    QStringList onlyOverall;
    for (int j = 0; j < 55; ++j)
        onlyOverall << (j == 2 ? QStringLiteral("1") : QStringLiteral("0"));
    writeSetting(Settings::SetRating, onlyOverall.join(QLatin1Char(',')), league.ini());
    FakeHost host(league);
    FrmTeams window(host);
    activate(window);
    MessageCatcher catcher;
    window.findChild<QAction *>(QStringLiteral("M_Vecchio_Ratings"))->trigger();
    // Everyone found: one message.
    EXPECT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento squadre completato.")});
    const PlayerArray &players = host.model().NewPlayers();
    EXPECT_EQ(players[0].OverAllRtg, 85);
    EXPECT_EQ(players[1].OverAllRtg, 75);
    EXPECT_EQ(players[0].Team, 3);
    EXPECT_EQ(players[0].Position2, 1);
    EXPECT_EQ(players[0].Speed, 60);
}

} // namespace

namespace {

// The keyboard opens the editor of the list's current cell as a double-click does: F2
// and Enter on the three editable columns, nothing elsewhere; Esc and Enter in the
// editor keep their roles, and Enter goes on from the cell the commit moved to.
TEST(FrmTeams, EveryWriteRefusesATableChangedByAnotherProgramAndKeepsTheEdits)
{
    const auto save = [](const Editor &e) { e.click("pEsegui"); };
    const auto trades = [](const Editor &e) { e.action("M_Vecchio_Trade")->trigger(); };
    const auto ratings = [](const Editor &e) { e.action("M_Vecchio_Ratings")->trigger(); };
    struct Case
    {
        const char *what;
        void (*write)(const Editor &);
    };
    const Case cases[] = {
        {"Salva Team", save},
        {"the import of the trades", trades},
        {"the import with the ratings", ratings},
    };
    for (const Case &c : cases) {
        Editor e(roster(ImportLeague::newOnes()), roster(ImportLeague::oldOnes()));
        MessageCatcher catcher;
        e.pickTeam(0);
        e.doubleClick(0, 9);
        QTest::keyClick(e.editor(0), Qt::Key_Down);
        QTest::keyClick(e.editor(0), Qt::Key_Return);
        const QString typed = e.text(0, 9);
        {
            RosterDb other;
            other.openFolder(e.league.newDir());
            other.update(QStringLiteral("UPDATE players SET Speed = 1 WHERE PlayerId = 30"));
        }
        const QByteArray outside = e.league.newPlayersBytes();
        c.write(e);
        ASSERT_EQ(catcher.messages.size(), 1u) << c.what;
        EXPECT_TRUE(catcher.messages[0].startsWith(
            QString::fromUtf8("players.dbf è stato modificato da un altro programma dopo il "
                              "caricamento: ricaricare con Aggiorna Percorsi\n\n")))
            << c.what << ": " << catcher.messages[0].toStdString();
        EXPECT_EQ(e.league.newPlayersBytes(), outside) << c.what;
        EXPECT_TRUE(e.host.reloads.empty()) << c.what;
        EXPECT_TRUE(e.window.isVisible()) << c.what;
        EXPECT_EQ(e.text(0, 9), typed) << c.what;
    }
}

TEST(FrmTeams, F2AndEnterOpenTheCurrentCellsEditor)
{
    struct Case
    {
        const char *what;
        int column;
        Qt::Key open;
        int editor;        // -1: none opens
        QString shown;     // the editor's entry when it opens
        Qt::Key close;     // in the editor
        QString cellAfter; // the cell's text after the editor closes
        int nextColumn;    // the list's current column afterwards
    };
    const Case cases[] = {
        {"F2 on Roster Pos, Down, Enter", 9, Qt::Key_F2, 0, QStringLiteral("Starting C"),
         Qt::Key_Return, QStringLiteral("Starting PF"), 10},
        {"Enter on Teams, Down, Esc", 10, Qt::Key_Return, 1, QStringLiteral("Borgo Aquile"),
         Qt::Key_Escape, QStringLiteral("Borgo Aquile"), 10},
        {"F2 on Enable, Down, Enter", 11, Qt::Key_F2, 2, QStringLiteral("-1"), Qt::Key_Enter,
         QStringLiteral("0"), 0},
        {"F2 on Name", 3, Qt::Key_F2, -1, QString(), Qt::Key_unknown, QStringLiteral("Blu"), 3},
        {"Enter on Height", 5, Qt::Key_Return, -1, QString(), Qt::Key_unknown, QString(), 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        MessageCatcher catcher;
        e.pickTeam(0);
        e.list->setFocus();
        e.list->setCurrentCell(0, c.column);
        const QString before = e.text(0, c.column);
        QTest::keyClick(e.list, c.open);
        if (c.editor < 0) {
            EXPECT_EQ(e.openEditors(), 0);
            EXPECT_EQ(e.text(0, c.column), before);
            if (!c.cellAfter.isEmpty()) {
                EXPECT_EQ(e.text(0, c.column), c.cellAfter);
            }
            EXPECT_TRUE(catcher.messages.empty());
            continue;
        }
        QComboBox *editor = e.editor(c.editor);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(editor->currentText(), c.shown);
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, c.close);
        EXPECT_EQ(e.openEditors(), 0);
        EXPECT_EQ(e.text(0, c.column), c.cellAfter);
        EXPECT_TRUE(e.list->hasFocus());
        EXPECT_EQ(e.list->currentIndex().column(), c.nextColumn);
        // Nothing reached a button of the window.
        EXPECT_TRUE(catcher.messages.empty());
        EXPECT_TRUE(e.window.isVisible());
    }
}

// An editor whose cell scrolls out of the list's view closes without writing; the keys
// that follow change no cell. While its cell stays in view it follows it.
TEST(FrmTeams, AnEditorWhoseCellLeavesTheViewClosesWithoutWriting)
{
    std::vector<FixturePlayer> many = newPlayers();
    for (int i = 0; i < 40; ++i)
        many.push_back(player(100 + i, "Riserva", "X", {0, 14, 1, 50}));
    Editor e(roster(many), roster(many));
    e.pickTeam(0);
    QApplication::processEvents(); // the scroll range follows the rows
    ASSERT_GT(e.list->rowCount(), 40);
    ASSERT_GT(e.list->verticalScrollBar()->maximum(), 3);
    struct Case
    {
        const char *what;
        int scrollBy; // rows
        bool stillOpen;
    };
    const Case cases[] = {
        {"one row up: the cell is still in view", 0, true},
        {"down past the cell", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        e.list->verticalScrollBar()->setValue(0);
        e.doubleClick(1, 9);
        QComboBox *editor = e.editor(0);
        ASSERT_TRUE(editor->isVisible());
        const QString before = e.text(1, 9);
        QTest::keyClick(editor, Qt::Key_Down);
        e.list->verticalScrollBar()->setValue(c.scrollBy);
        EXPECT_EQ(editor->isVisible(), c.stillOpen);
        if (c.stillOpen) {
            const QRect cell = e.list->visualRect(e.list->model()->index(1, 9));
            EXPECT_EQ(editor->geometry(),
                      QRect(e.list->viewport()->mapTo(editor->parentWidget(), cell.topLeft()),
                            cell.size()));
            QTest::keyClick(editor, Qt::Key_Escape);
            continue;
        }
        EXPECT_TRUE(e.list->hasFocus());
        QTest::keyClick(e.list, Qt::Key_Down);
        QTest::mouseClick(e.list->viewport(), Qt::LeftButton, {}, e.centre(5, 3));
        EXPECT_EQ(e.text(1, 9), before);
        EXPECT_EQ(e.openEditors(), 0);
    }
}

TEST(FrmTeams, TheWheelChangesNoList)
{
    Editor e;
    e.pickTeam(0);
    expectWheelChangesNoList(e.window);
}

// Opened after a start in Italian the window shows its Italian captions, after one in
// English the English ones, its menu and the list's headers too; in each, every caption
// shows whole in its control.
TEST(FrmTeams, SpeaksTheLanguageOfTheStartWithEveryCaptionWhole)
{
    inEachLanguage([](bool english) {
        Editor e;
        expectCaptions(e.window,
                       {{nullptr, "Editor Teams", "Team editor"},
                        {"pEsegui", "Salva Team", "Save team"},
                        {"pSalvaRatings", "Salva Ratings", "Save ratings"},
                        {"chkRatings_1", "2 Posizione", "2nd position"}},
                       english);
        const auto text = [english](const char *italian, const char *inEnglish) {
            return QString::fromUtf8(english ? inEnglish : italian);
        };
        EXPECT_EQ(e.find<QMenu>(QStringLiteral("M_Importazioni"))->title(),
                  text("Importazioni", "Imports"));
        EXPECT_EQ(e.find<QAction>(QStringLiteral("M_Vecchio_Ratings"))->text(),
                  text("Copia da Vecchio Roster Trade + Ratings",
                       "Copy trades + ratings from the Old roster"));
        EXPECT_EQ(e.list->horizontalHeaderItem(FrmTeams::RosterPosColumn)->text(),
                  QStringLiteral("Roster Pos"));
    });
}

} // namespace
