#include "ui/cronologia/FrmCronologia.h"
#include "core/write/History.h"
#include "core/write/RosterWrite.h"
#include "ui/main/FrmRating.h"

#include "FakeHost.h"
#include "League.h"
#include "RosterFolder.h"
#include "TestLanguage.h"
#include "WidgetTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

// "Annulla", "Ripeti" and "Cronologia" as the user reaches them.

namespace {

FixtureRoster roster()
{
    FixtureRoster r;
    r.players = numberedPlayers(4);
    for (FixturePlayer &p : r.players)
        p.set = {{QStringLiteral("Team"), DbValue::number(0)},
                 {QStringLiteral("OverAllRtg"), DbValue::number(60 + p.playerId)}};
    r.teams = someTeams();
    return r;
}

void click(const QWidget &w, const char *name)
{
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

QLineEdit *overall(const FrmRating &w)
{
    return child<QLineEdit>(w, "cOverAllRtg_0");
}

TEST(HistoryButtons, AnnullaNamesTheStepAsksAndPutsTheBytesBackKeepingTheSelection)
{
    League league(roster(), roster());
    MessageCatcher catcher;
    FrmRating window(league.dir.path());
    window.chooseTeam(0, 0);
    window.choosePlayer(0, 1);
    const QByteArray before = league.newPlayersBytes();
    overall(window)->setText(QStringLiteral("99"));
    click(window, "pSalvaPlayer");
    const QByteArray after = league.newPlayersBytes();
    ASSERT_NE(before, after);

    // The shortcuts act in the active window.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget *focus = child<QPushButton>(window, "pSalvaPlayer");
    focus->setFocus();
    {
        QuestionCatcher no(Reply::No);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(no.questions.size(), 1u);
        EXPECT_EQ(league.newPlayersBytes(), after);
    }
    QuestionCatcher yes(Reply::Yes);
    click(window, "pAnnulla");
    ASSERT_EQ(yes.questions.size(), 1u);
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^Annullare «Salva P1: Cognome2 Nome2» del "
                                                     "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\?$"))
                    .match(yes.questions[0])
                    .hasMatch())
        << yes.questions[0].toStdString();
    EXPECT_EQ(league.newPlayersBytes(), before);
    EXPECT_EQ(catcher.messages.back(), QString::fromUtf8("Annullato «Salva P1: Cognome2 Nome2»."));
    // Reloaded, the same player chosen again, showing what is stored.
    EXPECT_EQ(child<QComboBox>(window, "cbPlayer_0")->currentIndex(), 1);
    EXPECT_EQ(overall(window)->text(), QStringLiteral("62"));

    QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(yes.questions.back().left(9), QStringLiteral("Ripetere "));
    EXPECT_EQ(league.newPlayersBytes(), after);
    EXPECT_EQ(overall(window)->text(), QStringLiteral("99"));

    click(window, "pRipeti");
    EXPECT_EQ(catcher.messages.back().left(36),
              QStringLiteral("Non ci sono modifiche da ripetere in"));
}

TEST(HistoryButtons, AfterLoadingAnotherFolderAnnullaKeepsToThatFolder)
{
    League league(roster(), roster());
    MessageCatcher catcher;
    QuestionCatcher yes(Reply::Yes);
    FrmRating window(league.dir.path());
    ASSERT_TRUE(writeToRoster({league.dir.path(),
                               WriteDsn::Current,
                               league.newDir(),
                               {QStringLiteral("UPDATE players SET OVERALLRTG=1")},
                               QStringLiteral("Modifiche Globali: OverAllRtg")})
                    .ok());
    const QByteArray written = league.newPlayersBytes();

    child<QLineEdit>(window, "cNewRooster")->setText(league.oldDir());
    click(window, "cmdAggiorna");
    click(window, "pAnnulla");
    EXPECT_TRUE(yes.questions.empty());
    EXPECT_TRUE(
        catcher.messages.back().startsWith(QStringLiteral("Non ci sono modifiche da annullare")));
    EXPECT_EQ(league.newPlayersBytes(), written);
}

