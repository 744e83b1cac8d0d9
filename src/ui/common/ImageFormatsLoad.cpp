#include "ui/common/ImageFormatsLoad.h"

#include <QBuffer>
#include <QImageReader>

ImageFormatsLoad::ImageFormatsLoad()
    : BackgroundWork([] {
        // Reading a PNG asks every format first; an empty one is read no further.
        QBuffer nothing;
        QImageReader reader(&nothing, "png");
        reader.canRead();
    })
{
}
