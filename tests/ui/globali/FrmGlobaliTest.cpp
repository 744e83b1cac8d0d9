#include "ui/globali/FrmGlobali.h"
#include "core/rosterdb/RosterDb.h"
#include "core/settings/SettingsKeys.h"
#include "tools/quadrivio-demo/DemoLeague.h"
#include "ui/common/MessageBoxes.h"

#include "Captions.h"
#include "FakeHost.h"
#include "League.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QComboBox *combo(const QWidget &w, const char *name)
{
    return child<QComboBox>(w, name);
}

void click(const QWidget &w, const char *name)
{
    QWidget *target = w.findChild<QWidget *>(QLatin1String(name));
    ASSERT_TRUE(target) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
}

qint16 overallStored(const RosterHost &host, std::size_t player)
{
    return host.model().NewPlayers()[player].OverAllRtg;
}

TEST(FrmGlobali, OpensWithItsFramesListsAndInitialChoices)
{
    League league = smallLeague();
    FakeHost host(league);
    FrmGlobali w(host);
    EXPECT_EQ(w.objectName(), QStringLiteral("FrmGlobali"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Modifche Globali"));
    EXPECT_EQ(w.size(), QSize(324, 466));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    struct Frame
    {
        const char *name;
        const char *title;
        const char *parent;
    };
    for (const Frame &f : {Frame{"Frame2", "Impostazioni iniziali", "FrmGlobali"},
                           Frame{"Frame1", "Filtro (non necessario)", "Frame2"},
                           Frame{"Frame4", "Settaggi modifica", "FrmGlobali"},
                           Frame{"fAssegna", "Assegnazione Valore", "Frame4"},
                           Frame{"fRipro", "Riproporzione Valore", "Frame4"}}) {
        QGroupBox *frame = child<QGroupBox>(w, f.name);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->title(), QLatin1String(f.title));
        EXPECT_EQ(frame->parentWidget()->objectName(), QLatin1String(f.parent));
    }

    EXPECT_EQ(combo(w, "cbRatings")->currentText(), QStringLiteral("Overall"));
    EXPECT_EQ(combo(w, "cbRatings")->count(), 51);
    for (const char *name : {"cbPos1", "cbPos2"}) {
        EXPECT_EQ(combo(w, name)->count(), 6);
        EXPECT_EQ(combo(w, name)->currentText(), QStringLiteral("  "));
    }
    EXPECT_EQ(combo(w, "cbValore")->count(), 200);
    EXPECT_EQ(combo(w, "cbValore")->currentText(), QStringLiteral("   1"));
    struct Range
    {
        const char *name;
        const char *shown;
    };
    for (const Range &r : {Range{"cmbMinOri", "50"}, Range{"cmbMaxOri", "93"},
                           Range{"cmbMinNew", "55"}, Range{"cmbMaxNew", "75"}}) {
        EXPECT_EQ(combo(w, r.name)->count(), 99);
        EXPECT_EQ(combo(w, r.name)->currentText(), QLatin1String(r.shown));
        EXPECT_EQ(combo(w, r.name)->parentWidget()->objectName(), QStringLiteral("fRipro"));
    }
    EXPECT_TRUE(child<QRadioButton>(w, "optTipologia_0")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "optKonst")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(w, "optPerc")->isChecked());
    EXPECT_TRUE(child<QGroupBox>(w, "fAssegna")->isVisibleTo(&w));
    EXPECT_FALSE(child<QGroupBox>(w, "fRipro")->isVisibleTo(&w));
    EXPECT_EQ(child<QGroupBox>(w, "fRipro")->geometry(),
              child<QGroupBox>(w, "fAssegna")->geometry());
    EXPECT_EQ(child<QPushButton>(w, "pEsegui")->text(), QStringLiteral("Aggiorna"));
    EXPECT_EQ(child<QPushButton>(w, "pEsci")->text(), QStringLiteral("Esci"));
    EXPECT_EQ(bulkUpdateStatement(w.chosenUpdate()),
              QStringLiteral("UPDATE players SET OVERALLRTG=OVERALLRTG+(   1)"));
}

