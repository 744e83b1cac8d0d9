#include "ui/confronto/FrmConfronto.h"

#include "ui/main/FrmRating.h"

#include "FakeHost.h"
#include "League.h"
#include "TradePair.h"
#include "WidgetTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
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

TEST(FrmConfronto, OpensModallyFromTheMainWindowOnTheLeagueAndFreeAgents)
{
    League league(tradepair::newRoster(), tradepair::oldRoster(), "3061", "0");
    FrmRating main(league.dir.path());
    QString opened;
    bool modal = false;
    QStringList names;
    whenModalOpens([&](QWidget &w) {
        opened = w.objectName();
        modal = w.isModal();
        names = QStringList();
        QAbstractItemModel *m = w.findChild<QTreeView *>(QStringLiteral("lvConfronto"))->model();
        for (int r = 0; r < m->rowCount(); ++r)
            names << m->index(r, 2).data().toString();
        w.close();
    });
    child<QPushButton>(main, "pConfronto")->click();
    EXPECT_EQ(opened, QStringLiteral("FrmConfronto"));
    EXPECT_TRUE(modal);
    // By the team's name, as the ratings browser lists the league.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nuovo"), QStringLiteral("Bianchi"),
                                  QStringLiteral("Verdi"), QStringLiteral("Rossi"),
                                  QString::fromUtf8("Àlvarez")}));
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

TEST(FrmConfronto, DoubleClickShowsThePlayerInTheSecondSlot)
{
    Program p;
    p.window.show();
    QTreeView *list = p.list("lvConfronto");
    const QRect bianchi = list->visualRect(list->model()->index(1, 2));
    // A double-click comes after the press of its first click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, bianchi.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, bianchi.center());
    EXPECT_EQ(p.host.shownPlayers, (std::vector<std::pair<int, int>>{{1, 1}}));

    // Over the main window the player is chosen in its second slot.
    FrmRating main(p.league.dir.path());
    FrmConfronto onMain(main);
    onMain.showRow(1);
    EXPECT_EQ(child<QComboBox>(main, "cbTeam_1")->currentText(),
              QStringLiteral("Pietrafonda Falchi"));
    EXPECT_EQ(child<QComboBox>(main, "cbPlayer_1")->currentText(), QStringLiteral("Bianchi Ezio"));
    // Slot 0 is left alone.
    EXPECT_EQ(child<QComboBox>(main, "cbPlayer_0")->currentIndex(), -1);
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
    ASSERT_EQ(catcher.shown.size(), 1u);
    EXPECT_EQ(catcher.shown[0].title, QStringLiteral("Elaborare"));

    child<QLineEdit>(p.window, "cPercorso")->setText(out.file(QStringLiteral("missing")));
    child<QPushButton>(p.window, "pEsporta")->click();
    ASSERT_EQ(catcher.shown.size(), 2u);
    EXPECT_EQ(catcher.shown[1].title, QStringLiteral("Attenzione"));
}