TEST(FrmCronologia, ListsTheStepsNewestFirstAndUndoesBackToTheChosenOneInOrder)
{
    League league(roster(), roster());
    MessageCatcher catcher;
    const QByteArray original = league.newPlayersBytes();
    for (int v : {71, 72, 73})
        ASSERT_TRUE(writeToRoster({league.dir.path(),
                                   WriteDsn::Current,
                                   league.newDir(),
                                   {QStringLiteral("UPDATE players SET OVERALLRTG=%1 WHERE "
                                                   "PLAYERID=1")
                                        .arg(v)},
                                   QStringLiteral("Salva P1: %1").arg(v)})
                        .ok());
    FakeHost host(league);
    FrmCronologia window(host);
    EXPECT_EQ(window.objectName(), QStringLiteral("FrmCronologia"));
    auto *list = child<QTreeWidget>(window, "lvCronologia");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Salva P1: 73"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("players.dbf"));
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("1"));
    EXPECT_FALSE(child<QPushButton>(window, "pAnnullaFino")->isEnabled());

    QuestionCatcher yes(Reply::Yes);
    window.chooseStep(2);
    click(window, "pAnnullaFino");
    ASSERT_EQ(yes.questions.size(), 1u);
    EXPECT_TRUE(yes.questions[0].contains(QStringLiteral("Saranno annullate 3 modifiche")));
    EXPECT_EQ(league.newPlayersBytes(), original);
    EXPECT_EQ(host.settled, 1);
    EXPECT_EQ(host.reloads.size(), 1u);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->topLevelItem(row)->text(4), QStringLiteral("annullata"));

    window.chooseStep(1);
    EXPECT_FALSE(child<QPushButton>(window, "pAnnullaFino")->isEnabled());
    click(window, "pRipetiFino");
    EXPECT_EQ(list->topLevelItem(1)->text(4), QString());
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("annullata"));
}

// Opened in English, the window and what it says speak English; in Italian they keep
// their Italian texts. The steps keep the labels they were written with.
TEST(FrmCronologia, SpeaksTheLanguageItOpensIn)
{
    struct Case
    {
        const char *language;
        const char *title;
        const char *folder;
        const char *headers;
        const char *undo;
        const char *steps;
        const char *undone;
        const char *state;
    };
    const Case cases[] = {
        {"it", "Cronologia", "Cartella", "Data e ora|Modifica|Tabella|Righe|Stato",
         "Annulla fino a questa", "Saranno annullate 2 modifiche, dall'ultima a questa.",
         "Annullato «Salva P1: 71».", "annullata"},
        {"en", "History", "Folder", "Date and time|Change|Table|Rows|State", "Undo back to this",
         "2 changes will be undone, from the last one back to this one.", "Undid “Salva P1: 71”.",
         "undone"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        InLanguage language(c.language);
        League league(roster(), roster());
        MessageCatcher catcher;
        for (int v : {71, 72})
            ASSERT_TRUE(writeToRoster({league.dir.path(),
                                       WriteDsn::Current,
                                       league.newDir(),
                                       {QStringLiteral("UPDATE players SET OVERALLRTG=%1").arg(v)},
                                       QStringLiteral("Salva P1: %1").arg(v)})
                            .ok());
        FakeHost host(league);
        FrmCronologia window(host);
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(window, "lCartella")->text(), QString::fromUtf8(c.folder));
        auto *list = child<QTreeWidget>(window, "lvCronologia");
        QStringList headers;
        for (int i = 0; i < list->columnCount(); ++i)
            headers << list->headerItem()->text(i);
        EXPECT_EQ(headers.join(u'|'), QString::fromUtf8(c.headers));
        EXPECT_EQ(child<QPushButton>(window, "pAnnullaFino")->text(), QString::fromUtf8(c.undo));

        QuestionCatcher yes(Reply::Yes);
        window.chooseStep(1);
        click(window, "pAnnullaFino");
        ASSERT_EQ(yes.questions.size(), 1u);
        EXPECT_TRUE(yes.questions[0].endsWith(QStringLiteral("\n\n") + QString::fromUtf8(c.steps)))
            << yes.questions[0].toStdString();
        ASSERT_FALSE(catcher.messages.empty());
        EXPECT_EQ(catcher.messages.back(), QString::fromUtf8(c.undone));
        EXPECT_EQ(list->topLevelItem(1)->text(4), QString::fromUtf8(c.state));
    }
}

} // namespace