TEST(FrmGlobali, HotSpotLabelsOnlyForARosterWithHotSpotColumns)
{
    struct Case
    {
        int playersColumns;
        int labels;
    };
    for (const Case &c : {Case{48, 37}, Case{205, 51}}) {
        League league = smallLeague(c.playersColumns);
        FakeHost host(league);
        FrmGlobali w(host);
        QComboBox *ratings = combo(w, "cbRatings");
        ASSERT_EQ(ratings->count(), c.labels) << c.playersColumns;
        EXPECT_EQ(ratings->itemText(36), QStringLiteral("Outside Stopper"));
        EXPECT_EQ(ratings->findText(QStringLiteral("HOTSPOT_13")), c.labels == 51 ? 50 : -1);
    }
}

TEST(FrmGlobali, SwitchingKindsKeepsTheChoicesOfBothFrames)
{
    League league = smallLeague();
    FakeHost host(league);
    FrmGlobali w(host);
    w.show();
    QGroupBox *assegna = child<QGroupBox>(w, "fAssegna");
    QGroupBox *ripro = child<QGroupBox>(w, "fRipro");

    click(w, "optPerc");
    pick(combo(w, "cbValore"), 109); // 10
    click(w, "optTipologia_1");
    EXPECT_FALSE(assegna->isVisible());
    EXPECT_TRUE(ripro->isVisible());
    pick(combo(w, "cmbMinOri"), 39); // 40
    click(w, "optTipologia_0");
    EXPECT_TRUE(assegna->isVisible());
    EXPECT_FALSE(ripro->isVisible());
    EXPECT_TRUE(child<QRadioButton>(w, "optPerc")->isChecked());
    EXPECT_EQ(combo(w, "cbValore")->currentText(), QStringLiteral("  10"));
    EXPECT_EQ(bulkUpdateStatement(w.chosenUpdate()),
              QStringLiteral("UPDATE players SET OVERALLRTG=OVERALLRTG+(OVERALLRTG*(  10)/100)"));
    click(w, "optTipologia_1");
    EXPECT_EQ(combo(w, "cmbMinOri")->currentText(), QStringLiteral("40"));
    EXPECT_EQ(
        bulkUpdateStatement(w.chosenUpdate()),
        QStringLiteral("UPDATE players SET OVERALLRTG=((OVERALLRTG-40) * ((75-55) / (93-40))+55)"));
}

TEST(FrmGlobali, UpdateHasTheHostReloadAndStaysOpenWithItsChoices)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FakeHost host(league);
    ASSERT_EQ(overallStored(host, 0), 70); // player 1: C, PF

    FrmGlobali w(host);
    w.show();
    pick(combo(w, "cbPos1"), 1);     // C
    pick(combo(w, "cbValore"), 104); // 5
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages,
              std::vector<QString>{QStringLiteral("Aggiornamento valori completato")});
    // The host reloaded keeping its selections, and reads what is stored now.
    EXPECT_EQ(host.reloads, std::vector<RosterHost::Selections>{RosterHost::Selections::Keep});
    EXPECT_EQ(overallStored(host, 0), 75);
    EXPECT_EQ(overallStored(host, 1), 60); // an SG
    EXPECT_EQ(overallStored(host, 2), 85); // the other C

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(combo(w, "cbPos1")->currentText(), QStringLiteral("C"));
    click(w, "pEsegui");
    EXPECT_EQ(catcher.messages.size(), 2u);
    EXPECT_EQ(host.reloads.size(), 2u);
    EXPECT_EQ(overallStored(host, 0), 80);

    click(w, "pEsci");
    EXPECT_FALSE(w.isVisible());
}

TEST(FrmGlobali, AnUpdateWhileTheBoxShowsAnotherFolderSaysWhichWasWritten)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FakeHost host(league);
    host.shownFolder = league.oldDir();
    FrmGlobali w(host);
    w.show();
    pick(combo(w, "cbValore"), 104);
    const QByteArray old = TempDir::readFile(league.oldDir() + QStringLiteral("/players.dbf"));
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(catcher.messages[0].startsWith(QStringLiteral("Aggiornamento valori completato")));
    EXPECT_TRUE(catcher.messages[0].contains(QDir::toNativeSeparators(league.newDir())))
        << catcher.messages[0].toStdString();
    EXPECT_EQ(overallStored(host, 0), 75);
    EXPECT_EQ(TempDir::readFile(league.oldDir() + QStringLiteral("/players.dbf")), old);
}

