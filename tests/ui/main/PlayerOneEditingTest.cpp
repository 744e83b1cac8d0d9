#include "ui/main/PlayerOneEditing.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/settings/IniFiles.h"
#include "core/settings/SettingsKeys.h"
#include "core/statements/PlayerUpdate.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/EntryBoxFilter.h"
#include "ui/main/FrmRating.h"
#include "ui/main/GridRows.h"

#include "League.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Builds a fixture row for one player. The defaults matter to the tests: Position 2 and Position2
// 3 are codes the combo boxes can show, and a caller overrides any of them through set.
FixturePlayer player(int id, const char *name, int team,
                     std::vector<std::pair<QString, DbValue>> set = {})
{
    FixturePlayer p;
    p.playerId = id;
    p.name = QString::fromUtf8(name);
    p.fName = QStringLiteral("Nome");
    // The first value given for a column is the one written.
    p.set = std::move(set);
    // Appended after the caller's values, so these act as defaults: with Position 7 in set the
    // list holds 7 before 2, and the 7 is written.
    p.set.insert(p.set.end(), {{QStringLiteral("Team"), DbValue::number(team)},
                               {QStringLiteral("Position"), DbValue::number(2)},
                               {QStringLiteral("Position2"), DbValue::number(3)},
                               {QStringLiteral("Superstar"), DbValue::number(5)},
                               {QStringLiteral("Validsstar"), DbValue::number(7)}});
    return p;
}

// The teams have the codes 0 and 1, in the same order as the items the tests pick with chooseTeam.
// The column count decides whether the table has hot spots: 205 gives it them, 60 does not.
FixtureRoster roster(std::vector<FixturePlayer> players, int columns = 205)
{
    FixtureRoster r;
    r.players = std::move(players);
    r.playersColumns = columns;
    r.teams = {{DbValue::number(0), QStringLiteral("Aquile"), QStringLiteral("Borgo")},
               {DbValue::number(1), QStringLiteral("Lupi"), QStringLiteral("Lupi")}};
    return r;
}

// Grid cells are found by object name, the control's name plus the column: cSpeed in column 0 is
// "cSpeed_0". The result is null when that cell is not a line edit, and callers that walk whole
// rows rely on that.
QLineEdit *box(const FrmRating &w, const char *control, int column = 0)
{
    return w.findChild<QLineEdit *>(QLatin1String(control) + QLatin1Char('_') +
                                    QString::number(column));
}

// Same naming as box, for the cells that are combo boxes; null when the cell is of another kind.
QComboBox *combo(const FrmRating &w, const char *control, int column = 0)
{
    return w.findChild<QComboBox *>(QLatin1String(control) + QLatin1Char('_') +
                                    QString::number(column));
}

// Goes through the real button, so the slot behind it is tested too. The callers check messages
// and files straight after, so the whole save has to finish within the click.
void clickSave(FrmRating &w)
{
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pSalvaPlayer")), Qt::LeftButton);
}

void clickReset(FrmRating &w)
{
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pAzzeramento")), Qt::LeftButton);
}

// The record of player 1 as the main window holds it.
const PlayerRecord &playerOne(const FrmRating &w)
{
    // The list position is not the record position: the item indexes the team's entries, and the
    // entry gives the index into the whole table. With no player chosen the index is -1, which
    // becomes a huge size_t, and at() throws. Tests call this again after a save instead of
    // keeping the reference across the reload.
    const int item = w.findChild<QComboBox *>(QStringLiteral("cbPlayer_0"))->currentIndex();
    const TeamPlayerEntry &e = w.slotTeamPlayers(0).entries.at(static_cast<std::size_t>(item));
    return w.model().NewPlayers()[static_cast<std::size_t>(e.recordIndex)];
}

// States the expected rule apart from the window's own code: editable number cells are guarded,
// apart from the two named here.
bool isFiltered(const GridRow &row)
{
    return row.cell == GridCell::Number && row.editLength != ReadOnly &&
           std::strcmp(row.control, "cScoreArea") != 0 &&
           std::strcmp(row.control, "cDunkPack") != 0;
}

// The (record, column) pairs of a players table whose bytes differ between two
// images of it; -1 as the record for a header byte.
std::set<std::pair<int, QString>> changedFields(const QByteArray &before, const QByteArray &after,
                                                const std::vector<QString> &columns,
                                                const std::vector<int> &widths)
{
    std::set<std::pair<int, QString>> changed;
    // An ASSERT macro cannot be used in a function that returns a value, so the test goes on after
    // a size mismatch and the loop below compares just the length both images share.
    EXPECT_EQ(before.size(), after.size());
    // Reads a little-endian 16-bit number. The casts stop a byte of 128 or more from being
    // sign-extended: the bytes 0x28 and 0x01 give 0x28 | 0x100 = 296.
    const auto u16 = [&](int at) {
        return static_cast<unsigned char>(before[at]) | static_cast<unsigned char>(before[at + 1])
                                                            << 8;
    };
    // A DBF header stores its own length at byte 8 and the length of a record at byte 10. Both are
    // taken from the earlier image, so the two images must share one layout.
    const int headerLength = u16(8);
    const int recordLength = u16(10);
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
        if (before[i] == after[i])
            continue;
        // Bytes 1 to 3 of a DBF header hold the date of the last update. They get a name of their
        // own so that a test can ignore them and still notice any other header change.
        if (i < headerLength) {
            changed.insert(
                {-1, i >= 1 && i <= 3 ? QStringLiteral("date") : QStringLiteral("header")});
            continue;
        }
        const int record = static_cast<int>((i - headerLength) / recordLength);
        // Each record starts with a deletion flag that belongs to no column. With widths 9, 12 and
        // 12, byte 10 of a record becomes offset 9, passes the first column and lands at 0 in the
        // second.
        int offset = static_cast<int>((i - headerLength) % recordLength) - 1; // deletion byte
        // Stays "?" when the deletion flag changed (offset -1) or the byte lies past the listed
        // columns, so an unexpected write there still makes the comparison fail.
        QString name = QStringLiteral("?");
        for (std::size_t c = 0; c < columns.size() && offset >= 0; ++c) {
            if (offset < widths[c]) {
                name = columns[c];
                break;
            }
            offset -= widths[c];
        }
        // The set merges the bytes of one field: a rating going from 72 to 91 differs in two bytes
        // but yields one entry.
        changed.insert({record, name});
    }
    return changed;
}

