#include "ui/main/ComparisonGrid.h"
#include "ui/main/FrmRating.h"
#include "ui/main/GridRows.h"

#include "TempDir.h"
#include "WidgetTestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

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
        window = std::make_unique<FrmRating>(dir.path());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        area = child<QScrollArea>(*window, "gridArea");
        ASSERT_TRUE(area);
    }

    QWidget *cell(const char *name) const { return child<QWidget>(*window, name); }

    TempDir dir;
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

} // namespace
