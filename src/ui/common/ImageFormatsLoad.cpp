#include "ui/common/ImageFormatsLoad.h"

#include <QBuffer>
#include <QImageReader>

#include <system_error>

ImageFormatsLoad::ImageFormatsLoad()
{
    try {
        m_thread = std::thread([] {
            // Reading a PNG asks every format first; an empty one is read no further.
            QBuffer nothing;
            QImageReader reader(&nothing, "png");
            reader.canRead();
        });
    } catch (const std::system_error &) {
        // No thread: the first image read loads the formats.
    }
}

ImageFormatsLoad::~ImageFormatsLoad()
{
    wait();
}

void ImageFormatsLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
