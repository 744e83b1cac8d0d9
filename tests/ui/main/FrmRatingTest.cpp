#include "ui/main/FrmRating.h"
#include "core/roster/CodeTables.h"
#include "core/rosterdb/DsnFile.h"
#include "core/settings/IniFiles.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/GridRows.h"

#include "League.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The backgrounds of difference cells: green for a positive number, red for a negative one, white
// for zero and for a cell without a value.
const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// Adds both positions to a rated player. Position 0 is shown as "C"; tests pass a number such as 7
// or 9 to get a player whose position is in no list. Further fields can be appended to set before
// the roster is written.
FixturePlayer player(int id, const char *name, const char *fname, int team, int overall,
                     int position = 0)
{
    FixturePlayer p = ratedPlayer(id, name, fname, team, overall);
    p.set.push_back({QStringLiteral("Position"), DbValue::number(position)});
    p.set.push_back({QStringLiteral("Position2"), DbValue::number(1)});
    return p;
}

// A team label is the third value followed by the second, so the first team reads "Borgo Aquile".
// The second team has the same word in both, and the list then shows it once, as "Lupi".
std::vector<FixtureTeam> twoTeams()
{
    return {{DbValue::number(0), QStringLiteral("Aquile"), QStringLiteral("Borgo")},
            {DbValue::number(1), QStringLiteral("Lupi"), QStringLiteral("Lupi")}};
}

// The order of the players matters: a team's list shows them in the order given here, and the
// tests choose them by that index.
FixtureRoster roster(std::vector<FixturePlayer> players)
{
    FixtureRoster r;
    r.players = std::move(players);
    r.teams = twoTeams();
    return r;
}

// Gives nullptr when the window has no combo box of that name; the callers use the result
// directly.
QComboBox *combo(const FrmRating &w, const QString &name)
{
    return w.findChild<QComboBox *>(name);
}

QLineEdit *box(const FrmRating &w, const QString &name)
{
    return w.findChild<QLineEdit *>(name);
}

// A line edit is filled with the Base colour of its palette, so the colour can be checked without
// painting the window.
QColor background(QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// The league's folders, as the boxes show them at start.
RosterPaths foldersOf(const League &league)
{
    return {league.newDir(), league.oldDir(), league.dir.path()};
}

TEST(FrmRating, TitleAndFixedSize)
{
    TempDir dir;
    FrmRating window(dir.path());
    // Built from the same version macros the program is compiled with, so the expected title
    // follows a change of version.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QUADRIVIO versione %1.%2")
                                        .arg(QUADRIVIO_VERSION_MAJOR)
                                        .arg(QUADRIVIO_VERSION_MINOR));
    EXPECT_EQ(window.objectName(), QStringLiteral("FrmRating"));
    EXPECT_EQ(window.size(), QSize(980, 775));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST(FrmRating, FirstStartIsEmptyAndUsesTheWrittenDefaults)
{
    TempDir dir;
    MessageCatcher catcher;
    FrmRating window(dir.path());
    EXPECT_TRUE(box(window, QStringLiteral("cNewRooster"))->text().isEmpty());
    EXPECT_TRUE(box(window, QStringLiteral("cOldRooster"))->text().isEmpty());
    EXPECT_EQ(combo(window, QStringLiteral("cbTeam_0"))->count(), 0);
    // Both numbers are defaults, as the folder has no settings file yet. The first is the highest
    // player id that is still paired by id with the old roster; above it the name decides.
    EXPECT_EQ(window.numIdMax(), QStringLiteral("3061"));
    EXPECT_EQ(window.numIdMaxRex(), QStringLiteral("937"));
    // The whole file is compared, line ends included: the start writes the two defaults and no
    // folder entries. Those are added when the window closes.
    EXPECT_EQ(dir.read(QStringLiteral("QUADRIVIO.INI")),
              QByteArray("[POSREC]\r\nNumIdMax=3061\r\nNumIdMaxRex=937\r\n"));
    EXPECT_TRUE(catcher.messages.empty());
}

TEST(FrmRating, FixedListsAreFilledAtStart)
{
    TempDir dir;
    FrmRating window(dir.path());
    for (int column : {0, 1, 3, 4}) {
        // Six entries, of which the one at index 5 is two blanks and not an empty text.
        EXPECT_EQ(combo(window, QStringLiteral("cPosition_%1").arg(column))->count(), 6);
        QComboBox *star = combo(window, QStringLiteral("cSuperstar_%1").arg(column));
        // The texts run from 0 to 255, so the index of an entry is also its value.
        ASSERT_EQ(star->count(), 256);
        EXPECT_EQ(star->itemText(0), QStringLiteral("0"));
        EXPECT_EQ(star->itemText(255), QStringLiteral("255"));
    }
    EXPECT_EQ(combo(window, QStringLiteral("cPosition_0"))->itemText(5), QStringLiteral("  "));
    // The window is not shown in this test, so isVisible would be false for every cell.
    // isVisibleTo tells whether the cell would appear once the window does.
    EXPECT_FALSE(box(window, QStringLiteral("cTeam_0"))->isVisibleTo(&window));
    EXPECT_TRUE(box(window, QStringLiteral("cTeam_1"))->isVisibleTo(&window));
    EXPECT_FALSE(box(window, QStringLiteral("cTeam_3"))->isVisibleTo(&window));
    // Limits on the characters typed, not on the value: two characters let a rating go up to 99.
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_0"))->maxLength(), 2);
    EXPECT_EQ(box(window, QStringLiteral("cPlayRValue_0"))->maxLength(), 4);
    EXPECT_EQ(box(window, QStringLiteral("cSSTAR_HF_0"))->maxLength(), 3);
    EXPECT_FALSE(box(window, QStringLiteral("cOverAllRtg_0"))->isReadOnly());
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_1"))->isReadOnly());
    EXPECT_TRUE(box(window, QStringLiteral("cWeight_0"))->isReadOnly());
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_6"))->isReadOnly());
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_0"))->palette().color(QPalette::Base),
              QColor(255, 192, 128));
    // The pattern is anchored at the end so that it counts the cells of the comparison column and
    // not names that have a 6 elsewhere.
    EXPECT_EQ(window.findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("_6$"))).size(),
              50);
}

