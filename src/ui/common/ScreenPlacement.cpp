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

} // namespace

QRect fitOnScreen(QSize size, int minimumHeight, QMargins frame, const QRect &available)
{
    const int frameHeight = frame.top() + frame.bottom();
    const int frameWidth = frame.left() + frame.right();
    int height = size.height();
    if (height + frameHeight > available.height())
        height = std::max(minimumHeight, available.height() - frameHeight);
    const int left = spanStart(size.width() + frameWidth, available.left(), available.width());
    const int top = spanStart(height + frameHeight, available.top(), available.height());
    return QRect(left + frame.left(), top + frame.top(), size.width(), height);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = frameOf(window);
    const QRect place =
        fitOnScreen(window->size(), window->minimumHeight(), frame, screen->availableGeometry());
    // The client area's place, not the frame's: a window system that frames the
    // window later (X11) keeps the client where it is asked to be.
    window->setGeometry(place);
}
