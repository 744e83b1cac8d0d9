#pragma once

#include "ui/common/BackgroundWork.h"

// Fills the toolkit's list of the system's fonts on a thread of its own while the first
// window is built: the toolkit fills it when the window first measures a text, from the
// font configuration that platform::FontConfigurationLoad has read, and that window
// would wait for it there. The toolkit fills it once, under its own lock, for every
// thread; a window that measures before the list is full waits only for the rest. Made
// once the application object is and the font configuration is read; wait(), or the
// destructor, waits for the thread, which must end before the application object goes.
class FontDatabaseLoad : public BackgroundWork
{
public:
    FontDatabaseLoad();
};
