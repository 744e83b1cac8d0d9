#include "ui/unisci/FrmUnisci.h"

#include "core/merge/RosterPatch.h"
#include "core/write/History.h"
#include "core/write/RosterWrite.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/main/FrmRating.h"
#include "ui/unisci/ConflictListModel.h"
#include "ui/unisci/FrmEsporta.h"

#include "Captions.h"
#include "FakeHost.h"
#include "UnisciRosters.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemModelTester>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The window over a host that has loaded Mio, with Base and Altro chosen.
struct Program
{
    Program()
        : host(rosters.league)
        , settled(*host.settleEdits())
        , window(host, settled)
    {
        window.chooseBase(rosters.base());
        window.chooseAltro(rosters.altro());
    }
    QTreeView *conflicts() const { return child<QTreeView>(window, "lvConflitti"); }
    // Makes `rows` the chosen ones of the conflict list, the first the current one.
    void select(std::initializer_list<int> rows) const
    {
        QTreeView *list = conflicts();
        list->selectionModel()->clear();
        for (const int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->selectionModel()->setCurrentIndex(list->model()->index(*rows.begin(), 0),
                                                QItemSelectionModel::NoUpdate);
    }
    void click(const char *button) const { child<QPushButton>(window, button)->click(); }
    QString cell(int row, int column) const
    {
        return conflicts()->model()->index(row, column).data().toString();
    }

    UnisciRosters rosters;
    FakeHost host;
    RosterHost::Settled settled;
    FrmUnisci window;
};

// The texts of a list's rows, cells joined by "|".
QStringList rowsOf(const QTreeWidget *list)
{
    QStringList out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(r)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Answers the preview in the user's place and keeps what it showed.
struct PreviewAnswer
{
    explicit PreviewAnswer(bool proceed)
    {
        setPreviewAnswer([this, proceed](const QString &title, const WritePreview &preview) {
            titles << title;
            previews.push_back(preview);
            return proceed;
        });
    }
    ~PreviewAnswer()
    {
        setPreviewAnswer([](const QString &, const WritePreview &) { return true; });
    }
    QStringList titles;
    std::vector<WritePreview> previews;
};

} // namespace

TEST(FrmUnisci, OpensModallyFromTheMainWindowAndLooksForAltroWhereTheOldRosterIs)
{
    UnisciRosters rosters;
    FrmRating main(rosters.league.dir.path());
    QString opened;
    bool modal = false;
    QString mio;
    QString altroStart;
    whenModalOpens([&](QWidget &w) {
        opened = w.objectName();
        modal = w.isModal();
        mio = child<QLineEdit>(w, "cMio")->text();
        whenModalOpens<FolderBrowserDialog>([&](FolderBrowserDialog &dialog) {
            altroStart = dialog.selectedFolder();
            dialog.reject();
        });
        child<QPushButton>(w, "pAltro")->click();
        w.close();
    });
    child<QPushButton>(main, "pUnisci")->click();
    EXPECT_EQ(opened, QStringLiteral("FrmUnisci"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(mio, QDir::toNativeSeparators(rosters.league.newDir()));
    EXPECT_EQ(altroStart, QDir::toNativeSeparators(rosters.league.oldDir()));
}

TEST(FrmUnisci, WithoutALoadedRosterTheMainWindowSaysSoAndOpensNothing)
{
    TempDir empty;
    FrmRating main(empty.path());
    MessageCatcher messages;
    bool opened = false;
    ifModalOpens([&](QWidget &w) {
        opened = true;
        w.close();
    });
    child<QPushButton>(main, "pUnisci")->click();
    // The check runs now, not in a later test's event loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages.front().startsWith(QStringLiteral("Nessun roster caricato")));
}

TEST(FrmUnisci, TheSummaryComesFirstThenTheConflictsAndTheRowsLeftOut)
{
    Program p;
    QAbstractItemModelTester tester(p.conflicts()->model());
    EXPECT_EQ(rowsOf(child<QTreeWidget>(p.window, "lvRiepilogo")),
              (QStringList{
                  QStringLiteral("players.dbf|1|0|4|3|1 nuovo nell'altro, 1 tolto dall'altro"),
                  QStringLiteral("appearance.dbf|0|0|0|3|nessuno"),
                  QStringLiteral("teams.dbf|0|0|0|3|nessuno"),
                  QStringLiteral("playmap.dbf|||||non unita: manca nel roster base, mio, altro"),
              }));
    auto *tabs = child<QTabWidget>(p.window, "tabDettagli");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Conflitti (4)"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Non appaiati (2)"));
    // Player, his team, the column, Base, Mio, Altro, the choice.
    QStringList first;
    for (int c = 0; c < ConflictListModel::ColumnCount; ++c)
        first << p.cell(0, c);
    EXPECT_EQ(first, (QStringList{QStringLiteral("players.dbf"), QString::fromUtf8("Rossi Niccolò"),
                                  QStringLiteral("Valdimare Aironi"), QStringLiteral("SPEED"),
                                  QStringLiteral("201.00"), QStringLiteral("11.00"),
                                  QStringLiteral("21.00"), QStringLiteral("Mio")}));
    EXPECT_EQ(rowsOf(child<QTreeWidget>(p.window, "lvNonAppaiati")),
              (QStringList{QString::fromUtf8("players.dbf|Neri Carlo (PlayerId 402)|Free "
                                             "Agents|tolto dal roster altro: resta nel mio com'è"),
                           QStringLiteral("players.dbf|Nuovo Arrivato (PlayerId 403)|Free "
                                          "Agents|nuovo nel roster altro: non aggiunto")}));
    EXPECT_EQ(child<QLabel>(p.window, "lDaScrivere")->text(),
              QStringLiteral("Da scrivere: 1 cella in 1 riga. Conflitti: 4 Mio, 0 Altro."));
}

TEST(FrmUnisci, ColoursSayWhichSideWinsEachCell)
{
    Program p;
    QAbstractItemModel *m = p.conflicts()->model();
    const auto background = [&](int column) {
        return m->index(0, column).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(ConflictListModel::MioColumn), ConflictListModel::mioColour());
    EXPECT_FALSE(m->index(0, ConflictListModel::AltroColumn).data(Qt::BackgroundRole).isValid());
    p.select({0});
    QTest::keyClick(p.conflicts(), Qt::Key_A);
    EXPECT_EQ(background(ConflictListModel::AltroColumn), ConflictListModel::altroColour());
    EXPECT_EQ(background(ConflictListModel::ChoiceColumn), ConflictListModel::altroColour());
    EXPECT_FALSE(m->index(0, ConflictListModel::MioColumn).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(p.cell(0, ConflictListModel::ChoiceColumn), QStringLiteral("Altro"));
}

// What "Procedi" writes after the user's choices: Speed and Jump of players 1 and 2,
// and the OverAllRtg of 401 that only Altro changed.
TEST(FrmUnisci, TheChoicesDecideWhatProcediWrites)
{
    struct Case
    {
        const char *what;
        std::function<void(Program &)> choose;
        double speed1, jump1, speed2, jump2;
    };
    const Case cases[] = {
        {"no choice: Mio's values stay", [](Program &) {}, 11, 31, 12, 32},
        {"A on a conflict",
         [](Program &p) {
             p.select({0});
             QTest::keyClick(p.conflicts(), Qt::Key_A);
         },
         21, 31, 12, 32},
        {"A, then M, on the same conflict",
         [](Program &p) {
             p.select({1});
             QTest::keyClick(p.conflicts(), Qt::Key_A);
             QTest::keyClick(p.conflicts(), Qt::Key_M);
         },
         11, 31, 12, 32},
        {"Space on two chosen rows",
         [](Program &p) {
             p.select({0, 3});
             QTest::keyClick(p.conflicts(), Qt::Key_Space);
         },
         21, 31, 12, 42},
        {"a double-click on Altro's value",
         [](Program &p) {
             p.window.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
             QTreeView *list = p.conflicts();
             const QRect cell =
                 list->visualRect(list->model()->index(1, ConflictListModel::AltroColumn));
             // A double-click comes after the press of its first click.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
         },
         11, 41, 12, 32},
        {"all Altro for the column of the chosen conflict",
         [](Program &p) {
             p.select({0});
             p.click("pColonnaAltro");
         },
         21, 31, 22, 32},
        {"all Altro for the column, then all Mio for a player",
         [](Program &p) {
             p.select({0});
             p.click("pColonnaAltro");
             p.select({2});
             p.click("pGiocatoreMio");
         },
         21, 31, 12, 32},
        {"all Altro for a player",
         [](Program &p) {
             p.select({2});
             p.click("pGiocatoreAltro");
         },
         11, 31, 22, 42},
        {"everything Altro, then all Mio for a column",
         [](Program &p) {
             p.select({0});
             p.click("pGiocatoreAltro");
             p.select({2});
             p.click("pGiocatoreAltro");
             p.select({1});
             p.click("pColonnaMio");
         },
         21, 31, 22, 32},
        {"a team's conflicts only, all Altro for a column: the whole column",
         [](Program &p) {
             p.window.filterByTeam(QStringLiteral("Pietrafonda Falchi"));
             ASSERT_EQ(p.conflicts()->model()->rowCount(), 2);
             EXPECT_EQ(p.cell(0, ConflictListModel::PlayerColumn), QStringLiteral("Bianchi Ezio"));
             p.select({1});
             p.click("pColonnaAltro");
         },
         11, 41, 12, 42},
        {"one column's conflicts only, A on the first",
         [](Program &p) {
             p.window.filterByColumn(QStringLiteral("JUMP"));
             ASSERT_EQ(p.conflicts()->model()->rowCount(), 2);
             EXPECT_EQ(child<QTabWidget>(p.window, "tabDettagli")->tabText(0),
                       QStringLiteral("Conflitti (2 di 4)"));
             p.select({1});
             QTest::keyClick(p.conflicts(), Qt::Key_A);
         },
         11, 31, 12, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        MessageCatcher messages;
        c.choose(p);
        p.click("pProcedi");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.messages.front().startsWith(QStringLiteral("Unione completata: ")))
            << messages.messages.front().toStdString();
        EXPECT_EQ(p.window.result(), QDialog::Accepted);
        EXPECT_EQ(p.host.reloads,
                  std::vector<RosterHost::Selections>{RosterHost::Selections::Keep});
        const std::map<int, double> speed = p.rosters.column("Speed");
        const std::map<int, double> jump = p.rosters.column("Jump");
        EXPECT_EQ(speed.at(1), c.speed1);
        EXPECT_EQ(jump.at(1), c.jump1);
        EXPECT_EQ(speed.at(2), c.speed2);
        EXPECT_EQ(jump.at(2), c.jump2);
        EXPECT_EQ(p.rosters.column("OverAllRtg").at(401), 77);
    }
}

TEST(FrmUnisci, ProcediShowsThePreviewOfTheWriteFirst)
{
    Program p;
    p.select({0});
    QTest::keyClick(p.conflicts(), Qt::Key_A);
    PreviewAnswer answer(true);
    MessageCatcher messages;
    p.click("pProcedi");
    ASSERT_EQ(answer.previews.size(), 1u);
    EXPECT_EQ(answer.titles, QStringList(QStringLiteral("Anteprima unione")));
    const WritePreview &preview = answer.previews.front();
    EXPECT_EQ(preview.summary,
              QStringLiteral("«Unisci: altro» scrive 2 celle in 2 righe del roster "
                             "mio: players.dbf 2 celle in 2 righe."));
    EXPECT_TRUE(preview.warning.startsWith(
        QStringLiteral("Conflitti: 1 con il valore dell'altro, 3 con quello del mio.")))
        << preview.warning.toStdString();
    EXPECT_EQ(preview.lines,
              (QStringList{QStringLiteral("players.dbf"),
                           QString::fromUtf8("  Rossi Niccolò: SPEED 11.00 → 21.00 (conflitto)"),
                           QString::fromUtf8("  Verdi Luca: OVERALLRTG 66.00 → 77.00")}));
}

TEST(FrmUnisci, AnnullaWritesNothing)
{
    struct Case
    {
        const char *what;
        bool proceedInPreview;
        const char *button;
    };
    const Case cases[] = {
        {"Annulla of the window", true, "pAnnulla"},
        {"Annulla of the preview", false, "pProcedi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        p.select({0});
        p.click("pColonnaAltro");
        const QByteArray before = TempDir::readFile(p.rosters.mioPlayers());
        PreviewAnswer answer(c.proceedInPreview);
        MessageCatcher messages;
        p.click(c.button);
        EXPECT_EQ(TempDir::readFile(p.rosters.mioPlayers()), before);
        EXPECT_TRUE(p.host.reloads.empty());
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_TRUE(History(p.host.programDir(), p.rosters.league.newDir()).entries().empty());
        EXPECT_FALSE(QDir(p.host.programDir()).exists(QStringLiteral("backup")));
    }
}

TEST(FrmUnisci, TheWriteIsOneStepThatAnnullaTakesBackByteForByte)
{
    Program p;
    p.select({0});
    p.click("pGiocatoreAltro");
    const QByteArray before = TempDir::readFile(p.rosters.mioPlayers());
    MessageCatcher messages;
    p.click("pProcedi");
    ASSERT_NE(TempDir::readFile(p.rosters.mioPlayers()), before);
    const std::vector<HistoryEntry> steps =
        History(p.host.dataDir(), p.rosters.league.newDir()).entries();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.front().info.label, QStringLiteral("Unisci: altro"));
    EXPECT_EQ(steps.front().info.rowsChanged, 2);
    const WriteResult undone =
        p.host.moveThroughHistory(p.settled, WriteDsn::Current, p.rosters.league.newDir(),
                                  HistoryMove::Undo, steps.front().number, 0);
    ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
    EXPECT_EQ(TempDir::readFile(p.rosters.mioPlayers()), before);
}

TEST(FrmUnisci, APatchIsMergedInTheSameWindowAndSaysItsBaseIsAnother)
{
    UnisciRosters rosters;
    const QString patch = rosters.league.dir.file(QStringLiteral("stagione.qpatch"));
    writePatch(exportPatch(rosters.base(), rosters.altro(), QStringLiteral("stagione"), QString(),
                           MergeOptions{300, 0})
                   .patch,
               patch);
    FakeHost host(rosters.league);
    FrmUnisci window(host, *host.settleEdits());
    whenModalOpens<FolderBrowserDialog>([&](FolderBrowserDialog &dialog) {
        auto *folders = qobject_cast<QFileSystemModel *>(dialog.tree()->model());
        dialog.tree()->setCurrentIndex(folders->index(patch));
        dialog.accept();
    });
    child<QPushButton>(window, "pApplicaPatch")->click();
    EXPECT_EQ(child<QLineEdit>(window, "cBase")->text(),
              QString::fromUtf8("Patch «stagione»: i valori prima"));
    EXPECT_EQ(child<QLineEdit>(window, "cAltro")->text(),
              QString::fromUtf8("Patch «stagione»: i valori dopo"));
    const QStringList summary = rowsOf(child<QTreeWidget>(window, "lvRiepilogo"));
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_EQ(summary.front(), QStringLiteral("players.dbf|1|0|4|3|nessuno"));
    EXPECT_TRUE(child<QLabel>(window, "lAvvisi")
                    ->text()
                    .startsWith(QString::fromUtf8("La patch è stata fatta su un'altra base")));

    child<QPushButton>(window, "pColonnaAltro")->click(); // the first conflict's: SPEED
    MessageCatcher messages;
    child<QPushButton>(window, "pProcedi")->click();
    EXPECT_EQ(rosters.column("Speed").at(2), 22);
    EXPECT_EQ(rosters.column("Jump").at(2), 32);
    EXPECT_EQ(rosters.column("OverAllRtg").at(401), 77);
    const std::vector<HistoryEntry> steps =
        History(host.programDir(), rosters.league.newDir()).entries();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.front().info.label, QStringLiteral("Patch: stagione"));
}

TEST(FrmUnisci, EsportaModificheWritesWhatMioChangedSinceTheBase)
{
    Program p;
    const QString folder = p.rosters.league.dir.file(QStringLiteral("patch"));
    QDir().mkpath(folder);
    MessageCatcher messages;
    whenModalOpens<FrmEsporta>([&](FrmEsporta &dialog) {
        child<QLineEdit>(dialog, "cCartellaPatch")->setText(QDir::toNativeSeparators(folder));
        child<QLineEdit>(dialog, "cNomePatch")->setText(QStringLiteral("mia"));
        child<QLineEdit>(dialog, "cDescrizione")->setText(QStringLiteral("Le mie valutazioni"));
        child<QPushButton>(dialog, "pEsportaPatch")->click();
    });
    p.click("pEsporta");
    const QString written = QDir(folder).filePath(QStringLiteral("mia.qpatch"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front(),
              QString::fromUtf8("Patch «mia» scritta in %1: 4 celle (players.csv).")
                  .arg(QDir::toNativeSeparators(written)));
    const RosterPatch read = readPatch(written);
    EXPECT_EQ(read.description, QStringLiteral("Le mie valutazioni"));
    ASSERT_EQ(read.tables.size(), 1u);
    EXPECT_EQ(read.tables.front().cellCount(), 4);
}

// Every failure says what failed in Italian and writes nothing.
TEST(FrmUnisci, AFailureIsSaidAndNothingIsWritten)
{
    struct Case
    {
        const char *what;
        std::function<void(Program &)> act;
        const char *message; // how it starts
    };
    const Case cases[] = {
        {"an Altro folder that is not there",
         [](Program &p) { p.window.chooseAltro(p.rosters.league.dir.file(QStringLiteral("no"))); },
         "La cartella del roster altro non esiste"},
        {"a base without its teams",
         [](Program &p) {
             QFile::remove(QDir(p.rosters.base()).filePath(QStringLiteral("teams.dbf")));
             p.window.chooseBase(p.rosters.base());
         },
         "Manca la tabella teams.dbf nel roster base"},
        {"a folder that is not a patch",
         [](Program &p) { p.window.choosePatch(p.rosters.altro()); }, "Nella cartella"},
        {"Mio changed by another program before Procedi",
         [](Program &p) {
             {
                 RosterDb other;
                 other.openFolder(p.rosters.league.newDir());
                 other.update(QStringLiteral("UPDATE players SET Quick = 1 WHERE PlayerId = 2"));
             }
             p.click("pProcedi");
         },
         "players.dbf è stato modificato"},
        {"a patch with no name",
         [](Program &p) {
             whenModalOpens<FrmEsporta>([](FrmEsporta &dialog) {
                 child<QLineEdit>(dialog, "cNomePatch")->setText(QStringLiteral("a/b"));
                 child<QPushButton>(dialog, "pEsportaPatch")->click();
                 dialog.reject();
             });
             p.click("pEsporta");
         },
         "«a/b» non può essere il nome di una cartella"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        const QByteArray before = TempDir::readFile(p.rosters.mioPlayers());
        MessageCatcher messages;
        c.act(p);
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_TRUE(messages.messages.front().startsWith(QString::fromUtf8(c.message)))
            << messages.messages.front().toStdString();
        EXPECT_TRUE(History(p.host.programDir(), p.rosters.league.newDir()).entries().empty());
        EXPECT_TRUE(p.host.reloads.empty());
        if (QByteArray(c.what).startsWith("Mio changed"))
            continue; // the other program's own change is there
        EXPECT_EQ(TempDir::readFile(p.rosters.mioPlayers()), before);
    }
}

// Opened after a start in Italian the window shows its Italian captions, after one in
// English the English ones, in its lists and tabs too; in each, every caption shows
// whole in its control.
TEST(FrmUnisci, SpeaksTheLanguageOfTheStartWithEveryCaptionWhole)
{
    inEachLanguage([](bool english) {
        Program p;
        // The bottom row is laid out with the window's size, as it is shown.
        p.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
        expectCaptions(
            p.window,
            {{nullptr, "Unisci Roster", "Merge roster"},
             {"lMio", "Mio", "Mine"},
             {"pApplicaPatch", "Applica patch...", "Apply patch..."},
             {"pGiocatoreAltro", "Giocatore: tutti Altro", "Player: all Other"},
             {"lDaScrivere", "Da scrivere: 1 cella in 1 riga. Conflitti: 4 Mio, 0 Altro.",
              "To write: 1 cell in 1 row. Conflicts: 4 Mine, 0 Other."},
             {"pProcedi", "Procedi", "Proceed"}},
            english);
        const auto text = [english](const char *italian, const char *inEnglish) {
            return QString::fromUtf8(english ? inEnglish : italian);
        };
        EXPECT_EQ(child<QTabWidget>(p.window, "tabDettagli")->tabText(0),
                  text("Conflitti (4)", "Conflicts (4)"));
        EXPECT_EQ(child<QTreeWidget>(p.window, "lvRiepilogo")->headerItem()->text(2),
                  text("Tenute come nel mio", "Kept as in Mine"));
        EXPECT_EQ(p.conflicts()->model()->headerData(7, Qt::Horizontal).toString(),
                  text("Scelta", "Choice"));
        EXPECT_EQ(p.cell(0, 7), text("Mio", "Mine"));
    });
}

// The same for the window that asks where the patch goes.
TEST(FrmEsporta, SpeaksTheLanguageOfTheStartWithEveryCaptionWhole)
{
    inEachLanguage([](bool english) {
        FrmEsporta dialog(QDir::tempPath());
        expectCaptions(dialog,
                       {{nullptr, "Esporta modifiche", "Export changes"},
                        {"lCartellaPatch", "Cartella", "Folder"},
                        {"lDescrizione", "Descrizione", "Description"},
                        {"lSuffisso", ".qpatch", ".qpatch"},
                        {"pEsportaPatch", "Esporta", "Export"}},
                       english);
    });
}
