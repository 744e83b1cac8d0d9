#include "ui/anteprima/FrmAnteprima.h"
#include "ui/globali/FrmGlobali.h"
#include "ui/main/FrmRating.h"
#include "ui/teams/FrmTeams.h"

#include "League.h"
#include "TestLanguage.h"
#include "TradePair.h"
#include "WidgetTestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

namespace {

// Answers the previews in the user's place and keeps what they showed.
struct Answer
{
    explicit Answer(bool proceed)
    {
        setPreviewAnswer([this, proceed](const QString &title, const WritePreview &preview) {
            titles << title;
            previews.push_back(preview);
            return proceed;
        });
    }
    ~Answer()
    {
        setPreviewAnswer([](const QString &, const WritePreview &) { return true; });
    }
    QStringList titles;
    std::vector<WritePreview> previews;
};

// Every file of the roster folders, byte for byte.
std::map<QString, QByteArray> rosterFiles(const League &league)
{
    std::map<QString, QByteArray> files;
    for (const QString &dir : {league.newDir(), league.oldDir()}) {
        QDirIterator it(dir, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = TempDir::readFile(path);
        }
    }
    return files;
}

struct Program
{
    Program()
        : league(tradepair::newRoster(), tradepair::oldRoster(), "3061", "0")
        , main(league.dir.path())
    {
    }
    League league;
    FrmRating main;
};

} // namespace

TEST(WritePreviews, AnnullaLeavesTheFilesAsTheyWere)
{
    const char *const imports[] = {"M_Vecchio_Trade", "M_Vecchio_Ratings"};
    for (const char *item : imports) {
        Program p;
        const auto before = rosterFiles(p.league);
        Answer answer(false);
        MessageCatcher catcher;
        FrmTeams teams(p.main);
        teams.show();
        teams.findChild<QAction *>(QLatin1String(item))->trigger();
        EXPECT_EQ(answer.titles, QStringList{QStringLiteral("Anteprima importazione")}) << item;
        EXPECT_EQ(rosterFiles(p.league), before) << item;
        EXPECT_TRUE(catcher.messages.empty()) << item;
        // The editor stays open: nothing happened.
        EXPECT_TRUE(teams.isVisible()) << item;
    }
    Program p;
    const auto before = rosterFiles(p.league);
    Answer answer(false);
    MessageCatcher catcher;
    FrmGlobali globali(p.main);
    child<QPushButton>(globali, "pEsegui")->click();
    EXPECT_EQ(answer.titles, QStringList{QStringLiteral("Anteprima modifica globale")});
    EXPECT_EQ(rosterFiles(p.league), before);
    EXPECT_TRUE(catcher.messages.empty());
}

TEST(WritePreviews, ProcediWritesWhatThePreviewShowed)
{
    {
        Program p;
        Answer answer(true);
        MessageCatcher catcher;
        FrmTeams teams(p.main);
        teams.findChild<QAction *>(QStringLiteral("M_Vecchio_Trade"))->trigger();
        ASSERT_EQ(answer.previews.size(), 1u);
        const WritePreview &shown = answer.previews[0];
        EXPECT_TRUE(shown.summary.startsWith(QStringLiteral("5 giocatori aggiornati")))
            << shown.summary.toStdString();
        const PlayerArray &now = p.main.model().NewPlayers();
        EXPECT_EQ(shown.after,
                  std::vector<PlayerRecord>(now.begin(), now.begin() + loadedPlayerCount(now)));
    }
    Program p;
    Answer answer(true);
    MessageCatcher catcher;
    FrmGlobali globali(p.main);
    child<QPushButton>(globali, "pEsegui")->click(); // Overall + 1
    ASSERT_EQ(answer.previews.size(), 1u);
    EXPECT_EQ(answer.previews[0].summary,
              QString::fromUtf8("5 giocatori; Overall da 50–72 a 51–73"));
    const PlayerArray &now = p.main.model().NewPlayers();
    EXPECT_EQ(answer.previews[0].after,
              std::vector<PlayerRecord>(now.begin(), now.begin() + loadedPlayerCount(now)));
    EXPECT_EQ(catcher.messages.back(), QStringLiteral("Aggiornamento valori completato"));
}

TEST(FrmAnteprima, ShowsThePreviewAndAnswersWithItsButtons)
{
    WritePreview preview;
    preview.summary = QStringLiteral("3 giocatori");
    preview.warning = QStringLiteral("Attenzione");
    preview.lines = {QStringLiteral("uno"), QStringLiteral("due")};
    for (const auto &[button, result] :
         {std::pair{"pProcedi", QDialog::Accepted}, std::pair{"pAnnulla", QDialog::Rejected}}) {
        FrmAnteprima window(QStringLiteral("Anteprima"), preview);
        EXPECT_EQ(window.objectName(), QStringLiteral("FrmAnteprima"));
        EXPECT_EQ(child<QLabel>(window, "lRiepilogo")->text(), preview.summary);
        EXPECT_EQ(child<QLabel>(window, "lAvviso")->text(), preview.warning);
        EXPECT_EQ(child<QPushButton>(window, "pProcedi")->text(), QStringLiteral("Procedi"));
        EXPECT_EQ(child<QPushButton>(window, "pAnnulla")->text(), QStringLiteral("Annulla"));
        window.show();
        child<QPushButton>(window, button)->click();
        EXPECT_EQ(window.result(), result) << button;
    }
    // Esc writes nothing.
    FrmAnteprima window(QStringLiteral("Anteprima"), preview);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

// Opened in English, the previews' window and titles speak English; in Italian they
// keep their Italian texts.
TEST(FrmAnteprima, SpeaksTheLanguageItOpensIn)
{
    struct Case
    {
        const char *language;
        const char *proceed;
        const char *cancel;
        const char *importTitle;
        const char *bulkTitle;
    };
    const Case cases[] = {
        {"it", "Procedi", "Annulla", "Anteprima importazione", "Anteprima modifica globale"},
        {"en", "Proceed", "Cancel", "Import preview", "Global change preview"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        InLanguage language(c.language);
        FrmAnteprima window(QStringLiteral("Anteprima"), WritePreview{});
        EXPECT_EQ(child<QPushButton>(window, "pProcedi")->text(), QString::fromUtf8(c.proceed));
        EXPECT_EQ(child<QPushButton>(window, "pAnnulla")->text(), QString::fromUtf8(c.cancel));

        Program p;
        Answer answer(false);
        MessageCatcher catcher;
        FrmTeams teams(p.main);
        teams.findChild<QAction *>(QStringLiteral("M_Vecchio_Trade"))->trigger();
        FrmGlobali globali(p.main);
        child<QPushButton>(globali, "pEsegui")->click();
        EXPECT_EQ(answer.titles,
                  (QStringList{QString::fromUtf8(c.importTitle), QString::fromUtf8(c.bulkTitle)}));
    }
}