TEST(FrmRating, ClosingWritesBothFoldersAlsoWhenEmpty)
{
    TempDir dir;
    const QString ini = iniFilePath(dir.path());
    // Only the new folder is set, so the old folder's box starts empty and the close has one
    // filled and one empty entry to write.
    ASSERT_TRUE(writeSetting(Settings::DirNuovo, QStringLiteral("/roster/nuovo"), ini));
    {
        FrmRating window(dir.path());
        EXPECT_EQ(box(window, QStringLiteral("cNewRooster"))->toolTip(),
                  QStringLiteral("/roster/nuovo"));
        window.show();
        // The inner block ends after this click, so the window is closed and destroyed before the
        // settings file is read back.
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cbEsci")),
                          Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(readSetting(Settings::DirNuovo, ini), QStringLiteral("/roster/nuovo"));
    // An empty box is written as a key with an empty value; leaving the key out would make this
    // count 0.
    EXPECT_EQ(TempDir::readFile(ini).count("DirVecchio=\r\n"), 1);
}

TEST(FrmRating, GlobalUpdateWithoutRosterRefusesAndWritesNoDsn)
{
    TempDir dir;
    MessageCatcher catcher;
    FrmRating window(dir.path());
    // No timer stands ready to close a modal window here, because the refusal comes before any
    // window opens.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0], QStringLiteral("Nessun database trovato"));
    EXPECT_FALSE(QFile::exists(dsnFilePath(dir.path(), DsnCurrent)));
}

TEST(FrmRating, ChoosingAPlayerFillsHisColumnsWithDifferences)
{
    FixturePlayer newOne = player(10, "Rossi", "Ugo", 0, 72);
    // Differences are new minus old, one for each colour: overall 72 - 68 = 4, Speed 68 - 72 = -4,
    // Jump 50 - 50 = 0.
    newOne.set.push_back({QStringLiteral("Speed"), DbValue::number(68)});
    newOne.set.push_back({QStringLiteral("Jump"), DbValue::number(50)});
    FixturePlayer oldOne = player(10, "Rossi", "Ugo", 1, 68);
    oldOne.set.push_back({QStringLiteral("Speed"), DbValue::number(72)});
    oldOne.set.push_back({QStringLiteral("Jump"), DbValue::number(50)});
    League league(roster({newOne}), roster({oldOne}));
    FrmRating window(league.dir.path());

    QComboBox *teams = combo(window, QStringLiteral("cbTeam_0"));
    ASSERT_EQ(teams->count(), 2);
    EXPECT_EQ(teams->itemText(0), QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(teams->itemText(1), QStringLiteral("Lupi"));
    pick(teams, 0);
    QComboBox *players = combo(window, QStringLiteral("cbPlayer_0"));
    ASSERT_EQ(players->count(), 1);
    EXPECT_EQ(players->itemText(0), QStringLiteral("Rossi Ugo"));
    // Choosing a team fills the player list and leaves the grid empty until a player is chosen.
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_0"))->text().isEmpty());
    pick(players, 0);

    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_0"))->text(), QStringLiteral("72"));
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_1"))->text(), QStringLiteral("68"));
    struct Expect
    {
        const char *cell;
        const char *text;
        QColor colour;
    };
    for (const Expect &e : {Expect{"cOverAllRtg_2", "4", Green}, Expect{"cSpeed_2", "-4", Red},
                            Expect{"cJump_2", "0", White}}) {
        QLineEdit *cell = box(window, QLatin1String(e.cell));
        EXPECT_EQ(cell->text(), QLatin1String(e.text)) << e.cell;
        EXPECT_EQ(background(cell), e.colour) << e.cell;
    }
    EXPECT_EQ(combo(window, QStringLiteral("cPosition_0"))->currentText(), QStringLiteral("C"));
    // The old record is found by id 10 although it belongs to the other team, and column 1 shows
    // the team of that old record.
    EXPECT_EQ(box(window, QStringLiteral("cTeam_1"))->text(), QStringLiteral("Lupi"));
    // Player 2 is not shown: no comparison.
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_6"))->text().isEmpty());
}

TEST(FrmRating, ComparisonNeedsBothPlayersAndUsesTheCellTexts)
{
    FixturePlayer one = player(10, "Rossi", "Ugo", 0, 72);
    FixturePlayer two = player(20, "Neri", "Al", 1, 80, 3);
    League league(roster({one, two}), roster({one, two}));
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 0);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
    // Typed before player 2 is chosen, since that choice is what fills the comparison. It has to
    // use the 90 on screen, 90 - 80 = 10 in green; the stored 72 would give -8 in red.
    box(window, QStringLiteral("cOverAllRtg_0"))->setText(QStringLiteral("90"));
    box(window, QStringLiteral("cSpeed_0"))->setText(QStringLiteral("5.5"));
    pick(combo(window, QStringLiteral("cbTeam_1")), 1);
    pick(combo(window, QStringLiteral("cbPlayer_1")), 0);
    QLineEdit *overall = box(window, QStringLiteral("cOverAllRtg_6"));
    EXPECT_EQ(overall->text(), QStringLiteral("10"));
    EXPECT_EQ(background(overall), Green);
    // Not a whole number: no comparison value.
    EXPECT_TRUE(box(window, QStringLiteral("cSpeed_6"))->text().isEmpty());
    EXPECT_EQ(background(box(window, QStringLiteral("cSpeed_6"))), White);
}

TEST(FrmRating, PairsByIdUpToTheThresholdAndByNameAbove)
{
    // Ids 3061 and 3062 with a threshold of 3061: the first is paired by id (the old
    // record is renamed), the second by name (the old record has another id).
    FixturePlayer byId = player(3061, "Bianchi", "Ezio", 0, 70);
    FixturePlayer byName = player(3062, "Verdi", "Gino", 0, 71);
    FixturePlayer oldById = player(3061, "Bianco", "Ezio", 0, 60);
    FixturePlayer oldByName = player(999, "Verdi", "Gino", 0, 61);
    League league(roster({byId, byName}), roster({oldById, oldByName}));
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 0);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
    // Each rating shows which rule ran. No old player is named Bianchi, so 60 can be reached by id
    // alone; no old record has id 3062, so the 61 below can be reached by name alone.
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_1"))->text(), QStringLiteral("60"));
    pick(combo(window, QStringLiteral("cbPlayer_0")), 1);
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_1"))->text(), QStringLiteral("61"));
}

