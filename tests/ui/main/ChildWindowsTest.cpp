#include "core/rosterdb/DsnFile.h"
#include "core/settings/SettingsKeys.h"
#include "core/write/History.h"
#include "core/write/RosterWrite.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/confronto/FrmConfronto.h"
#include "ui/consulta/FrmConsulta.h"
#include "ui/globali/FrmGlobali.h"
#include "ui/main/FrmRating.h"
#include "ui/teams/FrmTeams.h"

#include "League.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

// The main window as the host of the child windows: it alone opens them, and it
// carries out their reloads.

namespace {

QComboBox *combo(const QWidget &w, const char *name)
{
    return child<QComboBox>(w, name);
}

// Clicks near the left edge, 8 pixels in and at half height, not at the centre. The function
// returns void because ASSERT_TRUE needs that; when it fails it leaves this helper and not the
// calling test.
void click(const QWidget &w, const char *name)
{
    QWidget *target = w.findChild<QWidget *>(QLatin1String(name));
    ASSERT_TRUE(target) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
}

// Returns the text in the cell, so a test sees what the grid displays even where the model already
// holds another value.
QString overallShown(const FrmRating &main)
{
    return child<QLineEdit>(main, "cOverAllRtg_0")->text();
}

// Clicks a main-window button; while the modal window it opens is shown, notes its
// name and whether it is modal, then closes it.
struct Opened
{
    QString name;
    bool modal = false;
};
Opened openFrom(FrmRating &main, const char *button)
{
    Opened opened;
    whenModalOpens([&](QWidget &w) {
        opened.name = w.objectName();
        opened.modal = w.isModal();
        w.close();
    });
    click(main, button);
    return opened;
}

QTreeView *listOf(const FrmConsulta &w)
{
    return child<QTreeView>(w, QStringLiteral("lvVSSTeams"));
}

// The ratings browser's surnames, top to bottom.
QStringList names(QTreeView *list)
{
    // Column 2 is read through the model's display role, so this gives the text as the view shows
    // it, without the blanks that the table's own text can carry.
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out.append(list->model()->index(r, 2).data().toString());
    return out;
}

TEST(ChildWindows, ModificheTeamOpensTheEditorModallyWithoutWritingTheDsn)
{
    League league = smallLeague();
    FrmRating main(league.dir.path());
    // A folder chosen but not loaded yet: opening the editor does not point the DSN
    // file at it.
    const QString dsn = dsnFilePath(league.dir.path(), DsnCurrent);
    // Taken after the main window is built, so whatever its start does to the DSN file does not
    // count as a change made by opening the editor.
    const QByteArray before = TempDir::readFile(dsn);
    main.findChild<QLineEdit *>(QStringLiteral("cNewRooster"))->setText(league.oldDir());
    const Opened opened = openFrom(main, "Command1");
    EXPECT_EQ(opened.name, QStringLiteral("FrmTeams"));
    EXPECT_TRUE(opened.modal);
    EXPECT_EQ(TempDir::readFile(dsn), before);
}

TEST(ChildWindows, ATeamSaveWritesTheLoadedRosterAndKeepsTheMainWindowsSelections)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FrmRating main(league.dir.path());
    // The first argument is the slot and the second the index in its list: cbTeam_0 goes to 0 and
    // cbPlayer_0 to 1. Player index 1 makes the later check meaningful, as a reload that merely
    // took the first player would show 0.
    main.chooseTeam(0, 0);
    main.choosePlayer(0, 1);
    ASSERT_EQ(combo(main, "cbPlayer_0")->currentIndex(), 1);
    // A folder chosen but not loaded: the save still goes to the roster on screen.
    main.findChild<QLineEdit *>(QStringLiteral("cNewRooster"))->setText(league.oldDir());
    // The folder in the box is the place a wrong save would go to, so its table is compared byte
    // for byte after the save.
    const QByteArray old = TempDir::readFile(league.oldDir() + QStringLiteral("/players.dbf"));

