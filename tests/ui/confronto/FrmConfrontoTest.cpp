#include "ui/confronto/FrmConfronto.h"

#include "ui/common/BrowseForFolder.h"
#include "ui/main/FrmRating.h"

#include "FakeHost.h"
#include "League.h"
#include "TempDir.h"
#include "TradePair.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The program on the pair, and the comparison window over a host that has loaded it.
struct Program
{
    Program()
        : league(tradepair::newRoster(), tradepair::oldRoster(), "3061", "0")
        , host(league)
        , window(host)
    {
    }
    QTreeView *list(const char *name) const { return child<QTreeView>(window, name); }
    QStringList column(const char *list, int c) const
    {
        QStringList out;
        QAbstractItemModel *m = this->list(list)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }

    League league;
    FakeHost host;
    FrmConfronto window;
};

} // namespace

// The one comparison window among the application's windows; nullptr when none is.
FrmConfronto *comparisonWindow()
{
    FrmConfronto *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *c = qobject_cast<FrmConfronto *>(w); c && c->isVisible()) {
            EXPECT_FALSE(found) << "two comparison windows";
            found = c;
        }
    }
    return found;
}

QStringList names(const FrmConfronto &w)
{
    QStringList out;
    QAbstractItemModel *m = w.findChild<QTreeView *>(QStringLiteral("lvConfronto"))->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 2).data().toString();
    return out;
}

// It writes nothing, so it does not block the main window: a window of its own, not
// modal, one however often the button is pressed, that follows each reload of the
// rosters and goes when the main window goes.
TEST(FrmConfronto, OpensBesideTheMainWindowOnceAndFollowsItsReloads)
{
    League league(tradepair::newRoster(), tradepair::oldRoster(), "3061", "0");
    MessageCatcher catcher;
    {
        FrmRating main(league.dir.path());
        child<QPushButton>(main, "pConfronto")->click();
        FrmConfronto *w = comparisonWindow();
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(w->parentWidget(), nullptr); // not kept above the main window
        // By the team's name, as the ratings browser lists the league.
        EXPECT_EQ(names(*w), (QStringList{QStringLiteral("Nuovo"), QStringLiteral("Bianchi"),
                                          QStringLiteral("Verdi"), QStringLiteral("Rossi"),
                                          QString::fromUtf8("Àlvarez")}));
        child<QPushButton>(main, "pConfronto")->click();
        EXPECT_EQ(comparisonWindow(), w);

        // The main window still takes its choices; a write and its reload show in the
        // list, which keeps its team entry, filter and sort.
        QTest::mouseClick(child<QCheckBox>(*w, "chkRatingCambiati"), Qt::LeftButton);
        pick(child<QComboBox>(*w, "cbTeam_0"), 0); // the league without the free agents
        w->sortOnColumn(3);                        // Name: descending
        ASSERT_EQ(names(*w), QStringList{QStringLiteral("Rossi")});
        main.chooseTeam(0, 0);
        main.choosePlayer(0, 1); // Àlvarez, unchanged until now
        child<QLineEdit>(main, "cOverAllRtg_0")->setText(QStringLiteral("99"));
        child<QPushButton>(main, "pSalvaPlayer")->click();
        EXPECT_EQ(comparisonWindow(), w);
        // Descending by character: "À" after "R".
        EXPECT_EQ(names(*w), (QStringList{QString::fromUtf8("Àlvarez"), QStringLiteral("Rossi")}));
        EXPECT_EQ(child<QComboBox>(*w, "cbTeam_0")->currentIndex(), 0);
        EXPECT_EQ(w->players().order(), ComparisonList::Order::Descending);
        EXPECT_EQ(w->players().sortColumn(), 3);
    }
    EXPECT_EQ(comparisonWindow(), nullptr);
}

