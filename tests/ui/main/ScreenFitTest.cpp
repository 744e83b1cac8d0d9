#include "core/roster/SuperstarFlags.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/common/BrowseForFolder.h"
#include "ui/common/Twips.h"
#include "ui/confronto/FrmConfronto.h"
#include "ui/consulta/FrmConsulta.h"
#include "ui/cronologia/FrmCronologia.h"
#include "ui/globali/FrmGlobali.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/FrmRating.h"
#include "ui/main/GridRows.h"
#include "ui/playbook/fOffPlayBook.h"
#include "ui/superstar/fSuperstar.h"
#include "ui/teams/FrmTeams.h"

#include "League.h"
#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The client height of the main window on each screen these tests run on (the
// offscreen frame is 2 pixels all round): the full 775 where it fits, else the
// screen's height less the frame.
struct ScreenCase
{
    QSize screen;
    int height;
    bool scrolls;
};
const ScreenCase ScreenCases[] = {
    {{1920, 1080}, 775, false},
    {{1366, 768}, 764, true},
    {{1024, 600}, 596, true},
};

const ScreenCase *thisScreen()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    for (const ScreenCase &c : ScreenCases) {
        if (c.screen == size)
            return &c;
    }
    return nullptr;
}

bool inside(const QWidget *w, const QWidget *area)
{
    return area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size()));
}

class MainWindowOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = thisScreen();
        if (!screen)
            GTEST_SKIP() << "no case for this screen";
        window = std::make_unique<FrmRating>(league.dir.path());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        area = child<QScrollArea>(*window, "gridArea");
        ASSERT_TRUE(area);
    }

    QWidget *cell(const char *name) const { return child<QWidget>(*window, name); }

    League league = smallLeague();
    const ScreenCase *screen = nullptr;
    std::unique_ptr<FrmRating> window;
    QScrollArea *area = nullptr;
};

TEST_F(MainWindowOnScreen, TakesTheRoomThereIsWithTheTitleBarOnScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window->size(), QSize(980, screen->height));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const QRect frame = window->frameGeometry();
    EXPECT_GE(frame.top(), available.top());
    EXPECT_LE(frame.bottom(), available.bottom());
    EXPECT_GE(frame.left(), available.left());
    EXPECT_LE(frame.right(), available.right());
}

// The controls above the grid and its column headers stand outside the scrolled area,
// in view whatever it shows; the grid scrolls exactly where the window is lower than
// its full height, and then reaches its last rows.
TEST_F(MainWindowOnScreen, TheGridScrollsUnderControlsThatStayInView)
{
    for (const char *name :
         {"cOldRooster", "cNewRooster", "pTxt", "pOut", "cmdAggiorna", "cbTeam_0", "cbPlayer_0",
          "cbTeam_1", "cbPlayer_1", "Command1", "Command3", "pConsulta", "pAzzeramento",
          "pSalvaPlayer", "cbEsci", "Command4"}) {
        QWidget *control = cell(name);
        ASSERT_TRUE(control) << name;
        EXPECT_FALSE(area->isAncestorOf(control)) << name;
        EXPECT_TRUE(inside(control, window.get())) << name;
    }
    QScrollBar *bar = area->verticalScrollBar();
    EXPECT_EQ(bar->isVisible(), screen->scrolls);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->geometry().bottom(), window->height() - 1);
    EXPECT_TRUE(inside(cell("cNumber_caption"), area->viewport()));
    for (const char *last : {"cCHEMTYPE_caption", "cCHEMTYPE_6", "cTeam_4", "Command2"}) {
        bar->setValue(bar->maximum());
        EXPECT_TRUE(inside(cell(last), area->viewport())) << last;
    }
    bar->setValue(0);
    // Every row's cells stay in the width of the view, beside the scroll bar.
    for (const char *right : {"cSSTAR_SCO_6", "cTeam_4"}) {
        const QWidget *w = cell(right);
        EXPECT_LE(w->mapTo(area->viewport(), QPoint(w->width(), 0)).x(), area->viewport()->width())
            << right;
    }
}

// Tab into a cell below the view scrolls it into view.
TEST_F(MainWindowOnScreen, TheFocusedCellIsScrolledIntoView)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    cell("cFatigue_0")->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cell("cClutch_0"));
    EXPECT_TRUE(inside(cell("cClutch_0"), area->viewport()));
}

