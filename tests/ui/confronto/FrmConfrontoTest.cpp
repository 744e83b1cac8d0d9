#include "ui/confronto/FrmConfronto.h"

#include "ui/common/BrowseForFolder.h"
#include "ui/main/FrmRating.h"

#include "FakeHost.h"
#include "League.h"
#include "TempDir.h"
#include "TestLanguage.h"
#include "TradePair.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QValueAxis>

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

// The "Grafici" page, as the user opens it: a click on its tab.
void openCharts(FrmConfronto &w)
{
    QTabBar *tabs = child<QTabWidget>(w, "tabConfronto")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCoreApplication::processEvents(); // the charts lay themselves out
}

// The averages drawn are the core's over the rows listed: on the trade pair,
// Valdimare Aironi (Rossi 70 to 72, Àlvarez 55) on top with its rise, Pietrafonda
// Falchi (Bianchi, 60) below it. A click on Falchi's bars lists that team.
TEST(FrmConfronto, ChartsDrawTheListedRowsAndAClickOnATeamListsIt)
{
    Program p;
    p.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.window));
    openCharts(p.window);
    auto *view = child<QChartView>(p.window, "chMedie");
    QChart *chart = view->chart();
    auto *series = qobject_cast<QHorizontalBarSeries *>(chart->series().front());
    ASSERT_TRUE(series);
    ASSERT_EQ(series->barSets().size(), 2);
    QBarSet *before = series->barSets()[0];
    QBarSet *after = series->barSets()[1];
    EXPECT_EQ(before->label(), QStringLiteral("Vecchio roster"));
    // Bottom up: the largest rise is the last category.
    ASSERT_EQ(before->count(), 2);
    EXPECT_DOUBLE_EQ(before->at(0), 60.0);
    EXPECT_DOUBLE_EQ(after->at(0), 60.0);
    EXPECT_DOUBLE_EQ(before->at(1), 62.5);
    EXPECT_DOUBLE_EQ(after->at(1), 63.5);
    const ComparisonCharts &charts = p.window.charts();
    EXPECT_EQ(charts.rating, QStringLiteral("OverAll"));
    EXPECT_EQ(charts.histogram.total() + charts.withoutOldRecord, p.window.players().rowCount());
    EXPECT_EQ(child<QLabel>(p.window, "lGrafici")->text(),
              QStringLiteral("3 giocatori confrontati; esclusi 2 senza vecchio record"));

    // Another rating draws that rating's figures.
    auto *rating = child<QComboBox>(p.window, "cbRating");
    EXPECT_EQ(rating->currentText(), QStringLiteral("OverAll"));
    pick(rating, rating->currentIndex() + 1);
    EXPECT_EQ(p.window.charts().rating, rating->currentText());
    pick(rating, rating->currentIndex() - 1);
    chart = view->chart();
    series = qobject_cast<QHorizontalBarSeries *>(chart->series().front());

    // The middle of one of Falchi's bars: from the axis' start to its value, and a
    // quarter of the two bars' width off the category's line.
    const auto *values = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).front());
    ASSERT_TRUE(values);
    const QPointF inChart =
        chart->mapToPosition(QPointF((values->min() + 60) / 2, series->barWidth() / 4), series);
    const QPoint at = view->mapFromScene(chart->mapToScene(inChart));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(child<QComboBox>(p.window, "cbTeam_0")->currentText(),
              QStringLiteral("Pietrafonda Falchi"));
    EXPECT_EQ(child<QTabWidget>(p.window, "tabConfronto")->currentIndex(), 0);
    EXPECT_EQ(p.column("lvConfronto", 2),
              (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Verdi")}));
    // The charts follow the list: one team now.
    openCharts(p.window);
    ASSERT_EQ(p.window.charts().teams.size(), 1u);
    EXPECT_EQ(p.window.charts().teams[0].label, QStringLiteral("Pietrafonda Falchi"));
}

// "Crea file PNG" writes both charts into the export folder, named like the CSV
// files, whatever the window's size; a folder that is not there is said.
TEST(FrmConfronto, ExportsTheChartsAsPngBesideTheCsvFiles)
{
    Program p;
    MessageCatcher catcher;
    TempDir out;
    p.window.show();
    openCharts(p.window);
    child<QLineEdit>(p.window, "cPercorso")->setText(out.path());
    child<QPushButton>(p.window, "pEsportaGrafici")->click();
    const QString scope = QStringLiteral("Confronto Tutte le squadre della lega + free agents");
    const QString teams = out.file(scope + QStringLiteral(" OverAll squadre.png"));
    const QString changes = out.file(scope + QStringLiteral(" OverAll variazioni.png"));
    for (const QString &file : {teams, changes}) {
        QImage image;
        ASSERT_TRUE(image.load(file)) << file.toStdString();
        EXPECT_EQ(image.width(), 1200);
        // Not a blank picture: the bars are coloured.
        bool coloured = false;
        for (int y = 0; y < image.height() && !coloured; y += 2)
            for (int x = 0; x < image.width() && !coloured; x += 2)
                coloured = QColor(image.pixel(x, y)).hsvSaturation() > 100;
        EXPECT_TRUE(coloured) << file.toStdString();
    }
    ASSERT_EQ(catcher.shown.size(), 1u);
    EXPECT_EQ(catcher.shown[0].text, QStringLiteral("Esportazione completata con successo in ") +
                                         teams + QStringLiteral("\ne in ") + changes);

    child<QLineEdit>(p.window, "cPercorso")->setText(out.file(QStringLiteral("missing")));
    child<QPushButton>(p.window, "pEsportaGrafici")->click();
    ASSERT_EQ(catcher.shown.size(), 2u);
    EXPECT_EQ(catcher.shown[1].title, QStringLiteral("Attenzione"));
    EXPECT_FALSE(QDir(out.file(QStringLiteral("missing"))).exists());
}

// Opened in English, the window and its charts speak English, and write their numbers
// as English does; in Italian they keep their Italian texts. The game's names stay as
// they are, and the exported files keep their names in either language.
TEST(FrmConfronto, SpeaksTheLanguageItOpensIn)
{
    struct Case
    {
        const char *language;
        const char *title;
        const char *showOnly;
        const char *rookies;
        const char *charts;
        const char *count;
        const char *league;
        const char *oldTeam;
        const char *oldRoster;
        const char *teamLabel;
        const char *compared;
    };
    const Case cases[] = {
        {"it", "Confronto Rosters", "Mostra solo:", "Rookie (senza vecchio record)", "Grafici",
         "5 giocatori", "Tutte le squadre della lega + free agents", "Team Vecchio",
         "Vecchio roster", "Valdimare Aironi (+1,0)",
         "3 giocatori confrontati; esclusi 2 senza vecchio record"},
        {"en", "Compare rosters", "Show only:", "Rookies (no old record)", "Charts", "5 players",
         "All the league's teams + free agents", "Old team", "Old roster",
         "Valdimare Aironi (+1.0)", "3 players compared; 2 without an old record left out"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        InLanguage language(c.language);
        Program p;
        EXPECT_EQ(p.window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(p.window, "lMostraSolo")->text(), QString::fromUtf8(c.showOnly));
        EXPECT_EQ(child<QCheckBox>(p.window, "chkRookie")->text(), QString::fromUtf8(c.rookies));
        EXPECT_EQ(child<QTabWidget>(p.window, "tabConfronto")->tabText(1),
                  QString::fromUtf8(c.charts));
        EXPECT_EQ(child<QLabel>(p.window, "lConteggio")->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(child<QComboBox>(p.window, "cbTeam_0")->currentText(),
                  QString::fromUtf8(c.league));
        QAbstractItemModel *players = p.list("lvConfronto")->model();
        EXPECT_EQ(players->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Team"));
        EXPECT_EQ(players->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8(c.oldTeam));
        EXPECT_EQ(players->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));

        p.window.show();
        openCharts(p.window);
        QChart *chart = child<QChartView>(p.window, "chMedie")->chart();
        EXPECT_EQ(
            qobject_cast<QAbstractBarSeries *>(chart->series().front())->barSets()[0]->label(),
            QString::fromUtf8(c.oldRoster));
        QStringList drawn;
        for (QGraphicsItem *item : chart->childItems()) {
            if (auto *text = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item))
                drawn << text->text();
        }
        EXPECT_TRUE(drawn.contains(QString::fromUtf8(c.teamLabel)))
            << drawn.join(u'|').toStdString();
        EXPECT_EQ(child<QLabel>(p.window, "lGrafici")->text(), QString::fromUtf8(c.compared));
        EXPECT_EQ(child<QComboBox>(p.window, "cbRating")->currentText(), QStringLiteral("OverAll"));

        MessageCatcher catcher;
        TempDir out;
        child<QLineEdit>(p.window, "cPercorso")->setText(out.path());
        child<QPushButton>(p.window, "pEsportaGrafici")->click();
        child<QPushButton>(p.window, "pEsporta")->click();
        const QString scope = QStringLiteral("Confronto Tutte le squadre della lega + free agents");
        for (const QString &name :
             {scope + QStringLiteral(".csv"), scope + QStringLiteral(" ritirati.csv"),
              scope + QStringLiteral(" OverAll squadre.png"),
              scope + QStringLiteral(" OverAll variazioni.png")})
            EXPECT_TRUE(QFile::exists(out.file(name))) << name.toStdString();
    }
}
