#include "platform/Platform.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

// The configuration is read on its thread while the toolkit loads a font of a new size
// and measures with it on its own thread; the load ends when it is destroyed.
TEST(FontConfigurationLoad, RunsBesideTheToolkitsOwnFontWork)
{
    const QString text = QString::fromUtf8("Capacità difens.");
    QFont font;
    font.setPointSizeF(14.5);
    int during = 0;
    {
        const platform::FontConfigurationLoad load;
        during = QFontMetrics(font).horizontalAdvance(text);
    }
    EXPECT_GT(during, 0);
    QFont same;
    same.setPointSizeF(14.5);
    EXPECT_EQ(QFontMetrics(same).horizontalAdvance(text), during);
}