    FrmTeams editor(main, &main);
    editor.chooseTeam(0);
    // Every listed player of the team is switched off, which the model must report as IsPlayable 0
    // for the first two players once the main window has reloaded.
    for (int row = 0; row < editor.list()->rowCount(); ++row)
        editor.list()->item(row, FrmTeams::EnableColumn)->setText(QStringLiteral("0"));
    click(editor, "pEsegui");

    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(catcher.messages[0].startsWith(QStringLiteral("Aggiornamento squadre completato")));
    EXPECT_TRUE(catcher.messages[0].contains(QDir::toNativeSeparators(league.newDir())))
        << catcher.messages[0].toStdString();
    EXPECT_EQ(TempDir::readFile(league.oldDir() + QStringLiteral("/players.dbf")), old);
    // The save has to point the DSN file at the loaded folder too. Both paths are cleaned so that
    // a doubled or trailing separator does not make equal folders differ.
    EXPECT_EQ(QDir::cleanPath(readDsnSourceDb(dsnFilePath(league.dir.path(), DsnCurrent))),
              QDir::cleanPath(league.newDir()));
    // The reload read the roster that was written, not the one in the box, and chose
    // the same team and player again.
    EXPECT_EQ(QDir::cleanPath(main.model().newRosterDir()), QDir::cleanPath(league.newDir()));
    EXPECT_EQ(main.model().NewPlayers()[0].IsPlayable, 0);
    EXPECT_EQ(main.model().NewPlayers()[1].IsPlayable, 0);
    EXPECT_EQ(combo(main, "cbTeam_0")->currentIndex(), 0);
    EXPECT_EQ(combo(main, "cbPlayer_0")->currentIndex(), 1);
}

TEST(ChildWindows, AnImportReloadsTheMainWindowWithoutItsSelections)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FrmRating main(league.dir.path());
    main.chooseTeam(0, 0);
    main.choosePlayer(0, 0);
    ASSERT_EQ(overallShown(main), QStringLiteral("70"));
    FrmTeams editor(main, &main);
    editor.ImportFromOldRoster(false);
    ASSERT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento squadre completato.")});
    // Unlike after a team save, the choices are gone: no team is selected, the player list is
    // empty and the grid shows no rating, where it showed 70 before the import.
    EXPECT_EQ(combo(main, "cbTeam_0")->currentIndex(), -1);
    EXPECT_EQ(combo(main, "cbPlayer_0")->count(), 0);
    EXPECT_TRUE(overallShown(main).isEmpty());
}

TEST(ChildWindows, AGlobalUpdateReloadsTheMainWindowAndStaysOpenWithItsChoices)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FrmRating main(league.dir.path());
    main.chooseTeam(0, 0);
    main.choosePlayer(0, 0); // player 1: C, PF, overall 70
    ASSERT_EQ(overallShown(main), QStringLiteral("70"));

    FrmGlobali w(main, &main);
    w.show();
    pick(combo(w, "cbPos1"), 1);     // C
    pick(combo(w, "cbValore"), 104); // 5
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento valori completato")});
    // The selections came back and the grid shows what is stored now.
    EXPECT_EQ(combo(main, "cbPlayer_0")->currentIndex(), 0);
    // The chosen value is added to the stored rating of the players in the chosen position: 70 + 5
    // = 75.
    EXPECT_EQ(overallShown(main), QStringLiteral("75"));
    EXPECT_EQ(main.model().NewPlayers()[1].OverAllRtg, 60); // an SG
    EXPECT_EQ(main.model().NewPlayers()[2].OverAllRtg, 85); // the other C

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(combo(w, "cbPos1")->currentText(), QStringLiteral("C"));
    // The second run starts from the value stored by the first, 75 + 5 = 80. It works without
    // picking anything again, which shows that both lists kept their choices.
    click(w, "pEsegui");
    EXPECT_EQ(catcher.messages.size(), 2u);
    EXPECT_EQ(overallShown(main), QStringLiteral("80"));

    click(w, "pEsci");
    EXPECT_FALSE(w.isVisible());
}

TEST(ChildWindows, TheMainWindowOpensTheGlobalUpdateModallyWithoutWritingTheDsn)
{
    League league = smallLeague();
    FrmRating main(league.dir.path());
    const QString dsn = dsnFilePath(league.dir.path(), DsnCurrent);
    // Removed once the main window has started, so a DSN file found at the end could come from
    // nothing but the opening of the child window.
    QFile::remove(dsn);
    const Opened opened = openFrom(main, "Command3");
    EXPECT_EQ(opened.name, QStringLiteral("FrmGlobali"));
    EXPECT_TRUE(opened.modal);
    // The write writes it, from the folder that was loaded.
    EXPECT_FALSE(QFile::exists(dsn));
}

