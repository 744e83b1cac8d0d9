#pragma once

class QWidget;

// Centres a window's frame on the available area of the primary screen (the screen
// less its task bars), where every window of the program opens. Without a screen the
// window stays where it is.
void centreOnScreen(QWidget *window);