// The column layout that writeRoster gives a players table with the hot spots.
void fixtureLayout(std::vector<QString> &columns, std::vector<int> &widths)
{
    // The two text columns stand after the first number column, not at the start or the end. Order
    // and widths must match the written table exactly, since one wrong width shifts the name given
    // to every later byte.
    const std::vector<QString> &numbers = fixtureNumberColumns();
    columns = {numbers[0], QStringLiteral("Name"), QStringLiteral("FName")};
    widths = {9, 12, 12};
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        columns.push_back(numbers[i]);
        widths.push_back(9);
    }
    for (int h = 0; h < 14; ++h) {
        columns.push_back(QStringLiteral("HOTSPOT_%1").arg(h));
        widths.push_back(9);
    }
}

// --- Typing into the grid -----------------------------------------------------------

TEST(EntryBoxFilter, GuardsTheFiftyRatingBoxesAndNotScoreAreaOrDunkPack)
{
    TempDir dir;
    FrmRating window(dir.path());
    int filtered = 0;
    for (const GridRow &row : GridRows) {
        QLineEdit *cell = box(window, row.control);
        if (!cell || cell->isReadOnly())
            continue;
        cell->clear();
        // One rule for all: the letter and the minus go, digits and blanks stay.
        QTest::keyClicks(cell, QStringLiteral("x-9 "));
        if (isFiltered(row)) {
            ++filtered;
            EXPECT_EQ(cell->text(), QStringLiteral("9 ")) << row.control;
        } else {
            EXPECT_EQ(cell->text(), QStringLiteral("x-9 ")) << row.control;
        }
    }
    EXPECT_EQ(filtered, 50);
    EXPECT_EQ(window.findChildren<EntryBoxFilter *>().size(), 50);
}

TEST(EntryBoxFilter, TypingKeepsTheLengthLimits)
{
    struct Case
    {
        const char *control;
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {"cOverAllRtg", "-575", "57"}, // the minus dropped, the third digit refused
        {"cPlayRValue", "12345", "1234"},
        {"cSSTAR_HF", "-1234", "123"},
        {"cSSTAR_STI", "9.99", "9.9"},
        {"cHOT_SPOT_13", "999", "99"},
        {"cFGPBase", "5.", "5."}, // a full stop passes; the save judges it
        {"cNumber", "1a2 3.4,5", "12 3.45"},
        {"cScoreArea", "ab-1", "ab-1"},
        {"cDunkPack", "Z?", "Z?"},
    };
    TempDir dir;
    FrmRating window(dir.path());
    for (const Case &c : cases) {
        QLineEdit *cell = box(window, c.control);
        QTest::keyClicks(cell, QLatin1String(c.typed));
        EXPECT_EQ(cell->text(), QLatin1String(c.shown)) << c.control;
    }
}

TEST(EntryBoxFilter, EditingKeysAndShortcutsStillWork)
{
    TempDir dir;
    FrmRating window(dir.path());
    QLineEdit *cell = box(window, "cOverAllRtg");
    QTest::keyClicks(cell, QStringLiteral("57"));
    QTest::keyClick(cell, Qt::Key_Backspace);
    QTest::keyClick(cell, Qt::Key_Backspace);
    EXPECT_TRUE(cell->text().isEmpty());

    QSignalSpy enter(cell, &QLineEdit::returnPressed);
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);

    // Esc reaches the box, which leaves it to the window.
    struct EscSpy : QObject
    {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                ++seen;
            return false;
        }
    } esc;
    window.installEventFilter(&esc);
    QTest::keyClick(cell, Qt::Key_Escape);
    EXPECT_EQ(esc.seen, 1);

    QTest::keyClicks(cell, QStringLiteral("42"));
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(cell->selectedText(), QStringLiteral("42"));
    QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
}