TEST(FrmConfronto, FiltersScopeAndRetiredPlayers)
{
    Program p;
    QAbstractItemModelTester tester(p.list("lvConfronto")->model());
    EXPECT_EQ(child<QComboBox>(p.window, "cbTeam_0")->currentIndex(), 1);
    EXPECT_EQ(child<QLabel>(p.window, "lConteggio")->text(), QStringLiteral("5 giocatori"));
    // The retired player and the old VERDI, whom the new Verdi does not reach.
    EXPECT_EQ(p.column("lvRitirati", 1),
              (QStringList{QStringLiteral("Ritirato"), QStringLiteral("VERDI")}));

    struct Case
    {
        const char *box;
        QStringList names;
    };
    const Case cases[] = {
        {"chkRatingCambiati", {QStringLiteral("Rossi")}},
        {"chkSquadraCambiata", {QStringLiteral("Bianchi"), QStringLiteral("Rossi")}},
        {"chkRookie",
         {QStringLiteral("Nuovo"), QStringLiteral("Bianchi"), QStringLiteral("Verdi"),
          QStringLiteral("Rossi")}},
    };
    // Each box adds its players to those of the boxes ticked before.
    for (const Case &c : cases) {
        QTest::mouseClick(child<QCheckBox>(p.window, c.box), Qt::LeftButton);
        EXPECT_EQ(p.column("lvConfronto", 2), c.names) << c.box;
    }
    // One team: its players by name, and its retired players.
    pick(child<QComboBox>(p.window, "cbTeam_0"), 4); // Pietrafonda Falchi
    EXPECT_EQ(p.column("lvConfronto", 2),
              (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Verdi")}));
    EXPECT_EQ(p.column("lvRitirati", 1),
              (QStringList{QStringLiteral("Ritirato"), QStringLiteral("VERDI")}));
}

TEST(FrmConfronto, DifferencesAreColouredAndHeaderClicksSort)
{
    Program p;
    QTreeView *list = p.list("lvConfronto");
    QAbstractItemModel *m = list->model();
    const int overall = 5;
    ASSERT_EQ(m->headerData(overall, Qt::Horizontal).toString(), QStringLiteral("OverAll"));
    const QStringList names = p.column("lvConfronto", 2);
    const int rossi = static_cast<int>(names.indexOf(QStringLiteral("Rossi")));
    const int bianchi = static_cast<int>(names.indexOf(QStringLiteral("Bianchi")));
    const int nuovo = static_cast<int>(names.indexOf(QStringLiteral("Nuovo")));
    EXPECT_EQ(m->index(bianchi, 1).data().toString(), QStringLiteral("Valdimare Aironi"));
    EXPECT_EQ(m->index(rossi, overall).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(m->index(rossi, overall).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0, 255, 0));
    EXPECT_FALSE(m->index(bianchi, overall).data(Qt::BackgroundRole).isValid()); // 0
    // The rookie has no old record: no team, no differences.
    EXPECT_EQ(m->index(nuovo, 1).data().toString(), QString());
    EXPECT_EQ(m->index(nuovo, overall).data().toString(), QString());

    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(overall) + 5, 5));
    EXPECT_EQ(p.column("lvConfronto", overall).first(), QStringLiteral("2"));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    p.window.sortOnColumn(overall + 1);
    EXPECT_EQ(p.column("lvConfronto", overall).last(), QStringLiteral("2"));
}

// A double-click shows the row's player as "Giocatore 1", Shift+double-click as
// "Giocatore 2"; on the main window the first asks about player 1's unsaved edits.
TEST(FrmConfronto, DoubleClickShowsThePlayerInAMainWindowSlot)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        int slot;
    };
    const Case cases[] = {{Qt::NoModifier, 0}, {Qt::ShiftModifier, 1}};
    for (const Case &c : cases) {
        Program p;
        p.window.show();
        QTreeView *list = p.list("lvConfronto");
        const QRect bianchi = list->visualRect(list->model()->index(1, 2));
        // A double-click comes after the press of its first click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, c.modifiers, bianchi.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, c.modifiers, bianchi.center());
        EXPECT_EQ(p.host.shownPlayers, (std::vector<std::pair<int, int>>{{c.slot, 1}})) << c.slot;
    }

    League league(tradepair::newRoster(), tradepair::oldRoster(), "3061", "0");
    MessageCatcher catcher;
    FrmRating main(league.dir.path());
    FrmConfronto onMain(main);
    onMain.showRow(1, 1);
    EXPECT_EQ(child<QComboBox>(main, "cbTeam_1")->currentText(),
              QStringLiteral("Pietrafonda Falchi"));
    EXPECT_EQ(child<QComboBox>(main, "cbPlayer_1")->currentText(), QStringLiteral("Bianchi Ezio"));
    EXPECT_EQ(child<QComboBox>(main, "cbPlayer_0")->currentIndex(), -1);

    main.chooseTeam(0, 0);
    main.choosePlayer(0, 0); // Rossi
    child<QLineEdit>(main, "cOverAllRtg_0")->setText(QStringLiteral("99"));
    {
        QuestionCatcher stay(Reply::Cancel);
        onMain.showRow(1, 0);
        ASSERT_EQ(stay.questions.size(), 1u);
        EXPECT_TRUE(stay.questions[0].startsWith(QStringLiteral("Le modifiche a Rossi")))
            << stay.questions[0].toStdString();
        EXPECT_EQ(child<QComboBox>(main, "cbPlayer_0")->currentText(),
                  QString::fromUtf8("Rossi Niccolò"));
    }
    {
        QuestionCatcher drop(Reply::No);
        onMain.showRow(1, 0);
        EXPECT_EQ(drop.questions.size(), 1u);
        EXPECT_EQ(child<QComboBox>(main, "cbTeam_0")->currentText(),
                  QStringLiteral("Pietrafonda Falchi"));
        EXPECT_EQ(child<QComboBox>(main, "cbPlayer_0")->currentText(),
                  QStringLiteral("Bianchi Ezio"));
    }

    // "Sì" saves, and the reload of the save refreshes the window the click came from
    // before the player is shown.
    child<QPushButton>(main, "pConfronto")->click();
    FrmConfronto *opened = comparisonWindow();
    ASSERT_TRUE(opened);
    child<QLineEdit>(main, "cOverAllRtg_0")->setText(QStringLiteral("61"));
    QuestionCatcher save(Reply::Yes);
    const QStringList shown = names(*opened);
    const int rossi = static_cast<int>(shown.indexOf(QStringLiteral("Rossi")));
    opened->showRow(rossi, 0);
    EXPECT_EQ(save.questions.size(), 1u);
    EXPECT_EQ(main.model().NewPlayers()[1].OverAllRtg, 61); // Bianchi, saved
    EXPECT_EQ(child<QComboBox>(main, "cbPlayer_0")->currentText(),
              QString::fromUtf8("Rossi Niccolò"));
    EXPECT_EQ(names(*opened), shown);
}