TEST(FrmRating, SameNamedPlayersOnTwoTeamsShowTheirOwnRecords)
{
    FixturePlayer first = player(4001, "Rossi", "Ugo", 0, 70);
    FixturePlayer second = player(4002, "Rossi", "Ugo", 1, 80);
    League league(roster({first, second}), roster({first}));
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 1);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
    // Both players are called Rossi Ugo, and a search by name would stop at the first one and show
    // 70. The record has to come from the chosen list entry, whose id is 4002.
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_0"))->text(), QStringLiteral("80"));
    EXPECT_EQ(window.slotTeamPlayers(0).entries[0].PlayerId, 4002);
}

TEST(FrmRating, ReloadKeepsSelectionsThatStillFit)
{
    League league(roster({player(10, "Rossi", "Ugo", 0, 72), player(11, "Neri", "Al", 0, 60),
                          player(12, "Blu", "Ivo", 1, 65)}),
                  roster({player(10, "Rossi", "Ugo", 0, 70)}));
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 0);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 1);
    pick(combo(window, QStringLiteral("cbTeam_1")), 1);
    pick(combo(window, QStringLiteral("cbPlayer_1")), 0);

    // The new roster loses player 11: team 0 now lists one player only.
    FixtureRoster smaller =
        roster({player(10, "Rossi", "Ugo", 0, 72), player(12, "Blu", "Ivo", 1, 66)});
    writeRoster(league.dir.file(QStringLiteral("nuovo")), smaller);
    window.SaveSelect();
    window.Connetti(foldersOf(league), true);
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_3"))->text().isEmpty());
    window.LoadSelect();
    EXPECT_EQ(combo(window, QStringLiteral("cbTeam_0"))->currentIndex(), 0);
    EXPECT_EQ(combo(window, QStringLiteral("cbPlayer_0"))->currentIndex(), -1);
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_0"))->text().isEmpty());
    EXPECT_EQ(combo(window, QStringLiteral("cbPlayer_1"))->currentIndex(), 0);
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_3"))->text(), QStringLiteral("66"));
}

