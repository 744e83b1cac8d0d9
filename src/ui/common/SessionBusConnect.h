#pragma once

#include "ui/common/BackgroundWork.h"

// Connects to the desktop's session bus on a thread of its own while the application
// object connects to the display and the first window is built. The toolkit asks the bus
// whether a screen reader listens as soon as the window's first control is made, and
// waits for the connection there; where no session bus runs, the system's library even
// starts a program to look for one, which costs a large process more than a small one.
// The toolkit keeps one session connection for the whole process, so the window finds it
// made. Made in main() before the application object, on the thread that makes it; wait()
// waits for the thread, which must end before the application object goes (the
// destructor waits too). Where the toolkit reaches no session bus (Windows, macOS), it
// does nothing.
class SessionBusConnect : public BackgroundWork
{
public:
    SessionBusConnect();
};
