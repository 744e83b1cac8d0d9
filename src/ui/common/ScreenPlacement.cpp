#include "ui/common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Before a window manager has framed a window its frame is unknown: count with a title
// bar and borders as the common desktops draw them, so that the frame fits.
constexpr QMargins EstimatedFrame(4, 32, 4, 4);

QMargins frameOf(QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    // Some platforms know the frame once the native window exists, before it is shown.
    window->winId();
    const QWindow *handle = window->windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    return known.isNull() ? EstimatedFrame : known;
}

// The start of a span of the given length on [low, high): centred, moved to low where it
// is longer than the room.
int spanStart(int length, int low, int room)
{
    const int centred = low + (room - length) / 2;
    return std::max(low, centred);
}

// The length of a window's side on `room`: its own where it fits with the frame's,
// otherwise the room less the frame's, down to the minimum.
int sideLength(int length, int minimum, int frameLength, int room)
{
    if (length + frameLength <= room)
        return length;
    return std::max(std::min(minimum, length), room - frameLength);
}

} // namespace

QRect fitOnScreen(QSize size, QSize minimum, QMargins frame, const QRect &available)
{
    const int frameHeight = frame.top() + frame.bottom();
    const int frameWidth = frame.left() + frame.right();
    const int width = sideLength(size.width(), minimum.width(), frameWidth, available.width());
    const int height = sideLength(size.height(), minimum.height(), frameHeight, available.height());
    const int left = spanStart(width + frameWidth, available.left(), available.width());
    const int top = spanStart(height + frameHeight, available.top(), available.height());
    return QRect(left + frame.left(), top + frame.top(), width, height);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = frameOf(window);
    const QRect place =
        fitOnScreen(window->size(), window->minimumSize(), frame, screen->availableGeometry());
    // The client area's place, not the frame's: a window system that frames the
    // window later (X11) keeps the client where it is asked to be.
    window->setGeometry(place);
}