TEST(FrmRating, MissingTableKeepsEverything)
{
    League league(roster({player(10, "Rossi", "Ugo", 0, 72)}),
                  roster({player(10, "Rossi", "Ugo", 0, 70)}));
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 0);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
    QFile::remove(league.dir.file(QStringLiteral("nuovo/teams.dbf")));
    window.Connetti(foldersOf(league), true);
    EXPECT_EQ(combo(window, QStringLiteral("cbTeam_0"))->count(), 2);
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_0"))->text(), QStringLiteral("72"));
    EXPECT_TRUE(catcher.messages.empty());
}

} // namespace

namespace {

// Two players of team 0 and one of team 1 in both rosters, a long team label, and
// player 2 candidates whose position no list shows (7 with an old record, 9 without).
League trialLeague()
{
    std::vector<FixtureTeam> teams = {
        {DbValue::number(0), QStringLiteral("Aquile Bianche Alate"),
         QStringLiteral("Borgo San Lorenzo")},
        {DbValue::number(1), QStringLiteral("Lupi"), QStringLiteral("Lupi")}};
    // The list indexes used by the tests follow from this order: team 0 has Rossi at 0 and Neri at
    // 1, team 1 has Verdi at 0 and Strano at 1. The new roster adds Nuovo at 2.
    std::vector<FixturePlayer> both = {
        player(10, "Rossi", "Ugo", 0, 72), player(11, "Neri", "Al", 0, 60),
        player(20, "Verdi", "Gino", 1, 80, 3), player(21, "Strano", "Leo", 1, 50, 7)};
    FixtureRoster newRoster = roster(both);
    newRoster.players.push_back(player(22, "Nuovo", "Solo", 1, 40, 9));
    // Replaces the short team names that roster() filled in. The old roster needs the long ones
    // too, because cTeam_1 takes its label from there.
    newRoster.teams = teams;
    FixtureRoster oldRoster = roster(both);
    oldRoster.teams = teams;
    return League(newRoster, oldRoster);
}

TEST(FrmRating, TheWheelChangesNoList)
{
    League league = trialLeague();
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    window.chooseTeam(1, 0);
    window.choosePlayer(1, 1);
    QStringList locked;
    for (const char *list : {"cSuperstar", "cMaxSuperStar"}) {
        for (int c : {0, 1, 3, 4})
            locked << QStringLiteral("%1_%2").arg(QLatin1String(list)).arg(c);
    }
    for (const char *list : {"cPosition", "cPosition2"}) {
        for (int c : {1, 3, 4})
            locked << QStringLiteral("%1_%2").arg(QLatin1String(list)).arg(c);
    }
    expectWheelChangesNoList(window, locked);
}

// Tab runs along the editable cells of column 0 in screen order, skipping every
// read-only one; Shift+Tab runs back.
TEST(FrmRating, TabRunsAlongTheEditableCellsOfColumnZero)
{
    TempDir dir;
    FrmRating window(dir.path());
    window.show();
    // Focus and key presses need an active window, so the test stops here if the platform does not
    // activate it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case
    {
        const char *from;
        Qt::Key key;
        const char *to;
    };
    const Case cases[] = {
        {"cNumber_0", Qt::Key_Tab, "cPosition_0"},
        {"cPosition_0", Qt::Key_Tab, "cPosition2_0"},
        {"cPosition2_0", Qt::Key_Tab, "cOverAllRtg_0"}, // not Altezza nor Peso
        {"cOverAllRtg_0", Qt::Key_Backtab, "cPosition2_0"},
        {"cOverAllRtg_0", Qt::Key_Tab, "cPlayRValue_0"},
        {"cCHEMTYPE_0", Qt::Key_Tab, "cThreePTAtt_0"}, // from the left block to the right
        {"cThreePTAtt_0", Qt::Key_Backtab, "cCHEMTYPE_0"},
        {"cHOT_SPOT_13_0", Qt::Key_Tab, "cScoreArea_0"},
        {"cScoreArea_0", Qt::Key_Tab, "cDunkPack_0"},
        {"cDunkPack_0", Qt::Key_Backtab, "cScoreArea_0"},
    };
    // Each case sets its own starting cell, so a wrong stop in one does not shift the cases after
    // it.
    for (const Case &c : cases) {
        QWidget *from = child<QWidget>(window, c.from);
        from->setFocus();
        ASSERT_TRUE(from->hasFocus()) << c.from;
        QTest::keyClick(from, c.key);
        // No widget may have the focus after the key press, and the next line reads the name of
        // the one that has.
        ASSERT_TRUE(QApplication::focusWidget()) << c.from;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.to)) << c.from;
    }
    // No read-only cell is a Tab stop; every editable one is.
    const ComparisonGrid &grid = window.grid();
    for (int row = 0; row < static_cast<int>(GridRows.size()); ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            QWidget *cell = grid.cell(row, column);
            // Not every row has a widget in every column; the empty places have no focus policy to
            // check.
            if (!cell)
                continue;
            const bool editable =
                column == 0 && GridRows[static_cast<std::size_t>(row)].editLength != ReadOnly;
            // Tests the Tab bit alone, so a read-only cell may still take the focus by a click.
            EXPECT_EQ((cell->focusPolicy() & Qt::TabFocus) != 0, editable)
                << cell->objectName().toStdString();
        }
    }
}

