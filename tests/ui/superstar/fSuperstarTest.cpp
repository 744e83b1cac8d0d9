#include "ui/superstar/fSuperstar.h"
#include "core/roster/SuperstarFlags.h"
#include "core/settings/IniFiles.h"
#include "core/settings/SettingsKeys.h"
#include "ui/common/MessageBoxes.h"
#include "ui/main/FrmRating.h"
#include "ui/main/PlayerOneColumn.h"

#include "Captions.h"
#include "League.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QCheckBox *star(const QWidget &w, int bit)
{
    return w.findChild<QCheckBox *>(QStringLiteral("cStar_%1").arg(bit));
}

// The bits of the boxes that are checked (or enabled), as a number.
int mask(const QWidget &w, bool (QCheckBox::*state)() const)
{
    int m = 0;
    for (int bit = 0; bit < StarFlags; ++bit)
        m |= (star(w, bit)->*state)() ? 1 << bit : 0;
    return m;
}

// Each case: the mode and the two lists' texts; the boxes the window shows; the
// boxes clicked; the edited list's text after "Aggiorna".
struct WindowCase
{
    const char *mode;
    const char *superstar;
    const char *valid;
    int checked;
    int enabled;
    std::vector<int> clicks;
    const char *result;
    int messages; // "Il numero non è decimale."
};

TEST(fSuperstar, BoxesFollowTheModeAndAggiornaGivesTheirValue)
{
    const WindowCase cases[] = {
        // Superstar flags within the valid ones: 1, 2 and 4 may change, 1 and 4 are set.
        {"Min", "5", "7", 0b101, 0b111, {}, "5", 0},
        {"Min", "5", "7", 0b101, 0b111, {1}, "7", 0},
        {"Min", "5", "7", 0b101, 0b111, {0, 2, 3}, "0", 0}, // 3 is disabled: the click does nothing
        // A flag the valid set lacks stays checked, greyed and set.
        {"Min", "9", "1", 0b1001, 0b0001, {0}, "8", 0},
        // Valid flags outside the superstar ones: 1 and 4 are greyed.
        {"Max", "5", "7", 0b111, 0xff & ~0b101, {1, 7}, "133", 0},
        {"Max", "5", "0", 0b000, 0xff & ~0b101, {0}, "0", 0},
        {"Max", "0", "255", 0xff, 0xff, {0, 1, 2, 3, 4, 5, 6, 7}, "0", 0},
        // Any mode but "Min" edits the valid list.
        {"", "5", "7", 0b111, 0xff & ~0b101, {}, "7", 0},
        // An empty reference is reported once and counts as no flag.
        {"Min", "3", "", 0b011, 0x00, {0}, "3", 1},
        {"Max", "", "6", 0b110, 0xff, {1}, "4", 1},
    };
    for (const WindowCase &c : cases) {
        MessageCatcher catcher;
        fSuperstar window(QLatin1String(c.mode), QLatin1String(c.superstar),
                          QLatin1String(c.valid));
        window.show();
        EXPECT_EQ(mask(window, &QCheckBox::isChecked), c.checked)
            << c.mode << c.superstar << c.valid;
        EXPECT_EQ(mask(window, &QCheckBox::isEnabled), c.enabled)
            << c.mode << c.superstar << c.valid;
        for (int bit : c.clicks)
            QTest::mouseClick(star(window, bit), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pAggiorna")),
                          Qt::LeftButton);
        EXPECT_EQ(window.newValue(), QLatin1String(c.result)) << c.mode << c.superstar << c.valid;
        EXPECT_EQ(window.result(), QDialog::Accepted);
        ASSERT_EQ(static_cast<int>(catcher.shown.size()), c.messages);
        for (const ShownMessage &m : catcher.shown) {
            EXPECT_EQ(m.text, QString::fromUtf8("Il numero non è decimale."));
            EXPECT_EQ(m.title, QStringLiteral("Error"));
            EXPECT_EQ(m.icon, QMessageBox::Critical);
        }
    }
}

