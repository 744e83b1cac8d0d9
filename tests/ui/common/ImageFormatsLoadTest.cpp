#include "ui/common/ImageFormatsLoad.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

// The formats are loaded on their thread while the toolkit reads an image of its own
// on this one, by its content as the style reads its arrows; the load ends when it is
// destroyed.
TEST(ImageFormatsLoad, RunsBesideTheToolkitsOwnImageReading)
{
    QImage drawn(3, 2, QImage::Format_ARGB32);
    drawn.fill(QColor(255, 192, 128));
    drawn.setPixelColor(1, 1, QColor(0, 0, 255, 128));
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(drawn.save(&out, "PNG"));
    }
    QImage read;
    {
        const ImageFormatsLoad load;
        QBuffer in(&png);
        QImageReader reader(&in);
        read = reader.read();
    }
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), drawn);
    QBuffer again(&png);
    EXPECT_EQ(QImageReader(&again).read().convertToFormat(QImage::Format_ARGB32), drawn);
}