// What the grid and the folder boxes show: the beginning of a long team label, every
// caption whole with its text as tooltip, and a label beside each folder box.
TEST(FrmRating, CaptionsLabelsAndLongTeamsReadWhole)
{
    League league = trialLeague();
    FrmRating window(league.dir.path());
    window.show();
    // Widths and positions are compared below, so the layout has to be in its shown state first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 0);
    QLineEdit *team = box(window, QStringLiteral("cTeam_1"));
    EXPECT_EQ(team->text(), QStringLiteral("Borgo San Lorenzo Aquile Bianche Alate"));
    // Confirms that the label really is too long for its cell. A line edit scrolls to keep its
    // cursor in view, so with the cursor at 0 it shows the beginning of the text.
    EXPECT_GT(team->fontMetrics().horizontalAdvance(team->text()), team->width());
    EXPECT_EQ(team->cursorPosition(), 0);

    QFont captionFont;
    for (const GridRow &r : GridRows) {
        auto *caption =
            child<QLabel>(window, QLatin1String(r.control) + QStringLiteral("_caption"));
        ASSERT_TRUE(caption) << r.control;
        EXPECT_EQ(caption->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(caption->toolTip(), caption->text()) << r.control;
        // A caption is whole when the width it asks for fits the width it got.
        EXPECT_LE(caption->sizeHint().width(), caption->width()) << r.control;
        // The address tells the first row apart; its font is the one that all captions are
        // compared with.
        if (&r == &GridRows.front())
            captionFont = caption->font();
        EXPECT_EQ(caption->font(), captionFont) << r.control; // one font for the column
    }
    // The captions may use a smaller font than the window to fit their column, but not a larger
    // one.
    EXPECT_LE(captionFont.pointSizeF(), window.font().pointSizeF());

    struct Beside
    {
        const char *label;
        const char *text;
        const char *box;
    };
    for (const Beside &b : {Beside{"cOldRoosterLabel", "Vecchio", "cOldRooster"},
                            Beside{"cNewRoosterLabel", "Nuovo", "cNewRooster"}}) {
        auto *label = child<QLabel>(window, b.label);
        QLineEdit *folder = box(window, QLatin1String(b.box));
        ASSERT_TRUE(label && folder) << b.label;
        EXPECT_EQ(label->text(), QLatin1String(b.text));
        // The label has to end before its box begins and, by the next check, share its vertical
        // centre.
        EXPECT_LE(label->geometry().right(), folder->geometry().left()) << b.label;
        EXPECT_EQ(label->geometry().center().y(), folder->geometry().center().y()) << b.label;
        EXPECT_LE(label->sizeHint().width(), label->width()) << b.label;
    }
    EXPECT_LT(box(window, QStringLiteral("cOldRooster"))->y(),
              box(window, QStringLiteral("cNewRooster"))->y());
}

// A player 2 who shows no position takes the comparison of the previous pair away,
// with or without an old record.
TEST(FrmRating, APlayerTwoWithoutPositionClearsTheComparison)
{
    struct Case
    {
        const char *what;
        int player; // in team 1's list: Verdi, Strano (7), Nuovo (9, no old record)
    };
    for (const Case c : {Case{"position 7, old record", 1}, Case{"position 9, no old record", 2}}) {
        League league = trialLeague();
        FrmRating window(league.dir.path());
        pick(combo(window, QStringLiteral("cbTeam_0")), 0);
        pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
        pick(combo(window, QStringLiteral("cbTeam_1")), 1);
        ASSERT_EQ(combo(window, QStringLiteral("cbPlayer_1"))->count(), 3) << c.what;
        // Verdi has a position the lists know, so the comparison is filled first. Otherwise the
        // cells checked below would be empty without having been cleared.
        pick(combo(window, QStringLiteral("cbPlayer_1")), 0);
        ASSERT_FALSE(box(window, QStringLiteral("cOverAllRtg_6"))->text().isEmpty()) << c.what;
        pick(combo(window, QStringLiteral("cbPlayer_1")), c.player);
        // An empty text means that no entry is shown, not even the one made of two blanks.
        EXPECT_TRUE(combo(window, QStringLiteral("cPosition_3"))->currentText().isEmpty())
            << c.what;
        // The colour is checked with the text, since a cell could lose its number and keep the
        // green or red of the previous pair.
        for (const char *cell : {"cOverAllRtg_6", "cWeight_6", "cSpeed_6", "cHOT_SPOT_13_6"}) {
            EXPECT_TRUE(box(window, QLatin1String(cell))->text().isEmpty()) << c.what << cell;
            EXPECT_EQ(background(box(window, QLatin1String(cell))), White) << c.what << cell;
        }
    }
}

// Player 1's edits that were not saved are asked about before anything fills his
// column again or the window closes: "Sì" saves them and goes on, "No" goes on without
// them, "Annulla" stays with them and the lists show him again.
TEST(FrmRating, UnsavedEditsOfPlayerOneAreAskedAbout)
{
    enum class Action { OtherPlayer, OtherTeam, Refresh, Search, Esci, CloseBox, TeamEditor };
    enum class Then { WentOn, Stayed };
    struct Case
    {
        const char *what;
        Action action;
        const char *typed; // into cOverAllRtg_0 (72 as stored) before the action
        Reply answer;
        bool asked;
        bool saved;
        Then then;
    };
    const Reply Yes = Reply::Yes, No = Reply::No, Cancel = Reply::Cancel;
    const Case cases[] = {
        {"another player, Sì", Action::OtherPlayer, "90", Yes, true, true, Then::WentOn},
        {"another player, No", Action::OtherPlayer, "90", No, true, false, Then::WentOn},
        {"another player, Annulla", Action::OtherPlayer, "90", Cancel, true, false, Then::Stayed},
        {"another team, Sì", Action::OtherTeam, "90", Yes, true, true, Then::WentOn},
        {"another team, No", Action::OtherTeam, "90", No, true, false, Then::WentOn},
        {"another team, Annulla", Action::OtherTeam, "90", Cancel, true, false, Then::Stayed},
        {"Aggiorna Percorsi, Sì", Action::Refresh, "90", Yes, true, true, Then::WentOn},
        {"Aggiorna Percorsi, Annulla", Action::Refresh, "90", Cancel, true, false, Then::Stayed},
        {"the search box, Sì", Action::Search, "90", Yes, true, true, Then::WentOn},
        {"the search box, Annulla", Action::Search, "90", Cancel, true, false, Then::Stayed},
        {"Esci, Sì", Action::Esci, "90", Yes, true, true, Then::WentOn},
        {"Esci, No", Action::Esci, "90", No, true, false, Then::WentOn},
        {"Esci, Annulla", Action::Esci, "90", Cancel, true, false, Then::Stayed},
        {"the close box, Annulla", Action::CloseBox, "90", Cancel, true, false, Then::Stayed},
        {"Modifiche Team, Sì", Action::TeamEditor, "90", Yes, true, true, Then::WentOn},
        {"Modifiche Team, Annulla", Action::TeamEditor, "90", Cancel, true, false, Then::Stayed},
        // Nothing to ask: no edit, or the value typed back as it was.
        {"no edit", Action::OtherPlayer, nullptr, Cancel, false, false, Then::WentOn},
        {"typed back", Action::OtherTeam, "72", Cancel, false, false, Then::WentOn},
        {"typed back, Esci", Action::Esci, "72", Cancel, false, false, Then::WentOn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        League league = trialLeague();
        MessageCatcher catcher;
        QuestionCatcher questions(c.answer);
        FrmRating window(league.dir.path());
        window.show();
        QComboBox *teams = combo(window, QStringLiteral("cbTeam_0"));
        QComboBox *players = combo(window, QStringLiteral("cbPlayer_0"));
        QLineEdit *overall = box(window, QStringLiteral("cOverAllRtg_0"));
        pick(teams, 0);
        pick(players, 0); // Rossi Ugo, 72
        if (c.typed) {
            overall->selectAll();
            QTest::keyClicks(overall, QLatin1String(c.typed));
        }
        const QByteArray before = league.newPlayersBytes();

        QString opened;
        switch (c.action) {
        case Action::OtherPlayer:
            QTest::keyClick(players, Qt::Key_Down);
            break;
        case Action::OtherTeam:
            QTest::keyClick(teams, Qt::Key_Down);
            break;
        case Action::Refresh:
            QTest::mouseClick(child<QPushButton>(window, "cmdAggiorna"), Qt::LeftButton);
            break;
        case Action::Search: {
            auto *search = child<QLineEdit>(window, "cCercaGiocatore");
            search->setFocus();
            QTest::keyClicks(search, QStringLiteral("verdi"));
            QTest::keyClick(search, Qt::Key_Return);
            break;
        }
        case Action::Esci:
            QTest::mouseClick(child<QPushButton>(window, "cbEsci"), Qt::LeftButton);
            break;
        case Action::CloseBox:
            window.close();
            break;
        case Action::TeamEditor:
            ifModalOpens([&opened](QWidget &w) {
                opened = w.objectName();
                w.close();
            });
            QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
            QApplication::processEvents();
            break;
        }

        if (c.asked) {
            EXPECT_EQ(questions.questions,
                      std::vector<QString>{QStringLiteral(
                          "Le modifiche a Rossi Ugo non sono state salvate. Salvarle?")});
        } else {
            EXPECT_TRUE(questions.questions.empty());
        }
        EXPECT_EQ(league.newPlayersBytes() != before, c.saved);
        if (c.saved) {
            ASSERT_FALSE(catcher.messages.empty());
            EXPECT_EQ(catcher.messages.front(),
                      QStringLiteral("Aggiornamento valori Rossi Ugo completato"));
        }
        if (c.then == Then::Stayed) {
            // The lists show player 1 again, his edits still on screen.
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(teams->currentIndex(), 0);
            EXPECT_EQ(players->currentIndex(), 0);
            EXPECT_EQ(overall->text(), QLatin1String(c.typed));
            EXPECT_TRUE(opened.isEmpty());
            continue;
        }
        switch (c.action) {
        case Action::OtherPlayer:
            EXPECT_EQ(players->currentIndex(), 1);
            EXPECT_EQ(overall->text(), QStringLiteral("60"));
            break;
        case Action::OtherTeam:
            // The grid keeps its player until one of the new team is chosen: as
            // stored, or as just saved.
            EXPECT_EQ(teams->currentIndex(), 1);
            EXPECT_EQ(players->currentIndex(), -1);
            EXPECT_EQ(overall->text(), QLatin1String(c.saved ? "90" : "72"));
            break;
        case Action::Refresh:
            EXPECT_EQ(teams->currentIndex(), -1);
            EXPECT_TRUE(overall->text().isEmpty());
            break;
        case Action::Search:
            EXPECT_EQ(teams->currentIndex(), 1);
            EXPECT_EQ(players->currentText(), QStringLiteral("Verdi Gino"));
            EXPECT_EQ(overall->text(), QStringLiteral("80"));
            break;
        case Action::Esci:
        case Action::CloseBox:
            EXPECT_FALSE(window.isVisible());
            break;
        case Action::TeamEditor:
            EXPECT_EQ(opened, QStringLiteral("FrmTeams"));
            EXPECT_EQ(overall->text(), QLatin1String(c.saved ? "90" : "72"));
            break;
        }
    }
}

// Slot 2 has no unsaved edits: its choices ask nothing, whatever player 1 holds.
TEST(FrmRating, PlayerTwosChoicesAskNothing)
{
    League league = trialLeague();
    // With "Annulla" as the answer, a question asked by mistake would also undo the choice of
    // player 2 and leave the comparison empty.
    QuestionCatcher questions(Reply::Cancel);
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 0);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
    // Leaves player 1 with an unsaved value, 90 against the stored 72. It also feeds the
    // comparison at the end: 90 - 80 = 10.
    box(window, QStringLiteral("cOverAllRtg_0"))->setText(QStringLiteral("90"));
    pick(combo(window, QStringLiteral("cbTeam_1")), 1);
    pick(combo(window, QStringLiteral("cbPlayer_1")), 0);
    EXPECT_TRUE(questions.questions.empty());
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_0"))->text(), QStringLiteral("90"));
    EXPECT_EQ(box(window, QStringLiteral("cOverAllRtg_6"))->text(), QStringLiteral("10"));
}

// "Sì" whose save is refused stays: the value that cannot be saved is on screen and
// the other player is not shown.
TEST(FrmRating, AYesWhoseSaveFailsStays)
{
    League league = trialLeague();
    MessageCatcher catcher;
    QuestionCatcher questions(Reply::Yes);
    FrmRating window(league.dir.path());
    pick(combo(window, QStringLiteral("cbTeam_0")), 0);
    pick(combo(window, QStringLiteral("cbPlayer_0")), 0);
    // An empty cell differs from the stored 72, so it counts as an edit and is asked about, but it
    // cannot be saved as a number.
    box(window, QStringLiteral("cOverAllRtg_0"))->clear();
    const QByteArray before = league.newPlayersBytes();
    QTest::keyClick(combo(window, QStringLiteral("cbPlayer_0")), Qt::Key_Down);
    EXPECT_EQ(questions.questions.size(), 1u);
    // The one message is the refusal, which names the empty value; no message of a completed save
    // may follow it.
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("vuoto")))
        << catcher.messages[0].toStdString();
    EXPECT_EQ(league.newPlayersBytes(), before);
    EXPECT_EQ(combo(window, QStringLiteral("cbPlayer_0"))->currentIndex(), 0);
    EXPECT_TRUE(box(window, QStringLiteral("cOverAllRtg_0"))->text().isEmpty());
}

