#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window goes on a screen's available area (the screen less its task bars),
// as the client area's rectangle. A window whose frame fits keeps its size and is
// centred. A taller (wider) one takes the available height (width), down to its
// minimum; the window then shows the rest by scrolling. A window still larger than the
// area has its frame's top-left corner on the area, so that its title bar can be
// reached.
QRect fitOnScreen(QSize size, QSize minimum, QMargins frame, const QRect &available);

// Places a window by fitOnScreen on the available area of its screen (the primary
// one before it is shown), where every window of the program opens: a window that
// can be smaller than it is (its minimum size) takes the available room in the
// direction where it does not fit. Without a screen the window stays as it is.
void centreOnScreen(QWidget *window);