// In every language: each caption of the main window shows whole in its control,
// which keeps its place: every label (the grid's row captions and headers, the hint
// included), every frame's title, and every button's caption, wrapped on its face, in
// a font no smaller than MinimumButtonPoints.
TEST_F(MainWindowOnScreen, EveryCaptionShowsWholeInItsControl)
{
    constexpr qreal MinimumButtonPoints = 7;
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    ASSERT_GT(labels.size(), GridRows.size());
    for (const QLabel *label : labels) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        EXPECT_LE(label->sizeHint().height(), label->height()) << label->text().toStdString();
    }
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        EXPECT_GE(title.width(), frame->fontMetrics().horizontalAdvance(frame->title()))
            << frame->title().toStdString();
        EXPECT_LE(title.right(), frame->rect().right()) << frame->title().toStdString();
    }
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect face =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QFont font = button->font();
        font.setPointSizeF(MinimumButtonPoints);
        const QRect needed = QFontMetrics(font).boundingRect(
            face, Qt::AlignCenter | Qt::TextWordWrap, button->text());
        EXPECT_LE(needed.width(), face.width()) << button->text().toStdString();
        EXPECT_LE(needed.height(), face.height()) << button->text().toStdString();
    }
}

// Every window on each screen: where its laid-out size fits with its frame it keeps
// it, otherwise it takes the room there is, down to its least size; its frame is on
// the screen, and every control it shows is inside it (the rows of the lists and of
// the main window's grid scroll).
TEST(EveryWindowOnScreen, FitsTheScreenInBothDirections)
{
    if (!thisScreen())
        GTEST_SKIP() << "no case for this screen";
    League league = smallLeague();
    MessageCatcher catcher;
    FrmRating main(league.dir.path());
    using Make = std::function<std::unique_ptr<QWidget>()>;
    struct Case
    {
        const char *name;
        QSize laidOut;
        Make make;
    };
    const Case cases[] = {
        {"FrmRating", twipsSize(14700, 11625),
         [&] { return std::make_unique<FrmRating>(league.dir.path()); }},
        {"FrmTeams", twipsSize(10245, 7215), [&] { return std::make_unique<FrmTeams>(main); }},
        {"FrmGlobali", twipsSize(4860, 6990), [&] { return std::make_unique<FrmGlobali>(main); }},
        {"FrmConsulta", twipsSize(16605, 7515),
         [&] { return std::make_unique<FrmConsulta>(main); }},
        {"FrmConfronto", twipsSize(16605, 9615),
         [&] { return std::make_unique<FrmConfronto>(main); }},
        {"fOffPlayBook", twipsSize(11820, 4815),
         [&] { return std::make_unique<fOffPlayBook>(main); }},
        {"fSuperstar", twipsSize(4320, 4875),
         [&] {
             return std::make_unique<fSuperstar>(QString(SuperstarModeMin), QStringLiteral("0"),
                                                 QStringLiteral("255"));
         }},
        {"FrmCronologia", twipsSize(9600, 6300),
         [&] { return std::make_unique<FrmCronologia>(main); }},
        {"FrmAnteprima", twipsSize(7200, 6000),
         [&] {
             WritePreview preview;
             preview.summary = QStringLiteral("3 giocatori cambiano squadra.");
             return std::make_unique<FrmAnteprima>(QStringLiteral("Anteprima importazione"),
                                                   preview);
         }},
        {"BrowseForFolder", QSize(360, 420),
         [&] {
             return std::make_unique<FolderBrowserDialog>(QStringLiteral("Directory Archivi Nuovi"),
                                                          league.newDir(), nullptr);
         }},
    };
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(window->objectName(), QLatin1String(c.name));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QRect frame = window->frameGeometry();
        const QSize margins = frame.size() - window->size();
        const auto side = [](int laidOut, int least, int margin, int room) {
            return laidOut + margin <= room ? laidOut : std::max(least, room - margin);
        };
        EXPECT_EQ(window->width(), side(c.laidOut.width(), window->minimumWidth(), margins.width(),
                                        available.width()));
        EXPECT_EQ(window->height(), side(c.laidOut.height(), window->minimumHeight(),
                                         margins.height(), available.height()));
        EXPECT_TRUE(available.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->isWindow())
                continue;
            // What a scrolled area holds is reached by scrolling.
            bool scrolled = false;
            for (QWidget *up = control->parentWidget(); up && up != window.get();
                 up = up->parentWidget())
                scrolled = scrolled || qobject_cast<QAbstractScrollArea *>(up);
            if (scrolled)
                continue;
            EXPECT_TRUE(inside(control, window.get())) << control->objectName().toStdString();
        }
    }
}

} // namespace