TEST(ChildWindows, ConsultaMainWindowOpensItModallyOnTheLoadedRoster)
{
    TempDir dir;
    FixturePlayer p;
    p.playerId = 10;
    p.name = QStringLiteral("Rossi");
    p.fName = QStringLiteral("Ugo");
    p.set = {{QStringLiteral("Team"), DbValue::number(0)}};
    FixtureRoster roster;
    roster.players = {p};
    roster.teams = {{DbValue::number(0), QStringLiteral("Aquile"), QStringLiteral("Borgo")}};
    writeRoster(dir.file(QStringLiteral("nuovo")), roster);
    writeRoster(dir.file(QStringLiteral("vecchio")), roster);
    const QString ini = iniFilePath(dir.path());
    writeSetting(Settings::DirNuovo, dir.file(QStringLiteral("nuovo")), ini);
    writeSetting(Settings::DirVecchio, dir.file(QStringLiteral("vecchio")), ini);
    writeSetting(Settings::DirExp, QStringLiteral("/dati"), ini);

    MessageCatcher catcher;
    FrmRating main(dir.path());
    ASSERT_TRUE(catcher.shown.empty());
    bool seen = false;
    whenModalOpens<FrmConsulta>([&seen](FrmConsulta &window) {
        seen = true;
        EXPECT_TRUE(window.isModal());
        EXPECT_EQ(child<QLineEdit>(window, QStringLiteral("cPercorso"))->text(),
                  QStringLiteral("/dati"));
        window.chooseTeam(2);
        // Shown without the pad of its column; held as the table stores it.
        EXPECT_EQ(names(listOf(window)), QStringList{QStringLiteral("Rossi")});
        EXPECT_EQ(window.list().text(0, 2), QStringLiteral("Rossi       "));
        window.close();
    });
    QTest::mouseClick(main.findChild<QPushButton *>(QStringLiteral("pConsulta")), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The program ends with the main window and does not destroy it: the comparison window
// closes with it, keeping its export folder as its own closing does.
TEST(ChildWindows, TheComparisonWindowClosesWithTheMainWindowAndKeepsItsFolder)
{
    TempDir dir;
    const QString ini = iniFilePath(dir.path());
    FrmRating main(dir.path());
    click(main, "pConfronto");
    QPointer<FrmConfronto> comparison;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<FrmConfronto *>(w); c && c->isVisible())
            comparison = c;
    }
    ASSERT_TRUE(comparison);
    child<QLineEdit>(*comparison, "cPercorso")->setText(dir.file(QStringLiteral("csv")));
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(comparison && comparison->isVisible());
    EXPECT_EQ(readSetting(Settings::DirExp, ini), dir.file(QStringLiteral("csv")));
}

TEST(ChildWindows, TheMainWindowOpensThePlaybooksModally)
{
    TempDir dir;
    FrmRating main(dir.path());
    const Opened opened = openFrom(main, "Command4");
    EXPECT_EQ(opened.name, QStringLiteral("fOffPlayBook"));
    EXPECT_TRUE(opened.modal);
}

} // namespace

namespace {

// With no roster loaded, an import of "Modifiche Team" says so first, without a
// preview, and writes nothing: no DSN file, no table.
TEST(ChildWindows, AnImportWithoutARosterSaysSoAndWritesNothing)
{
    for (const char *import : {"M_Vecchio_Trade", "M_Vecchio_Ratings"}) {
        TempDir dir;
        MessageCatcher catcher;
        int previews = 0;
        setPreviewAnswer([&previews](const QString &, const WritePreview &) {
            ++previews;
            return true;
        });
        FrmRating main(dir.path());
        whenModalOpens([import](QWidget &editor) {
            auto *action = editor.findChild<QAction *>(QLatin1String(import));
            ASSERT_TRUE(action) << import;
            action->trigger();
            editor.close();
        });
        click(main, "Command1");
        setPreviewAnswer([](const QString &, const WritePreview &) { return true; });
        EXPECT_EQ(previews, 0) << import;
        EXPECT_EQ(catcher.messages,
                  std::vector<QString>{QString::fromUtf8(
                      "Nessun roster è caricato.\n\nNon è stato importato nulla.")})
            << import;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("QUADRIVIO.INI")})
            << import;
    }
}

} // namespace