// What a load says. At start-up a missing table is silent, and the grid shows how to
// choose the folders while no roster is loaded; "Aggiorna Percorsi" names every
// missing table by folder, keeps the roster and puts its folders back in the boxes;
// only when a roster was loaded does a message say that it stays in use.
TEST(FrmRating, WhatALoadSays)
{
    const auto spoil = [](const QString &table) {
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("questo non è un file dbf");
    };
    const auto native = [](const QString &path) { return QDir::toNativeSeparators(path); };
    struct Case
    {
        const char *what;
        // Before the window starts, and then (when given) before "Aggiorna Percorsi".
        std::function<void(const League &)> atStart;
        std::function<void(const League &, FrmRating &)> beforeRefresh;
        std::function<QStringList(const League &)> says; // parts of the one message; none
        bool kept;                                       // "Restano in uso ..." said
        bool hint;
    };
    const Case cases[] = {
        {"first start, no folders", [](const League &l) { l.setFolders(QString(), QString()); },
         nullptr, nullptr, false, true},
        {"start-up, a table missing", [](const League &l) { QFile::remove(l.newPlayers()); },
         nullptr, nullptr, false, true},
        {"start-up, a table that cannot be read",
         [&](const League &l) { spoil(l.oldDir() + QStringLiteral("/players.dbf")); }, nullptr,
         [](const League &) {
             return QStringList{QStringLiteral("Caricamento dei roster interrotto")};
         },
         false, true},
        {"a roster loaded", nullptr, nullptr, nullptr, false, false},
        {"refreshed on folders that miss tables", nullptr,
         [](const League &l, FrmRating &w) {
             QDir(l.dir.path()).mkpath(QStringLiteral("vuota"));
             QDir(l.dir.path()).mkpath(QStringLiteral("mezza"));
             QFile::copy(l.oldDir() + QStringLiteral("/players.dbf"),
                         l.dir.file(QStringLiteral("mezza/players.dbf")));
             box(w, QStringLiteral("cNewRooster"))->setText(l.dir.file(QStringLiteral("vuota")));
             box(w, QStringLiteral("cOldRooster"))->setText(l.dir.file(QStringLiteral("mezza")));
         },
         [&](const League &l) {
             return QStringList{
                 QStringLiteral("Nella cartella %1 manca appearance.dbf.")
                     .arg(native(l.dir.file(QStringLiteral("mezza")))),
                 QStringLiteral(
                     "Nella cartella %1 mancano players.dbf, appearance.dbf e teams.dbf.")
                     .arg(native(l.dir.file(QStringLiteral("vuota"))))};
         },
         true, false},
        {"refreshed with an empty box", nullptr,
         [](const League &, FrmRating &w) { box(w, QStringLiteral("cOldRooster"))->clear(); },
         [](const League &) {
             return QStringList{
                 QString::fromUtf8("Non è indicata la cartella del roster Vecchio.")};
         },
         true, false},
        {"refreshed on a table that cannot be read", nullptr,
         [&](const League &l, FrmRating &) { spoil(l.newPlayers()); },
         [](const League &) {
             return QStringList{QStringLiteral("Caricamento dei roster interrotto")};
         },
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        League league = trialLeague();
        if (c.atStart)
            c.atStart(league);
        MessageCatcher catcher;
        FrmRating window(league.dir.path());
        window.show();
        if (c.beforeRefresh) {
            ASSERT_TRUE(catcher.messages.empty());
            window.chooseTeam(0, 1);
            c.beforeRefresh(league, window);
            QTest::mouseClick(child<QPushButton>(window, "cmdAggiorna"), Qt::LeftButton);
            // The roster stays, with the choice made in it, and the boxes name it.
            EXPECT_EQ(combo(window, QStringLiteral("cbTeam_0"))->currentIndex(), 1);
            EXPECT_EQ(box(window, QStringLiteral("cNewRooster"))->text(), league.newDir());
            EXPECT_EQ(box(window, QStringLiteral("cOldRooster"))->text(), league.oldDir());
        }
        if (c.says) {
            ASSERT_EQ(catcher.messages.size(), 1u);
            const QString &message = catcher.messages[0];
            for (const QString &part : c.says(league))
                EXPECT_TRUE(message.contains(part)) << message.toStdString();
            EXPECT_EQ(message.contains(QStringLiteral("Restano in uso i roster caricati prima.")),
                      c.kept)
                << message.toStdString();
        } else {
            EXPECT_TRUE(catcher.messages.empty());
        }
        auto *hint = child<QLabel>(window, "gridHint");
        EXPECT_EQ(hint->isVisible(), c.hint);
        if (c.hint) {
            // It covers no caption or cell of the grid: the rows make room for it.
            const QRect covered(hint->mapTo(&window, QPoint(0, 0)), hint->size());
            for (QWidget *cell : window.grid().rowArea()->findChildren<QWidget *>()) {
                const QRect place(cell->mapTo(&window, QPoint(0, 0)), cell->size());
                EXPECT_FALSE(cell->isVisible() && covered.intersects(place))
                    << cell->objectName().toStdString();
            }
        }
    }
}

} // namespace
