#include "ui/common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The window's frame stands in the middle of the available area: the margins left and
// right (top and bottom) differ by a pixel at most, also for a window larger than the
// screen, whose margins are negative.
TEST(ScreenPlacement, CentresTheFrameOnTheAvailableArea)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    const QSize sizes[] = {{200, 100},
                           {201, 101},
                           {area.width(), area.height()},
                           {area.width() + 301, area.height() + 200}};
    for (const QSize &size : sizes) {
        QWidget window;
        window.setFixedSize(size);
        window.move(3, 7); // off centre, so that a helper that does nothing fails
        centreOnScreen(&window);
        const QRect frame = window.frameGeometry();
        const int left = frame.left() - area.left();
        const int right = area.right() - frame.right();
        const int top = frame.top() - area.top();
        const int bottom = area.bottom() - frame.bottom();
        EXPECT_LE(std::abs(left - right), 1) << size.width() << "x" << size.height();
        EXPECT_LE(std::abs(top - bottom), 1) << size.width() << "x" << size.height();
    }
}

} // namespace