namespace {

// Answers the questions in the order given ("Annulla" to any further one), and keeps
// them, while it lives. `beforeAnswer` runs while a question waits for its answer, as
// another program might write meanwhile.
class Answers
{
public:
    explicit Answers(std::vector<Reply> replies)
        : m_replies(std::move(replies))
    {
        m_before = setQuestionSink([this](const ShownMessage &m) {
            asked.push_back(m.text);
            if (beforeAnswer)
                beforeAnswer(asked.size());
            return m_next < m_replies.size() ? m_replies[m_next++] : Reply::Cancel;
        });
    }
    ~Answers() { setQuestionSink(std::move(m_before)); }
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;

    std::vector<QString> asked;
    std::function<void(std::size_t questionsSoFar)> beforeAnswer;

private:
    std::vector<Reply> m_replies;
    std::size_t m_next = 0;
    QuestionSink m_before;
};

enum class Action {
    Undo,           // "Annulla"
    UndoKey,        // Ctrl+Z
    CronologiaUndo, // "Annulla fino a questa" on the step written before
    Redo,           // "Ripeti", with the step written before undone
    RedoKey,        // Ctrl+Y, the same
    CronologiaRedo, // "Ripeti fino a questa" on that undone step
    GlobalUpdate,
    TeamSave,
};

bool redoes(Action a)
{
    return a == Action::Redo || a == Action::RedoKey || a == Action::CronologiaRedo;
}

// Drives one action on the main window as the user would.
void run(FrmRating &main, Action action)
{
    const auto key = [&main](Qt::Key k) {
        // The shortcuts act in the active window, outside a text cell being edited.
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        QWidget *focus = child<QPushButton>(main, "pSalvaPlayer");
        focus->setFocus();
        QTest::keyClick(focus, k, Qt::ControlModifier);
    };
    const auto cronologia = [&main](const char *button) {
        bool opened = false;
        whenModalOpens([&opened, button](QWidget &w) {
            opened = true;
            auto *list = child<QTreeWidget>(w, "lvCronologia");
            ASSERT_TRUE(list);
            ASSERT_EQ(list->topLevelItemCount(), 1);
            list->setCurrentItem(list->topLevelItem(0)); // the step written before
            click(w, button);
            w.close();
        });
        click(main, "pCronologia");
        EXPECT_TRUE(opened);
    };
    switch (action) {
    case Action::Undo:
        click(main, "pAnnulla");
        break;
    case Action::UndoKey:
        key(Qt::Key_Z);
        break;
    case Action::CronologiaUndo:
        cronologia("pAnnullaFino");
        break;
    case Action::Redo:
        click(main, "pRipeti");
        break;
    case Action::RedoKey:
        key(Qt::Key_Y);
        break;
    case Action::CronologiaRedo:
        cronologia("pRipetiFino");
        break;
    case Action::GlobalUpdate: {
        FrmGlobali w(main, &main);
        pick(combo(w, "cbPos1"), 1);     // C
        pick(combo(w, "cbValore"), 104); // 5
        click(w, "pEsegui");
        break;
    }
    case Action::TeamSave: {
        FrmTeams editor(main, &main);
        editor.chooseTeam(0);
        editor.list()->item(1, FrmTeams::EnableColumn)->setText(QStringLiteral("0"));
        click(editor, "pEsegui");
        break;
    }
    }
}

// Every undo and redo, and a child window's write, reach the roster through the main
// window, which first settles player 1's unsaved edit (99 typed over his 70): the
// question about it comes before anything else; "Sì" saves it (so that an undo then
// names that save, and a redo finds nothing left to redo), "No" drops it, and
// "Annulla" writes nothing at all. The step an undo or redo question names is the one
// moved: when another program writes a step while the question waits, nothing moves.
// The child windows are made here rather than opened by their buttons, which ask
// before they open them.
TEST(ChildWindows, EveryUndoRedoAndChildWindowsWriteSettlesPlayerOnesEditsFirst)
{
    struct Case
    {
        const char *what;
        Action action;
        std::vector<Reply> answers;
        const char *asks;   // the start of the second question; nullptr: none is asked
        const char *says;   // the start of the last message; nullptr: not checked
        bool meanwhile;     // another program writes while the second question waits
        bool changed;       // the roster's bytes differ afterwards
        int stored;         // player 1's overall in the roster afterwards
        const char *shown;  // and in his column
        int secondsOverall; // 65 while the step written before is done, 60 while undone
    };
    const Reply Yes = Reply::Yes, No = Reply::No, Cancel = Reply::Cancel;
    const char *undoSave = "Annullare «Salva P1: Cognome1 Nome1» del ";
    const char *undoFirst = "Annullare «Prima» del ";
    const char *redoFirst = "Ripetere «Prima» del ";
    const char *changedMeanwhile = "La cronologia è cambiata dopo la domanda";
    const Case cases[] = {
        // Saved, then undone: the roster is as it was.
        {"Annulla, Sì, then Sì",
         Action::Undo,
         {Yes, Yes},
         undoSave,
         "Annullato",
         false,
         false,
         70,
         "70",
         65},
        {"Annulla, Sì, then No",
         Action::Undo,
         {Yes, No},
         undoSave,
         nullptr,
         false,
         true,
         99,
         "99",
         65},
        {"Annulla, No, then Sì",
         Action::Undo,
         {No, Yes},
         undoFirst,
         "Annullato",
         false,
         true,
         70,
         "70",
         60},
        {"Annulla, Annulla", Action::Undo, {Cancel}, nullptr, nullptr, false, false, 70, "99", 65},
        {"Annulla, No, then Sì after another write",
         Action::Undo,
         {No, Yes},
         undoFirst,
         changedMeanwhile,
         true,
         true,
         70,
         "70",
         65},
        {"Ctrl+Z, Sì, then Sì",
         Action::UndoKey,
         {Yes, Yes},
         undoSave,
         "Annullato",
         false,
         false,
         70,
         "70",
         65},
        {"Ctrl+Z, No, then Sì",
         Action::UndoKey,
         {No, Yes},
         undoFirst,
         "Annullato",
         false,
         true,
         70,
         "70",
         60},
        {"Ctrl+Z, Annulla",
         Action::UndoKey,
         {Cancel},
         nullptr,
         nullptr,
         false,
         false,
         70,
         "99",
         65},
        // The save is a step of its own, after the chosen one: both are undone.
        {"Annulla fino a questa, Sì, then Sì",
         Action::CronologiaUndo,
         {Yes, Yes},
         undoFirst,
         "Annullato",
         false,
         true,
         70,
         "70",
         60},
        {"Annulla fino a questa, No, then Sì",
         Action::CronologiaUndo,
         {No, Yes},
         undoFirst,
         "Annullato",
         false,
         true,
         70,
         "70",
         60},
        {"Annulla fino a questa, Annulla",
         Action::CronologiaUndo,
         {Cancel},
         nullptr,
         nullptr,
         false,
         false,
         70,
         "99",
         65},
        {"Annulla fino a questa, No, then Sì after another write",
         Action::CronologiaUndo,
         {No, Yes},
         undoFirst,
         changedMeanwhile,
         true,
         true,
         70,
         "70",
         65},
        // Saving the edit is a new write, which ends the redo side.
        {"Ripeti, Sì",
         Action::Redo,
         {Yes},
         nullptr,
         "Non ci sono modifiche da ripetere",
         false,
         true,
         99,
         "99",
         60},
        {"Ripeti, No, then Sì",
         Action::Redo,
         {No, Yes},
         redoFirst,
         "Ripetuto",
         false,
         true,
         70,
         "70",
         65},
        {"Ripeti, Annulla", Action::Redo, {Cancel}, nullptr, nullptr, false, false, 70, "99", 60},
        {"Ripeti, No, then Sì after another write",
         Action::Redo,
         {No, Yes},
         redoFirst,
         "Non ci sono modifiche da ripetere",
         true,
         true,
         70,
         "70",
         60},
        {"Ctrl+Y, Sì",
         Action::RedoKey,
         {Yes},
         nullptr,
         "Non ci sono modifiche da ripetere",
         false,
         true,
         99,
         "99",
         60},
        {"Ctrl+Y, No, then Sì",
         Action::RedoKey,
         {No, Yes},
         redoFirst,
         "Ripetuto",
         false,
         true,
         70,
         "70",
         65},
        {"Ctrl+Y, Annulla",
         Action::RedoKey,
         {Cancel},
         nullptr,
         nullptr,
         false,
         false,
         70,
         "99",
         60},
        {"Ripeti fino a questa, Sì",
         Action::CronologiaRedo,
         {Yes},
         nullptr,
         "La cronologia è cambiata: la modifica scelta non si può più ripetere",
         false,
         true,
         99,
         "99",
         60},
        {"Ripeti fino a questa, No, then Sì",
         Action::CronologiaRedo,
         {No, Yes},
         redoFirst,
         "Ripetuto",
         false,
         true,
         70,
         "70",
         65},
        {"Ripeti fino a questa, Annulla",
         Action::CronologiaRedo,
         {Cancel},
         nullptr,
         nullptr,
         false,
         false,
         70,
         "99",
         60},
        // Overall + 5 for the centres: 104 only when the 99 was written before.
        {"Aggiorna, Sì",
         Action::GlobalUpdate,
         {Yes},
         nullptr,
         nullptr,
         false,
         true,
         104,
         "104",
         65},
        {"Aggiorna, Annulla",
         Action::GlobalUpdate,
         {Cancel},
         nullptr,
         nullptr,
         false,
         false,
         70,
         "99",
         65},
        {"Salva Team, No", Action::TeamSave, {No}, nullptr, nullptr, false, true, 70, "70", 65},
        {"Salva Team, Annulla",
         Action::TeamSave,
         {Cancel},
         nullptr,
         nullptr,
         false,
         false,
         70,
         "99",
         65},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        League league = smallLeague();
        const WriteRequest first{league.dir.path(),
                                 WriteDsn::Current,
                                 league.newDir(),
                                 {QStringLiteral("UPDATE players SET OVERALLRTG=65 WHERE "
                                                 "PLAYERID=2")},
                                 QStringLiteral("Prima")};
        ASSERT_TRUE(writeToRoster(first).ok());
        if (redoes(c.action)) {
            ASSERT_TRUE(moveInHistory(first, HistoryMove::Undo).ok());
        }
        MessageCatcher catcher;
        FrmRating main(league.dir.path());
        main.chooseTeam(0, 0);
        main.choosePlayer(0, 0); // Cognome1 Nome1, a centre
        QLineEdit *overall = child<QLineEdit>(main, "cOverAllRtg_0");
        ASSERT_EQ(overall->text(), QStringLiteral("70"));
        overall->setText(QStringLiteral("99"));
        const QByteArray before = league.newPlayersBytes();

        Answers answers(c.answers);
        if (c.meanwhile) {
            answers.beforeAnswer = [&league](std::size_t asked) {
                if (asked != 2)
                    return;
                ASSERT_TRUE(writeToRoster({league.dir.path(),
                                           WriteDsn::Current,
                                           league.newDir(),
                                           {QStringLiteral("UPDATE players SET OVERALLRTG=50 "
                                                           "WHERE PLAYERID=3")},
                                           QStringLiteral("Altro programma")})
                                .ok());
            };
        }
        run(main, c.action);

        ASSERT_FALSE(answers.asked.empty());
        EXPECT_EQ(
            answers.asked[0],
            QStringLiteral("Le modifiche a Cognome1 Nome1 non sono state salvate. Salvarle?"));
        if (c.asks) {
            ASSERT_EQ(answers.asked.size(), 2u);
            EXPECT_TRUE(answers.asked[1].startsWith(QString::fromUtf8(c.asks)))
                << answers.asked[1].toStdString();
        } else {
            EXPECT_EQ(answers.asked.size(), 1u);
        }
        if (c.says) {
            ASSERT_FALSE(catcher.messages.empty());
            EXPECT_TRUE(catcher.messages.back().startsWith(QString::fromUtf8(c.says)))
                << catcher.messages.back().toStdString();
        }
        EXPECT_EQ(league.newPlayersBytes() != before, c.changed);
        if (c.answers.front() == Cancel) {
            EXPECT_TRUE(catcher.messages.empty());
        }
        if (c.answers.front() == Yes) {
            ASSERT_FALSE(catcher.messages.empty());
            EXPECT_EQ(catcher.messages.front(),
                      QStringLiteral("Aggiornamento valori Cognome1 Nome1 completato"));
        }
        EXPECT_EQ(main.model().NewPlayers()[0].OverAllRtg, c.stored);
        EXPECT_EQ(overall->text(), QLatin1String(c.shown));
        EXPECT_EQ(main.model().NewPlayers()[1].OverAllRtg, c.secondsOverall);
        if (c.meanwhile) {
            // The other program's step is still there, done.
            const std::optional<HistoryEntry> last =
                History(league.dir.path(), league.newDir()).lastDone();
            ASSERT_TRUE(last);
            EXPECT_EQ(last->info.label, QStringLiteral("Altro programma"));
        }
        if (c.action == Action::TeamSave && c.changed) {
            EXPECT_EQ(main.model().NewPlayers()[1].IsPlayable, 0);
        }
    }
}

} // namespace
