#include "ui/common/Controls.h"
#include "ui/common/DropDownList.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QPalette coloured(const QColor &button)
{
    QPalette p;
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::Base, button);
    return p;
}

// A closed list of one item, as the grid shows its cells.
template <typename List> QImage paintedList(const QColor &button, bool enabled = true)
{
    QWidget ground;
    ground.resize(80, 40);
    auto *list = new List(&ground);
    list->addItem(QStringLiteral("PG"));
    list->setPalette(coloured(button));
    list->setEnabled(enabled);
    list->setGeometry(10, 10, 52, 21);
    QImage image(ground.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    ground.render(&painter);
    return image;
}

} // namespace

// Palettes of the same colours give one palette, the first; other colours give their own.
TEST(DrawingPalette, SameColoursGiveTheFirstPalette)
{
    const QPalette first = controls::drawingPalette(coloured(QColor(255, 192, 128)));
    const QPalette again = controls::drawingPalette(coloured(QColor(255, 192, 128)));
    const QPalette other = controls::drawingPalette(coloured(QColor(0, 255, 0)));
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(again, first);
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(other.color(QPalette::Button), QColor(0, 255, 0));
}

// A list drawn after another of the same colours, or of other colours, shows the very
// pixels a plain combo box of its colours shows.
TEST(DrawingPalette, ListsShowThePixelsOfTheirOwnColours)
{
    const QColor colours[] = {Qt::white, QColor(255, 192, 128), Qt::white, QColor(255, 0, 0),
                              QColor(255, 192, 128)};
    for (const QColor &c : colours) {
        EXPECT_EQ(paintedList<DropDownList>(c), paintedList<QComboBox>(c))
            << c.name().toStdString();
    }
    // A disabled list after an enabled one of its colours is drawn disabled.
    const QColor orange(255, 192, 128);
    EXPECT_EQ(paintedList<DropDownList>(orange, false), paintedList<QComboBox>(orange, false));
    EXPECT_NE(paintedList<DropDownList>(orange, false), paintedList<DropDownList>(orange));
}
