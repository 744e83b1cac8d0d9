#include "ui/common/FontDatabaseLoad.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

// The list of fonts is filled on its thread while the toolkit loads a font of a new size
// and measures with it on its own thread; the load ends when it is destroyed.
TEST(FontDatabaseLoad, RunsBesideTheToolkitsOwnFontWork)
{
    const QString text = QString::fromUtf8("Rimbazlo Difen.");
    QFont font;
    font.setPointSizeF(13.5);
    int during = 0;
    {
        const FontDatabaseLoad load;
        during = QFontMetrics(font).horizontalAdvance(text);
    }
    EXPECT_GT(during, 0);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    QFont same;
    same.setPointSizeF(13.5);
    EXPECT_EQ(QFontMetrics(same).horizontalAdvance(text), during);
}