TEST(FrmConfronto, ExportsTheShownRowsOrSaysWhy)
{
    Program p;
    MessageCatcher catcher;
    TempDir out;
    child<QLineEdit>(p.window, "cPercorso")->setText(out.path());
    QTest::mouseClick(child<QCheckBox>(p.window, "chkSquadraCambiata"), Qt::LeftButton);
    child<QPushButton>(p.window, "pEsporta")->click();
    const QString file =
        out.file(QStringLiteral("Confronto Tutte le squadre della lega + free agents.csv"));
    const QByteArray csv = TempDir::readFile(file);
    EXPECT_EQ(csv, comparisonCsv(p.window.players(), 1252));
    EXPECT_EQ(csv.count('\n'), 2); // the header and Bianchi
    const QString retiredFile = out.file(
        QStringLiteral("Confronto Tutte le squadre della lega + free agents ritirati.csv"));
    EXPECT_EQ(TempDir::readFile(retiredFile), retiredCsv(p.window.retired(), 1252));
    ASSERT_EQ(catcher.shown.size(), 1u);
    EXPECT_EQ(catcher.shown[0].title, QStringLiteral("Elaborare"));
    EXPECT_EQ(catcher.shown[0].text, QStringLiteral("Esportazione completata con successo in ") +
                                         file + QStringLiteral("\ne in ") + retiredFile);

    child<QLineEdit>(p.window, "cPercorso")->setText(out.file(QStringLiteral("missing")));
    child<QPushButton>(p.window, "pEsporta")->click();
    ASSERT_EQ(catcher.shown.size(), 2u);
    EXPECT_EQ(catcher.shown[1].title, QStringLiteral("Attenzione"));

    // No folder yet: the chooser asks for one, and the file goes there; a cancel
    // exports nothing and says nothing more.
    child<QLineEdit>(p.window, "cPercorso")->clear();
    TempDir chosen;
    whenModalOpens<FolderBrowserDialog>([&chosen](FolderBrowserDialog &d) {
        auto *field = child<QLineEdit>(d, "path");
        field->setFocus();
        QTest::keyClicks(field, chosen.path());
        QTest::keyClick(field, Qt::Key_Return);
    });
    child<QPushButton>(p.window, "pEsporta")->click();
    EXPECT_EQ(child<QLineEdit>(p.window, "cPercorso")->text(),
              QDir::toNativeSeparators(chosen.path()));
    EXPECT_TRUE(QFile::exists(
        chosen.file(QStringLiteral("Confronto Tutte le squadre della lega + free agents.csv"))));
    ASSERT_EQ(catcher.shown.size(), 3u);

    child<QLineEdit>(p.window, "cPercorso")->clear();
    whenModalOpens<FolderBrowserDialog>([](FolderBrowserDialog &d) { d.reject(); });
    child<QPushButton>(p.window, "pEsporta")->click();
    EXPECT_EQ(catcher.shown.size(), 3u);
    EXPECT_TRUE(child<QLineEdit>(p.window, "cPercorso")->text().isEmpty());
}