TEST(fSuperstar, WindowLayoutAndAnnulla)
{
    fSuperstar window(QStringLiteral("Min"), QStringLiteral("5"), QStringLiteral("7"));
    EXPECT_EQ(window.objectName(), QStringLiteral("fSuperstar"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Impostazioni Superstar"));
    EXPECT_EQ(window.size(), QSize(288, 325));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const char *captions[] = {"1- PlayMaker",       "2 - Score Outside",    "4 - Highflyer",
                              "8 - Shooter",        "16 - Stopper Outside", "32 - Power",
                              "64 - Scorer Inside", "128 - Stopper Inside"};
    for (int bit = 0; bit < StarFlags; ++bit) {
        EXPECT_EQ(star(window, bit)->text(), QLatin1String(captions[bit]));
        // At its place; wider than 141 only where the font needs it for the caption.
        const QRect place = star(window, bit)->geometry();
        EXPECT_EQ(place.topLeft(), QPoint(77, 21 + 28 * bit));
        EXPECT_EQ(place.height(), 22);
        EXPECT_GE(place.width(), 141);
        EXPECT_GE(place.width(), star(window, bit)->sizeHint().width());
        EXPECT_LE(place.right(), window.width());
    }
    QPushButton *annulla = window.findChild<QPushButton *>(QStringLiteral("pAnnulla"));
    EXPECT_EQ(annulla->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(annulla->geometry(), QRect(154, 266, 120, 36));
    window.show();
    QTest::mouseClick(star(window, 1), Qt::LeftButton);
    QTest::mouseClick(annulla, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(window.newValue().isEmpty());
}

// --- Opened from the main window -------------------------------------------------------

// One player with superstar flags 5 and valid flags 7, in both rosters; no player id
// thresholds, so that the main window writes its defaults.
League starLeague()
{
    FixturePlayer p;
    p.playerId = 10;
    p.name = QStringLiteral("Rossi");
    p.fName = QStringLiteral("Ugo");
    p.set = {{QStringLiteral("Team"), DbValue::number(0)},
             {QStringLiteral("Position"), DbValue::number(1)},
             {QStringLiteral("Superstar"), DbValue::number(5)},
             {QStringLiteral("Validsstar"), DbValue::number(7)}};
    FixtureRoster r;
    r.players = {p};
    r.teams = someTeams();
    return League(r, r, nullptr, nullptr);
}

// Clicks a main-window button and, while the superstar window is open, runs work on it.
// Returns whether the window opened.
bool withSuperstarWindow(FrmRating &main, const char *button,
                         const std::function<void(fSuperstar &)> &work)
{
    bool opened = false;
    ifModalOpens<fSuperstar>([&](fSuperstar &window) {
        opened = true;
        work(window);
        if (window.isVisible())
            window.reject();
    });
    QTest::mouseClick(main.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    // A click that opened nothing leaves the timer pending: let it run now.
    QApplication::processEvents();
    return opened;
}

TEST(fSuperstar, EditsPlayerOnesListsFromTheMainWindow)
{
    League league = starLeague();
    MessageCatcher catcher;
    FrmRating main(league.dir.path());
    main.show();
    QPushButton *pSuperStar = main.findChild<QPushButton *>(QStringLiteral("pSuperStar"));
    QPushButton *command2 = main.findChild<QPushButton *>(QStringLiteral("Command2"));
    ASSERT_TRUE(pSuperStar && command2);
    EXPECT_TRUE(pSuperStar->isVisible());
    EXPECT_EQ(pSuperStar->text(), QStringLiteral("Superstar"));
    // In the window's pixels: they stand in the grid's scrolled rows, not scrolled here.
    const auto inWindow = [&main](const QWidget *w) {
        return QRect(w->mapTo(&main, QPoint(0, 0)), w->size());
    };
    EXPECT_EQ(inWindow(pSuperStar), QRect(812, 684, 99, 22));
    EXPECT_EQ(command2->text(), QStringLiteral("Max Validsuperstar"));
    EXPECT_EQ(inWindow(command2), QRect(812, 705, 99, 22));

    // No value in the list: nothing opens.
    EXPECT_FALSE(withSuperstarWindow(main, "pSuperStar", [](fSuperstar &) {}));
    EXPECT_TRUE(main.playerOne().superstarEditMode().isEmpty());

    main.chooseTeam(0, 0);
    main.choosePlayer(0, 0);
    QComboBox *superstar = main.findChild<QComboBox *>(QStringLiteral("cSuperstar_0"));
    QComboBox *valid = main.findChild<QComboBox *>(QStringLiteral("cMaxSuperStar_0"));

    EXPECT_TRUE(withSuperstarWindow(main, "pSuperStar", [](fSuperstar &w) {
        EXPECT_EQ(mask(w, &QCheckBox::isChecked), 0b101);
        EXPECT_EQ(mask(w, &QCheckBox::isEnabled), 0b111);
        QTest::mouseClick(star(w, 1), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pAggiorna")), Qt::LeftButton);
    }));
    EXPECT_EQ(main.playerOne().superstarEditMode(), QStringLiteral("Min"));
    EXPECT_EQ(superstar->currentText(), QStringLiteral("7"));
    EXPECT_EQ(valid->currentText(), QStringLiteral("7"));

    // "Annulla" changes nothing; the mode stays as last set.
    EXPECT_TRUE(withSuperstarWindow(main, "Command2", [](fSuperstar &w) {
        EXPECT_EQ(mask(w, &QCheckBox::isEnabled), 0xff & ~0b111);
        QTest::mouseClick(star(w, 7), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pAnnulla")), Qt::LeftButton);
    }));
    EXPECT_EQ(main.playerOne().superstarEditMode(), QStringLiteral("Max"));
    EXPECT_EQ(superstar->currentText(), QStringLiteral("7"));
    EXPECT_EQ(valid->currentText(), QStringLiteral("7"));

    EXPECT_TRUE(withSuperstarWindow(main, "Command2", [](fSuperstar &w) {
        QTest::mouseClick(star(w, 7), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pAggiorna")), Qt::LeftButton);
    }));
    EXPECT_EQ(valid->currentText(), QStringLiteral("135"));

    // "Salva P1" stores both.
    QTest::mouseClick(main.findChild<QPushButton *>(QStringLiteral("pSalvaPlayer")),
                      Qt::LeftButton);
    ASSERT_EQ(catcher.shown.size(), 1u);
    EXPECT_EQ(main.model().NewPlayers()[0].Superstar, 7);
    EXPECT_EQ(main.model().NewPlayers()[0].Validsstar, 135);
}

// Opened after a start in Italian the window shows its Italian captions, after one in
// English the English ones; in each, every caption shows whole in its control.
TEST(fSuperstar, SpeaksTheLanguageOfTheStartWithEveryCaptionWhole)
{
    inEachLanguage([](bool english) {
        fSuperstar w(QStringLiteral("Min"), QStringLiteral("5"), QStringLiteral("7"));
        expectCaptions(w,
                       {{nullptr, "Impostazioni Superstar", "Superstar settings"},
                        {"cStar_0", "1- PlayMaker", "1 - PlayMaker"},
                        {"cStar_7", "128 - Stopper Inside", "128 - Stopper Inside"},
                        {"pAggiorna", "Aggiorna", "Update"},
                        {"pAnnulla", "Annulla", "Cancel"}},
                       english);
    });
}

} // namespace