TEST(EntryBoxFilter, PastedDroppedAndComposedTextKeepsWhatTheRuleLetsThrough)
{
    TempDir dir;
    FrmRating window(dir.path());
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Filtered first, then cut to the limit: four digits, not "-1a2".
    clipboard->setText(QStringLiteral("-1a2b3c45"));
    QLineEdit *value = box(window, "cPlayRValue");
    QTest::keyClick(value, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(value->text(), QStringLiteral("1234"));

    // Pasting over a selection replaces it; nothing that passes pastes nothing.
    QLineEdit *overall = box(window, "cOverAllRtg");
    overall->setText(QStringLiteral("70"));
    overall->selectAll();
    clipboard->setText(QStringLiteral("8x"));
    QTest::keyClick(overall, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(overall->text(), QStringLiteral("8"));
    clipboard->setText(QStringLiteral("abc"));
    QTest::keyClick(overall, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(overall->text(), QStringLiteral("8"));

    // The context menu's paste goes through the same rule.
    QLineEdit *speed = box(window, "cSpeed");
    clipboard->setText(QStringLiteral("-6"));
    window.show();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2),
                              speed->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(speed, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction *paste = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            paste = a;
    }
    ASSERT_TRUE(paste);
    paste->trigger();
    menu->close();
    EXPECT_EQ(speed->text(), QStringLiteral("6"));

    QLineEdit *jump = box(window, "cJump");
    QMimeData dropped;
    dropped.setText(QStringLiteral("a-7"));
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton,
                    Qt::NoModifier);
    // Without a drag in progress the application delivers no drop: hand it to the
    // box's filter as the application would.
    QObject *filter = jump->findChild<EntryBoxFilter *>();
    ASSERT_TRUE(filter);
    EXPECT_TRUE(filter->eventFilter(jump, &drop));
    EXPECT_EQ(jump->text(), QStringLiteral("7"));
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    QLineEdit *quick = box(window, "cQuick");
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xc3\xa9"
                                               "5"));
    QApplication::sendEvent(quick, &composed);
    EXPECT_EQ(quick->text(), QStringLiteral("5"));

    // Score Area takes any pasted text.
    clipboard->setText(QStringLiteral("ab"));
    QLineEdit *scoreArea = box(window, "cScoreArea");
    QTest::keyClick(scoreArea, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(scoreArea->text(), QStringLiteral("ab"));
}

// --- The statement from a real grid fill ---------------------------------------------

// Every saved column holds its place in the statement, so that the statement reads
// 1, 2, 3... when the order is right.
FixturePlayer ordinalPlayer()
{
    // The order expected of the saved columns. An entry moved here changes the number it gets, and
    // with it the statement the test below expects.
    const char *order[] = {
        "Position",   "Position2",  "Number",     "OverAllRtg", "PlayRValue", "FGPBase",
        "ThreePtBas", "FTPBase",    "DNKAbility", "STLAbility", "BLKAbility", "OREAbility",
        "DREAbility", "BALAbility", "OFFAbility", "DEFAbility", "Speed",      "Quick",
        "Jump",       "Dribble",    "DStrength",  "DHardy",     "DShootRang", "Fatigue",
        "InsideSc",   "Primacy",    "ThreePTAtt", "ThreePTSty", "Clutch",     "Superstar",
        "Validsstar", "ScoreArea",  "DunkPack",   "CHEMTYPE",   "SSTAR_HF",   "SSTAR_PW",
        "SSTAR_PM",   "SSTAR_SH",   "SSTAR_SCO",  "SSTAR_SCI",  "SSTAR_STO",  "SSTAR_STI",
    };
    FixturePlayer p;
    p.playerId = 77;
    p.name = QStringLiteral("Ordine");
    p.fName = QStringLiteral("Tino");
    // Team is set apart from the numbering because it is not among the saved columns; 0 puts the
    // player in the first team's list.
    p.set = {{QStringLiteral("Team"), DbValue::number(0)}};
    // One counter runs through both loops: the 42 columns above take 1 to 42 and the hot spots go
    // on from 43 to 56.
    int value = 1;
    for (const char *column : order)
        p.set.push_back({QLatin1String(column), DbValue::number(value++)});
    for (int h = 0; h < 14; ++h)
        p.set.push_back({QStringLiteral("HOTSPOT_%1").arg(h), DbValue::number(value++)});
    return p;
}

// Takes the real path from the table through the grid and readPlayerOneValues to
// BuildPlayerUpdate. As each column holds its own place number, a cell read for the wrong column,
// or a column out of order, shows up as a number out of sequence.
TEST(SavePlayerOne, StatementFromTheGridFollowsTheOrderOfTheSave)
{
    const QString base = QStringLiteral(
        "UPDATE players SET POSITION=1,POSITION2=2,NUMBER=3,OVERALLRTG=4,PLAYRVALUE=5,FGPBASE=6,"
        "THREEPTBAS=7,FTPBASE=8,DNKABILITY=9,STLABILITY=10,BLKABILITY=11,OREABILITY=12,"
        "DREABILITY=13,BALABILITY=14,OFFABILITY=15,DEFABILITY=16,SPEED=17,QUICK=18,JUMP=19,"
        "DRIBBLE=20,DSTRENGTH=21,DHARDY=22,DSHOOTRANG=23,FATIGUE=24,INSIDESC=25,PRIMACY=26,"
        "THREEPTATT=27,THREEPTSTY=28,CLUTCH=29,SUPERSTAR=30,VALIDSSTAR=31,SCOREAREA=32,"
        "DUNKPACK=33,CHEMTYPE=34,SSTAR_HF=35,SSTAR_PW=36,SSTAR_PM=37,SSTAR_SH=38,SSTAR_SCO=39,"
        "SSTAR_SCI=40,SSTAR_STO=41,SSTAR_STI=42");
    const QString hotSpots = QStringLiteral(
        ",HOTSPOT_0=43,HOTSPOT_1=44,HOTSPOT_2=45,HOTSPOT_3=46,HOTSPOT_4=47,HOTSPOT_5=48,"
        "HOTSPOT_6=49,HOTSPOT_7=50,HOTSPOT_8=51,HOTSPOT_9=52,HOTSPOT_10=53,HOTSPOT_11=54,"
        "HOTSPOT_12=55,HOTSPOT_13=56");
    const QString where = QStringLiteral(" WHERE PLAYERID=77");

    // The hot spot columns may appear in the statement only if the loaded table has them, so the
    // same player is tried with both table layouts.
    for (const int columns : {205, 60}) {
        const bool withHotSpots = columns == 205;
        League league(roster({ordinalPlayer()}, columns), roster({ordinalPlayer()}, columns));
        FrmRating window(league.dir.path());
        // Checks the fixture first: if the window judged the table differently, the comparison of
        // statements below would fail for a misleading reason.
        ASSERT_EQ(window.model().NewHasHotspots(), withHotSpots);
        window.chooseTeam(0, 0);
        window.choosePlayer(0, 0);
        const PlayerOneValues read =
            readPlayerOneValues(window.grid(), playerOne(window), withHotSpots);
        ASSERT_FALSE(read.refused);
        EXPECT_EQ(BuildPlayerUpdate(read.values, withHotSpots, playerOne(window).PlayerId),
                  base + (withHotSpots ? hotSpots : QString()) + where)
            << columns;
    }
}