TEST(FrmGlobali, EqualOriginalEndsAreRefusedBeforeAnythingIsWritten)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FakeHost host(league);
    FrmGlobali w(host);
    w.show();
    click(w, "optTipologia_1");
    pick(combo(w, "cmbMaxOri"), 49); // 50, as "Min Originale"
    const QByteArray before = TempDir::readFile(league.newPlayers());
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("Min Originale")))
        << catcher.messages[0].toStdString();
    EXPECT_EQ(TempDir::readFile(league.newPlayers()), before);
}

TEST(FrmGlobali, AResultThatDoesNotFitShowsWhyAndChangesNothing)
{
    // The demo league stores ratings in two digits, as the game does.
    TempDir dir;
    makeDemoLeague(dir.file(QStringLiteral("lega")));
    League settings = smallLeague();
    settings.setFolders(dir.file(QStringLiteral("lega/nuovo")),
                        dir.file(QStringLiteral("lega/vecchio")));
    MessageCatcher catcher;
    FakeHost host(settings);
    const RosterModel loaded = host.model();

    FrmGlobali w(host);
    w.show();
    pick(combo(w, "cbValore"), 199); // 100
    const QString table = dir.file(QStringLiteral("lega/nuovo/players.dbf"));
    const QByteArray before = TempDir::readFile(table);
    click(w, "pEsegui");
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("OVERALLRTG")))
        << catcher.messages[0].toStdString();
    EXPECT_TRUE(catcher.messages[0].contains(QStringLiteral("record n. 1")))
        << catcher.messages[0].toStdString();
    EXPECT_EQ(TempDir::readFile(table), before);
    EXPECT_TRUE(host.model() == loaded);
    EXPECT_TRUE(host.reloads.empty());
}

TEST(FrmGlobali, AnUpdateOfATableChangedByAnotherProgramWritesNothing)
{
    League league = smallLeague();
    MessageCatcher catcher;
    FakeHost host(league);
    const RosterModel loaded = host.model();
    {
        RosterDb other;
        other.openFolder(league.newDir());
        other.update(QStringLiteral("UPDATE players SET OverAllRtg = 10 WHERE PlayerId = 3"));
    }
    const QByteArray outside = league.newPlayersBytes();

    FrmGlobali w(host);
    w.show();
    pick(combo(w, "cbPos1"), 1);
    pick(combo(w, "cbValore"), 104);
    click(w, "pEsegui");
    EXPECT_EQ(catcher.messages,
              std::vector<QString>{QString::fromUtf8(
                  "players.dbf è stato modificato da un altro programma dopo il caricamento: "
                  "ricaricare con Aggiorna Percorsi")});
    EXPECT_EQ(league.newPlayersBytes(), outside);
    EXPECT_TRUE(host.reloads.empty());
    EXPECT_TRUE(host.model() == loaded);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(combo(w, "cbPos1")->currentText(), QStringLiteral("C"));
    EXPECT_EQ(combo(w, "cbValore")->currentIndex(), 104);
}

} // namespace

namespace {

TEST(FrmGlobali, TheWheelChangesNoList)
{
    League league = smallLeague();
    FakeHost host(league);
    {
        // The window opens with the focus on "Campo ratings": two notches over it leave
        // "Overall", which the update would otherwise change unseen.
        FrmGlobali w(host);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QComboBox *ratings = combo(w, "cbRatings");
        ASSERT_TRUE(ratings->hasFocus());
        turnWheel(ratings, -1);
        turnWheel(ratings, -1);
        EXPECT_EQ(ratings->currentText(), QStringLiteral("Overall"));
    }
    FrmGlobali w(host);
    expectWheelChangesNoList(w);
}

} // namespace

namespace {

// Opened after a start in Italian the window shows its Italian captions, after one in
// English the English ones; in each, every caption shows whole in its control.
TEST(FrmGlobali, SpeaksTheLanguageOfTheStartWithEveryCaptionWhole)
{
    League league = smallLeague();
    FakeHost host(league);
    inEachLanguage([&host](bool english) {
        FrmGlobali w(host);
        expectCaptions(w,
                       {{nullptr, "Modifche Globali", "Global changes"},
                        {"Frame1", "Filtro (non necessario)", "Filter (optional)"},
                        {"Label2", "Ruolo Primario", "Primary position"},
                        {"optTipologia_1", "Riproporzione", "Rescaling"},
                        {"optPerc", "Percentuale", "Percentage"},
                        {"Label5", "Min Originale", "Original min"},
                        {"pEsci", "Esci", "Exit"}},
                       english);
    });
}

} // namespace
