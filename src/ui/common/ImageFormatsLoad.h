#pragma once

#include "ui/common/BackgroundWork.h"

// Loads the toolkit's image formats on a thread of its own while the first window is
// built. The style draws the arrows of the drop-down lists from an image, and the first
// image the toolkit reads first asks every image format the system has whether it reads
// it, loading the library of each: the first paint waits for that otherwise. Made once
// the application object is; wait(), or the destructor, waits for the thread, which
// must end before the application object goes.
class ImageFormatsLoad : public BackgroundWork
{
public:
    ImageFormatsLoad();
};
