#include "ui/main/PlayerSearchBox.h"
#include "ui/consulta/FrmConsulta.h"
#include "ui/main/FrmRating.h"

#include "League.h"
#include "TradePair.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Typing text character by character, accents too (QTest types ASCII only).
void type(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

struct Program
{
    Program()
        : league(tradepair::newRoster(), tradepair::oldRoster(), "3061", "0")
        , main(league.dir.path())
    {
        main.show();
        box = child<PlayerSearchBox>(main, "cCercaGiocatore");
        box->setFocus();
    }
    QStringList items() const
    {
        QStringList out;
        for (int r = 0; r < box->matchList()->count(); ++r)
            out << box->matchList()->item(r)->text();
        return out;
    }
    QString player(int slot) const
    {
        return child<QComboBox>(main, QStringLiteral("cbPlayer_%1").arg(slot))->currentText();
    }
    QString team(int slot) const
    {
        return child<QComboBox>(main, QStringLiteral("cbTeam_%1").arg(slot))->currentText();
    }

    League league;
    FrmRating main;
    PlayerSearchBox *box = nullptr;
};

} // namespace

TEST(PlayerSearchBox, ListsMatchesAsTheUserTypes)
{
    Program p;
    struct Case
    {
        const char *typed;
        QStringList items;
    };
    const QString rossi = QString::fromUtf8("Rossi Niccolò — Valdimare Aironi");
    const QString alvarez = QString::fromUtf8("Àlvarez José — Valdimare Aironi");
    const Case cases[] = {
        {"NICCOLO", {rossi}},
        {"niccolò", {rossi}},
        {"alv", {alvarez}},
        {"o",
         {alvarez, QStringLiteral("Bianchi Ezio — Pietrafonda Falchi"),
          QStringLiteral("Nuovo Arrivato — Free Agents"), rossi}},
        {"zzz", {}},
    };
    for (const Case &c : cases) {
        p.box->clear();
        type(p.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(p.items(), c.items) << c.typed;
        EXPECT_EQ(p.box->matchList()->isVisible(), !c.items.isEmpty()) << c.typed;
    }
    QTest::keyClicks(p.box, QStringLiteral("x"));
    p.box->clear();
    QTest::keyClicks(p.box, QStringLiteral("o"));
    QTest::keyClick(p.box, Qt::Key_Escape);
    EXPECT_FALSE(p.box->matchList()->isVisible());
}

TEST(PlayerSearchBox, EnterChoosesSlotOneAndShiftEnterSlotTwo)
{
    Program p;
    QTest::keyClicks(p.box, QStringLiteral("niccolo"));
    QTest::keyClick(p.box, Qt::Key_Return);
    EXPECT_EQ(p.team(0), QStringLiteral("Valdimare Aironi"));
    EXPECT_EQ(p.player(0), QString::fromUtf8("Rossi Niccolò"));
    EXPECT_FALSE(p.box->matchList()->isVisible());
    EXPECT_EQ(p.player(1), QString());

    // The second match, for the second slot.
    p.box->clear();
    QTest::keyClicks(p.box, QStringLiteral("o"));
    QTest::keyClick(p.box, Qt::Key_Down);
    QTest::keyClick(p.box, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(p.team(1), QStringLiteral("Pietrafonda Falchi"));
    EXPECT_EQ(p.player(1), QStringLiteral("Bianchi Ezio"));
    EXPECT_EQ(p.player(0), QString::fromUtf8("Rossi Niccolò"));

    // A click chooses for the first slot.
    p.box->clear();
    QTest::keyClicks(p.box, QStringLiteral("nuovo"));
    QListWidget *list = p.box->matchList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(p.team(0), QStringLiteral("Free Agents"));
    EXPECT_EQ(p.player(0), QStringLiteral("Nuovo Arrivato"));
}

// The button that empties the box is there by the time the box holds text, typed or
// set.
TEST(PlayerSearchBox, ClearButtonEmptiesTheBox)
{
    Program p;
    QTest::keyClicks(p.box, QStringLiteral("o"));
    ASSERT_TRUE(p.box->isClearButtonEnabled());
    auto *clear = p.box->findChild<QToolButton *>();
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_EQ(p.box->text(), QString());

    FrmRating unfocused(p.league.dir.path());
    auto *other = child<PlayerSearchBox>(unfocused, "cCercaGiocatore");
    other->setText(QStringLiteral("Rossi"));
    EXPECT_TRUE(other->isClearButtonEnabled());
}

TEST(FrmConsultaSearch, FiltersTheListWithThePositionBoxes)
{
    Program p;
    FrmConsulta window(p.main);
    window.chooseTeam(1);
    QTreeView *list = child<QTreeView>(window, "lvVSSTeams");
    EXPECT_EQ(list->model()->rowCount(), 5);
    QTest::keyClicks(child<QLineEdit>(window, "cCerca"), QStringLiteral("JOSE"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), QString::fromUtf8("Àlvarez"));
    child<QLineEdit>(window, "cCerca")->clear();
    EXPECT_EQ(list->model()->rowCount(), 5);
}
