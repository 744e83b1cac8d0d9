#include "ui/common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The frame of a window placed by fitOnScreen.
QRect frameAround(const QRect &client, const QMargins &frame)
{
    return client.marginsAdded(frame);
}

// The main window (980 x 775, down to 180 high), a resizable list window (1107 x 641,
// down to 948 x 360) and a fixed dialog (683 x 481) on the common screens, with a title
// bar of 30 pixels: where it fits it keeps its size, centred; where not it takes the
// available height or width, down to its minimum, its title bar on the screen.
TEST(ScreenPlacement, FitsTheWindowToTheAvailableArea)
{
    const QMargins frame(3, 30, 3, 3);
    struct Case
    {
        const char *what;
        QSize size;
        QSize minimum;
        QRect available;
        QRect expected; // the client area
    };
    const QSize main(980, 775), mainMinimum(980, 180);
    const QSize list(1107, 641), listMinimum(948, 360);
    const Case cases[] = {
        {"1920x1080 with a task bar", main, mainMinimum, {0, 0, 1920, 1040}, {470, 146, 980, 775}},
        {"1366x768", main, mainMinimum, {0, 0, 1366, 768}, {193, 30, 980, 735}},
        {"1366x768 with a task bar", main, mainMinimum, {0, 0, 1366, 728}, {193, 30, 980, 695}},
        {"1024x600", main, mainMinimum, {0, 0, 1024, 600}, {22, 30, 980, 567}},
        {"1024x600 with a bar above", main, mainMinimum, {0, 32, 1024, 568}, {22, 62, 980, 535}},
        {"a second screen left of the first",
         main,
         mainMinimum,
         {-1024, 0, 1024, 600},
         {-1002, 30, 980, 567}},
        {"lower than the minimum", main, mainMinimum, {0, 0, 1024, 150}, {22, 30, 980, 180}},
        {"narrower than the window", main, mainMinimum, {0, 0, 800, 600}, {3, 30, 980, 567}},
        {"a list window that fits 1366x768",
         list,
         listMinimum,
         {0, 0, 1366, 768},
         {129, 77, 1107, 641}},
        {"a list window on 1024x600", list, listMinimum, {0, 0, 1024, 600}, {3, 30, 1018, 567}},
        {"a list window narrower than its minimum",
         list,
         listMinimum,
         {0, 0, 800, 600},
         {3, 30, 948, 567}},
        {"a dialog that fits 1024x600",
         {683, 481},
         {683, 481},
         {0, 0, 1024, 600},
         {170, 73, 683, 481}},
        {"a fixed dialog that does not",
         {683, 481},
         {683, 481},
         {0, 0, 1024, 400},
         {170, 30, 683, 481}},
    };
    for (const Case &c : cases) {
        const QRect place = fitOnScreen(c.size, c.minimum, frame, c.available);
        EXPECT_EQ(place, c.expected) << c.what;
        const QRect outer = frameAround(place, frame);
        // The title bar is always on the area; the frame too wherever it can be.
        EXPECT_GE(outer.top(), c.available.top()) << c.what;
        EXPECT_GE(outer.left(), c.available.left()) << c.what;
        if (place.height() > c.minimum.height() && place.width() > c.minimum.width()) {
            EXPECT_TRUE(c.available.contains(outer)) << c.what;
        }
    }
}

// A window on the screen of the tests: centred where it fits, the margins left and right
// (top and bottom) differing by a pixel at most; a fixed window larger than the screen
// keeps its size with its frame's corner at the area's.
TEST(ScreenPlacement, PlacesAWidgetOnItsScreen)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    const QSize sizes[] = {{200, 100}, {201, 101}, {area.width() + 301, area.height() + 200}};
    for (const QSize &size : sizes) {
        QWidget window;
        window.setFixedSize(size);
        window.move(3, 7); // off centre, so that a helper that does nothing fails
        centreOnScreen(&window);
        window.show();
        const QRect frame = window.frameGeometry();
        EXPECT_EQ(window.size(), size);
        if (size.width() < area.width()) {
            EXPECT_LE(std::abs((frame.left() - area.left()) - (area.right() - frame.right())), 1);
            EXPECT_LE(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())), 1);
        } else {
            EXPECT_EQ(frame.topLeft(), area.topLeft());
        }
    }
}

} // namespace