// --- Saving --------------------------------------------------------------------------

TEST(SavePlayerOne, WritesOnlyTheChangedFieldsAndReloadsTheSameSelection)
{
    const FixturePlayer one =
        player(10, "Rossi", 0, {{QStringLiteral("OverAllRtg"), DbValue::number(72)}});
    const FixturePlayer mate =
        player(11, "Neri", 0, {{QStringLiteral("OverAllRtg"), DbValue::number(60)}});
    const FixturePlayer two =
        player(20, "Blu", 1, {{QStringLiteral("OverAllRtg"), DbValue::number(80)}});
    // The teammate is written first so that player one is record 1 and list item 1. A save that
    // always used the first record or the first item would then be noticed.
    League league(roster({mate, one, two}), roster({mate, one, two}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 1);
    window.chooseTeam(1, 1);
    window.choosePlayer(1, 0);
    const QByteArray before = league.newPlayersBytes();

    // setText bypasses the key filter, which is how the minus below gets into a box where it
    // cannot be typed.
    box(window, "cOverAllRtg")->setText(QStringLiteral("91"));
    box(window, "cHOT_SPOT_3")->setText(QStringLiteral("12"));
    box(window, "cNumber")->setText(QStringLiteral("  -4 ")); // written without the blanks
    combo(window, "cPosition2")->setCurrentIndex(0);
    clickSave(window);

    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0], QStringLiteral("Aggiornamento valori Rossi Nome completato"));

    std::vector<QString> columns;
    std::vector<int> widths;
    fixtureLayout(columns, widths);
    // The statement sets all the saved columns, so this also checks that a value nobody edited is
    // written back with exactly the bytes it had.
    std::set<std::pair<int, QString>> changed =
        changedFields(before, league.newPlayersBytes(), columns, widths);
    // The update date in the header depends on the day the test runs and says nothing about the
    // fields.
    changed.erase({-1, QStringLiteral("date")});
    const std::set<std::pair<int, QString>> expected = {{1, QStringLiteral("OverAllRtg")},
                                                        {1, QStringLiteral("HOTSPOT_3")},
                                                        {1, QStringLiteral("Number")},
                                                        {1, QStringLiteral("Position2")}};
    EXPECT_EQ(changed, expected);

    // The same players again, showing what is stored.
    EXPECT_EQ(window.findChild<QComboBox *>(QStringLiteral("cbTeam_0"))->currentIndex(), 0);
    EXPECT_EQ(window.findChild<QComboBox *>(QStringLiteral("cbPlayer_0"))->currentIndex(), 1);
    EXPECT_EQ(window.findChild<QComboBox *>(QStringLiteral("cbPlayer_1"))->currentIndex(), 0);
    EXPECT_EQ(box(window, "cOverAllRtg")->text(), QStringLiteral("91"));
    // Column 2 holds the difference from the old roster, which still has 72: 91 - 72 = 19. Column
    // 6 compares with the second player, shown in column 3: 91 - 80 = 11.
    EXPECT_EQ(box(window, "cOverAllRtg", 2)->text(), QStringLiteral("19"));
    EXPECT_EQ(box(window, "cNumber")->text(), QStringLiteral("-4"));
    EXPECT_EQ(combo(window, "cPosition2")->currentText(), QStringLiteral("C"));
    EXPECT_EQ(box(window, "cOverAllRtg", 3)->text(), QStringLiteral("80"));
    EXPECT_EQ(box(window, "cOverAllRtg", 6)->text(), QStringLiteral("11"));
    EXPECT_EQ(playerOne(window).OverAllRtg, 91);
    // Record 0 is the teammate, whose 60 must survive the save.
    EXPECT_EQ(window.model().NewPlayers()[0].OverAllRtg, 60);
}

// A line edit cuts text set on it to its maximum length. Were the limit of two kept, 100 would
// show as 10, and a save without any edit would store the 10.
TEST(SavePlayerOne, AStoredValueWiderThanItsBoxIsShownWholeAndSavedUnchanged)
{
    const FixturePlayer wide = player(10, "Largo", 0,
                                      {{QStringLiteral("OverAllRtg"), DbValue::number(100)},
                                       {QStringLiteral("HOTSPOT_0"), DbValue::number(-10)},
                                       {QStringLiteral("PlayRValue"), DbValue::number(12345)}});
    const FixturePlayer narrow =
        player(11, "Corto", 0, {{QStringLiteral("OverAllRtg"), DbValue::number(7)}});
    League league(roster({wide, narrow}), roster({wide, narrow}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    EXPECT_EQ(box(window, "cOverAllRtg")->text(), QStringLiteral("100"));
    EXPECT_EQ(box(window, "cHOT_SPOT_0")->text(), QStringLiteral("-10"));
    EXPECT_EQ(box(window, "cPlayRValue")->text(), QStringLiteral("12345"));

    const QByteArray before = league.newPlayersBytes();
    clickSave(window);
    ASSERT_EQ(catcher.messages.size(), 1u);
    std::vector<QString> columns;
    std::vector<int> widths;
    fixtureLayout(columns, widths);
    std::set<std::pair<int, QString>> changed =
        changedFields(before, league.newPlayersBytes(), columns, widths);
    changed.erase({-1, QStringLiteral("date")});
    // Nothing was edited, so the three wide values must come back byte for byte.
    EXPECT_TRUE(changed.empty());

    // Another player brings the limit back for typing.
    window.choosePlayer(0, 1);
    QLineEdit *overall = box(window, "cOverAllRtg");
    // The limit raised for 100 must not stay behind for the next player, or a third digit could be
    // typed.
    EXPECT_EQ(overall->maxLength(), 2);
    overall->clear();
    QTest::keyClicks(overall, QStringLiteral("123"));
    EXPECT_EQ(overall->text(), QStringLiteral("12"));
}

// The statement selects rows by PLAYERID alone, so a second row with the same id takes the ratings
// too, even in another team. Its name is not among the saved columns and stays.
TEST(SavePlayerOne, EveryRowWithThePlayersIdReceivesTheValues)
{
    const FixturePlayer first = player(10, "Rossi", 0);
    const FixturePlayer twin = player(10, "Gemello", 1);
    League league(roster({first, twin}), roster({first}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    box(window, "cOverAllRtg")->setText(QStringLiteral("91"));
    clickSave(window);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(window.model().NewPlayers()[0].OverAllRtg, 91);
    EXPECT_EQ(window.model().NewPlayers()[1].OverAllRtg, 91);
    EXPECT_EQ(window.model().NewPlayers()[1].Name.trimmed(), QStringLiteral("Gemello"));
}

// A combo box saves the index of its item. With no item chosen the index is -1, which must not be
// stored, so the value comes from the loaded record instead.
TEST(SavePlayerOne, PositionsGoBackAsItemIndexesAndAnUnshownCodeIsKept)
{
    // Position 7 and superstar 300 have no item: the save keeps them.
    const FixturePlayer odd = player(10, "Rossi", 0,
                                     {{QStringLiteral("Position"), DbValue::number(7)},
                                      {QStringLiteral("Superstar"), DbValue::number(300)}});
    League league(roster({odd}), roster({odd}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    EXPECT_EQ(combo(window, "cPosition")->currentIndex(), -1);
    EXPECT_EQ(combo(window, "cSuperstar")->currentIndex(), -1);
    // Index 5 is stored as 5, a code that the reload cannot match to an item. The box then shows
    // nothing, and the next save depends on the rule for unshown codes.
    combo(window, "cPosition2")->setCurrentIndex(5); // the two-space item
    clickSave(window);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(playerOne(window).Position, 7);
    EXPECT_EQ(playerOne(window).Superstar, 300);
    EXPECT_EQ(playerOne(window).Position2, 5);
    // 5 is no position either, and a second save keeps it.
    EXPECT_EQ(combo(window, "cPosition2")->currentIndex(), -1);
    clickSave(window);
    EXPECT_EQ(playerOne(window).Position2, 5);
}

// One bad cell stops the whole save before anything is written. The message quotes the text as it
// stands in the box, blanks included.
TEST(SavePlayerOne, ARefusedValueWritesNothingAndPointsAtItsCell)
{
    struct Case
    {
        const char *control;
        const char *text;
        const char *message;
    };
    // Blanks around a number are accepted elsewhere, but blanks alone count as empty and a blank
    // between digits makes the text no number. 40000 is a number, yet lies outside the signed
    // 16-bit range the message gives.
    const Case cases[] = {
        {"cOverAllRtg", "", "Il valore di «Overall» è vuoto: nessun valore è stato salvato."},
        {"cOverAllRtg", "  ", "Il valore di «Overall» è vuoto: nessun valore è stato salvato."},
        {"cSpeed", "5.",
         "Il valore «5.» di «Velocità» non è un numero: nessun valore è stato salvato."},
        {"cNumber", " 7 2",
         "Il valore « 7 2» di «Numero Maglia» non è un numero: nessun valore è stato salvato."},
        {"cScoreArea", "ab",
         "Il valore «ab» di «Score Area» non è un numero: nessun valore è stato salvato."},
        {"cHOT_SPOT_13", ".",
         "Il valore «.» di «Hot Spot 13» non è un numero: nessun valore è stato salvato."},
        {"cDunkPack", "40000",
         "Il valore «40000» di «Dunk Pack» è fuori dall'intervallo da -32768 a 32767: nessun "
         "valore è "
         "stato salvato."},
    };
    for (const Case &c : cases) {
        League league(roster({player(10, "Rossi", 0)}), roster({player(10, "Rossi", 0)}));
        MessageCatcher catcher;
        FrmRating window(league.dir.path());
        window.show();
        // A widget reports focus only while its window is active, and the focus check below
        // depends on that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.chooseTeam(0, 0);
        window.choosePlayer(0, 0);
        const QByteArray before = league.newPlayersBytes();
        // A valid edit in another row, which must be neither written nor lost when the bad cell is
        // refused.
        box(window, "cJump")->setText(QStringLiteral("33"));
        QLineEdit *cell = box(window, c.control);
        cell->setText(QString::fromUtf8(c.text));
        clickSave(window);
        ASSERT_EQ(catcher.messages.size(), 1u) << c.control;
        EXPECT_EQ(catcher.messages[0], QString::fromUtf8(c.message));
        EXPECT_EQ(league.newPlayersBytes(), before) << c.control;
        EXPECT_TRUE(cell->hasFocus()) << c.control;
        // No reload: the edits stay on screen.
        EXPECT_EQ(box(window, "cJump")->text(), QStringLiteral("33"));
        EXPECT_EQ(cell->text(), QString::fromUtf8(c.text));
    }
}

// A players table like the fixture's, but whose ScoreArea holds two digits only.
void narrowScoreArea(const QString &file, const FixturePlayer &p)
{
    std::vector<DbfColumnDef> columns;
    std::vector<DbValue> row;
    const std::vector<QString> &numbers = fixtureNumberColumns();
    // Repeats the column order of the usual fixture, text columns after the first number column,
    // but adds no hot spots of its own.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const bool scoreArea = numbers[i] == QLatin1String("ScoreArea");
        columns.push_back(
            DbfColumnDef{numbers[i], 'N', scoreArea ? 2 : 9, scoreArea ? 0 : 2, false});
        // Starts from the fixture's default for the column and lets a value given for the player
        // replace it.
        double value = defaultValue(numbers[i], p.playerId);
        for (const auto &[name, v] : p.set) {
            if (name == numbers[i])
                value = v.toNumber();
        }
        // ScoreArea gets 5 whatever the player holds, so that the starting value fits the two
        // digits.
        row.push_back(DbValue::number(scoreArea ? 5 : value));
        if (i == 0) {
            columns.push_back(DbfColumnDef{QStringLiteral("Name"), 'C', 12, 0, false});
            columns.push_back(DbfColumnDef{QStringLiteral("FName"), 'C', 12, 0, false});
            row.push_back(DbValue::text(p.name));
            row.push_back(DbValue::text(p.fName));
        }
    }
    createDbfTable(file, DbfFlavour::VisualFoxPro, columns, {row});
}

// These failures come after the cells have been read and accepted, so it is the write that fails.
// The user must then see the cause, the table must be untouched and the edits must still be on
// screen for another try.
TEST(SavePlayerOne, AFailingWriteShowsTheCauseAndKeepsTheEdits)
{
    enum class Failure { ColumnTooNarrow, FolderGone, PlayerGone };
    struct Case
    {
        Failure failure;
        const char *cause; // part of the message
    };
    const Case cases[] = {
        {Failure::ColumnTooNarrow, "ScoreArea"},
        {Failure::FolderGone, "non esiste"},
        // Another program's change since the load is refused before the player is
        // looked for.
        {Failure::PlayerGone, "players.dbf è stato modificato da un altro programma dopo il "
                              "caricamento: ricaricare con Aggiorna Percorsi"},
    };
    for (const Case &c : cases) {
        const FixturePlayer p = player(10, "Rossi", 0);
        League league(roster({p}), roster({p}));
        // This table has to be in place before the window loads it. The other two failures are
        // caused after loading, because they concern what happens to the roster while it is on
        // screen.
        if (c.failure == Failure::ColumnTooNarrow)
            narrowScoreArea(league.newPlayers(), p);
        MessageCatcher catcher;
        FrmRating window(league.dir.path());
        window.chooseTeam(0, 0);
        window.choosePlayer(0, 0);
        if (c.failure == Failure::FolderGone) {
            ASSERT_TRUE(QDir().rename(league.newDir(), league.newDir() + QStringLiteral("-via")));
        }
        if (c.failure == Failure::PlayerGone)
            writeRoster(league.newDir(), roster({player(12, "Rossi", 0)}));
        // After the rename the table lives in the renamed folder, and that is where it must be
        // found unchanged.
        const QString file = c.failure == Failure::FolderGone
                                 ? league.newDir() + QStringLiteral("-via/players.dbf")
                                 : league.newPlayers();
        const QByteArray before = TempDir::readFile(file);

        box(window, "cOverAllRtg")->setText(QStringLiteral("91"));
        // 123 is in range and passes the check of the cells, but needs three digits where the
        // narrow column has two. The rating set above would fit, so finding the file unchanged
        // also rules out a partly written row.
        box(window, "cScoreArea")->setText(QStringLiteral("123"));
        clickSave(window);

        ASSERT_EQ(catcher.messages.size(), 1u);
        // The case is ignored because column names are spelt in capitals in the update statement
        // and in mixed case in the table.
        EXPECT_TRUE(catcher.messages[0].contains(QString::fromUtf8(c.cause), Qt::CaseInsensitive))
            << catcher.messages[0].toStdString();
        EXPECT_FALSE(catcher.messages[0].contains(QStringLiteral("completato")));
        EXPECT_EQ(TempDir::readFile(file), before);
        EXPECT_EQ(box(window, "cOverAllRtg")->text(), QStringLiteral("91"));
        EXPECT_EQ(box(window, "cScoreArea")->text(), QStringLiteral("123"));
    }
}

// A save writes all the saved columns and not just the edited ones. Here the grid still shows
// Speed 50 while the table has come to hold 66, so saving a new rating would silently undo the
// other change.
TEST(SavePlayerOne, ATableChangedByAnotherProgramIsRefusedUntilTheRostersAreReloaded)
{
    const FixturePlayer p =
        player(10, "Rossi", 0, {{QStringLiteral("Speed"), DbValue::number(50)}});
    League league(roster({p}), roster({p}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    {
        // Another program (a second editor, the shell) changes the table meanwhile.
        RosterDb other;
        // The block closes this second connection before the window tries to save.
        other.openFolder(league.newDir());
        other.update(QStringLiteral("UPDATE players SET Speed = 66 WHERE PlayerId = 10"));
    }
    // Read after the outside change, since that is the state a refused save has to leave alone.
    const QByteArray outside = league.newPlayersBytes();
    box(window, "cOverAllRtg")->setText(QStringLiteral("91"));

    const QString refused =
        QString::fromUtf8("players.dbf è stato modificato da un altro programma dopo il "
                          "caricamento: ricaricare con Aggiorna Percorsi\n\n"
                          "I valori di Rossi Nome non sono stati salvati: le modifiche restano "
                          "sullo schermo.");
    // A second try without the reload is refused the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        clickSave(window);
        ASSERT_EQ(catcher.messages.size(), static_cast<std::size_t>(attempt + 1));
        EXPECT_EQ(catcher.messages.back(), refused) << attempt;
        EXPECT_EQ(league.newPlayersBytes(), outside) << attempt;
        EXPECT_EQ(box(window, "cOverAllRtg")->text(), QStringLiteral("91")) << attempt;
        EXPECT_EQ(box(window, "cSpeed")->text(), QStringLiteral("50")) << attempt;
    }

    // "Aggiorna Percorsi" shows the other program's change; the saves that follow,
    // one after the other, go through on the table read again.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdAggiorna")),
                      Qt::LeftButton);
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    EXPECT_EQ(box(window, "cSpeed")->text(), QStringLiteral("66"));
    catcher.messages.clear();
    // The second save shows that the window does not mistake its own last write for a change made
    // by another program.
    for (const char *overall : {"91", "92"}) {
        box(window, "cOverAllRtg")->setText(QLatin1String(overall));
        clickSave(window);
        EXPECT_EQ(catcher.messages.back(),
                  QStringLiteral("Aggiornamento valori Rossi Nome completato"));
        EXPECT_EQ(playerOne(window).OverAllRtg, QByteArray(overall).toShort());
    }
    EXPECT_EQ(catcher.messages.size(), 2u);
    EXPECT_EQ(playerOne(window).Speed, 66);
}

// Only a team is chosen, so there is no record to save to. The reset may fill the cells, but the
// save that follows must stay silent and leave the table as it was.
TEST(SavePlayerOne, WithoutPlayerOneNothingHappens)
{
    League league(roster({player(10, "Rossi", 0)}), roster({player(10, "Rossi", 0)}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    const QByteArray before = league.newPlayersBytes();
    clickReset(window);
    clickSave(window);
    EXPECT_TRUE(catcher.messages.empty());
    EXPECT_EQ(league.newPlayersBytes(), before);
}

TEST(SavePlayerOne, AlwaysWritesTheLoadedRosterAndNamesItWhenTheBoxShowsAnother)
{
    // The DSN file and the "Nuovo" box may name a folder chosen after the last load:
    // the save goes to the roster on screen all the same.
    League league(roster({player(10, "Rossi", 0)}), roster({player(10, "Rossi", 0)}));
    const QString other = league.dir.file(QStringLiteral("altro"));
    // The other roster also has a player 10. A save sent to the wrong folder would therefore find
    // its row and succeed, and only the comparison of bytes below would tell.
    writeRoster(other, roster({player(10, "Bianchi", 0)}));
    const QByteArray otherBefore = TempDir::readFile(other + QStringLiteral("/players.dbf"));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    // The DSN file and the box are both changed after the load, so only the window's model still
    // names the folder the players came from.
    CreaDSNsuFile(dsnFilePath(league.dir.path(), DsnCurrent), other);
    QLineEdit *newRoster = window.findChild<QLineEdit *>(QStringLiteral("cNewRooster"));
    newRoster->setText(other);
    box(window, "cOverAllRtg")->setText(QStringLiteral("91"));
    clickSave(window);
    ASSERT_EQ(catcher.messages.size(), 1u);
    // The folder is added to the message because the box names a different one, and the user could
    // otherwise think that one was written.
    EXPECT_TRUE(catcher.messages[0].startsWith(
        QStringLiteral("Aggiornamento valori Rossi Nome completato\n\nCartella scritta: ")))
        << catcher.messages[0].toStdString();
    EXPECT_TRUE(catcher.messages[0].contains(QDir::toNativeSeparators(league.newDir())));
    EXPECT_EQ(TempDir::readFile(other + QStringLiteral("/players.dbf")), otherBefore);
    EXPECT_EQ(playerOne(window).OverAllRtg, 91);
    EXPECT_EQ(QDir::cleanPath(window.model().newRosterDir()), QDir::cleanPath(league.newDir()));
    // The save also points the DSN file back to the loaded roster. Paths are cleaned on both sides
    // so that a different spelling of the same folder does not count.
    EXPECT_EQ(QDir::cleanPath(readDsnSourceDb(dsnFilePath(league.dir.path(), DsnCurrent))),
              QDir::cleanPath(league.newDir()));

    // With the box back on the loaded folder the message is the plain one.
    newRoster->setText(league.newDir());
    catcher.messages.clear();
    box(window, "cOverAllRtg")->setText(QStringLiteral("92"));
    clickSave(window);
    EXPECT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento valori Rossi Nome completato")});
    EXPECT_EQ(playerOne(window).OverAllRtg, 92);
}

// --- Resetting -----------------------------------------------------------------------

TEST(ResetPlayerOne, ZeroesTheRatingsOfColumnZeroOnly)
{
    const FixturePlayer one = player(10, "Rossi", 0);
    const FixturePlayer two = player(20, "Blu", 1);
    League league(roster({one, two}, 60), roster({one, two}, 60));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    // Kept from before the reset to show later that the shirt number is saved as it was.
    const QString number = box(window, "cNumber")->text();

    // Yields one text per cell, row by row, with "-" where a cell is neither a line edit nor a
    // combo box. The placeholder keeps the positions regular, which the index calculation below
    // needs.
    const auto snapshot = [&window] {
        std::vector<QString> texts;
        for (const GridRow &row : GridRows) {
            for (int column = 0; column < GridColumns; ++column) {
                if (QLineEdit *b = box(window, row.control, column))
                    texts.push_back(b->text());
                else if (QComboBox *c = combo(window, row.control, column))
                    texts.push_back(c->currentText());
                else
                    texts.push_back(QStringLiteral("-"));
            }
        }
        return texts;
    };
    const std::vector<QString> before = snapshot();
    clickReset(window);
    const std::vector<QString> after = snapshot();

    // Collects the controls expected to show 0: the rows listed in ResetRows and two named by
    // hand. A set counts each name once, so 53 is the number of distinct rows.
    std::set<std::string> reset;
    for (const GridRow &row : GridRows) {
        if (std::find(ResetRows.begin(), ResetRows.end(), row.field) != ResetRows.end())
            reset.insert(row.control);
    }
    reset.insert("cSuperstar");
    reset.insert("cMaxSuperStar");
    EXPECT_EQ(reset.size(), 53u);
    for (std::size_t r = 0; r < GridRows.size(); ++r) {
        for (int column = 0; column < GridColumns; ++column) {
            // The place of a cell in the snapshot: row 2, column 1 is entry 2 * GridColumns + 1.
            const std::size_t i = r * GridColumns + static_cast<std::size_t>(column);
            // Outside column 0 nothing may move, not even the difference cells: they keep the
            // results of the last comparison until a player is chosen again.
            if (column == 0 && reset.count(GridRows[r].control))
                EXPECT_EQ(after[i], QStringLiteral("0")) << GridRows[r].control;
            else
                EXPECT_EQ(after[i], before[i]) << GridRows[r].control << " " << column;
        }
    }
    // Twice is the same as once; nothing is written.
    clickReset(window);
    EXPECT_EQ(snapshot(), after);
    EXPECT_TRUE(catcher.messages.empty());

    // Player 2 now compares against the zeros, except for the weight.
    window.chooseTeam(1, 1);
    window.choosePlayer(1, 0);
    // Choosing player 2 fills column 6 from what column 0 shows, although the zeros have not been
    // saved yet.
    EXPECT_EQ(box(window, "cOverAllRtg", 6)->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(box(window, "cHOT_SPOT_0", 6)->text(), QStringLiteral("0"));
    EXPECT_EQ(box(window, "cWeight", 6)->text(), QStringLiteral("0"));

    // Saved, the zeros are stored; the hot spots, which this table lacks, are left out.
    clickSave(window);
    ASSERT_EQ(catcher.messages.size(), 1u);
    const PlayerRecord &stored = playerOne(window);
    EXPECT_EQ(stored.OverAllRtg, 0);
    EXPECT_EQ(stored.DunkPack, 0);
    EXPECT_EQ(stored.Superstar, 0);
    EXPECT_EQ(stored.Validsstar, 0);
    // Number and Position are saved with the rest but are not reset, so they must come back with
    // the values they had.
    EXPECT_EQ(QString::number(stored.Number), number);
    EXPECT_EQ(stored.Position, 2);
}

// With no roster loaded the reset still fills its cells, hot spots included. Cells it does not
// cover stay empty, and the position stays without a chosen item.
TEST(ResetPlayerOne, WorksWithoutPlayerOne)
{
    TempDir dir;
    FrmRating window(dir.path());
    clickReset(window);
    EXPECT_EQ(box(window, "cOverAllRtg")->text(), QStringLiteral("0"));
    EXPECT_EQ(box(window, "cHOT_SPOT_13")->text(), QStringLiteral("0"));
    EXPECT_EQ(box(window, "cDunkPack")->text(), QStringLiteral("0"));
    EXPECT_EQ(combo(window, "cMaxSuperStar")->currentText(), QStringLiteral("0"));
    EXPECT_TRUE(box(window, "cNumber")->text().isEmpty());
    EXPECT_TRUE(box(window, "cWeight")->text().isEmpty());
    EXPECT_EQ(combo(window, "cPosition")->currentIndex(), -1);
}

} // namespace

// An installed editor keeps QUADRIVIO.INI and the DSN files in one folder and the
// history and the backups in another: a save and its undo use each where it belongs,
// and the program's own folder gets nothing.
TEST(SavePlayerOne, SettingsAndHistoryLiveInTheFoldersTheProgramWasGiven)
{
    const FixturePlayer p =
        player(10, "Rossi", 0, {{QStringLiteral("OverAllRtg"), DbValue::number(72)}});
    League league(roster({p}), roster({p}));
    TempDir data;
    MessageCatcher catcher;
    QuestionCatcher yes(Reply::Yes);
    FrmRating window(ProgramFolders{league.dir.path(), data.path()});
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    const QByteArray before = league.newPlayersBytes();
    box(window, "cOverAllRtg")->setText(QStringLiteral("91"));
    clickSave(window);
    ASSERT_NE(league.newPlayersBytes(), before);

    EXPECT_TRUE(QFileInfo::exists(league.dir.file(QStringLiteral("DBCurrent.dsn"))));
    EXPECT_FALSE(QFileInfo::exists(league.dir.file(QStringLiteral("cronologia"))));
    EXPECT_FALSE(QFileInfo::exists(league.dir.file(QStringLiteral("backup"))));
    EXPECT_EQ(QDir(data.file(QStringLiteral("backup")))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1);

    QTest::mouseClick(child<QPushButton>(window, "pAnnulla"), Qt::LeftButton);
    EXPECT_EQ(league.newPlayersBytes(), before) << "the undo found its step in the data folder";
}
