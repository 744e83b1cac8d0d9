#include "ui/common/FrameCacheStyle.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A line edit on a grey ground, as the grid shows its cells.
struct Cell
{
    explicit Cell(const QColor &base, QStyle *style = nullptr)
    {
        ground.resize(140, 60);
        QPalette look = ground.palette();
        look.setColor(QPalette::Window, QColor(192, 192, 192));
        ground.setPalette(look);
        ground.setAutoFillBackground(true);
        box = new QLineEdit(QStringLiteral("42"), &ground);
        if (style)
            box->setStyle(style);
        QPalette cell = box->palette();
        cell.setColor(QPalette::Window, QColor(192, 192, 192));
        cell.setColor(QPalette::Base, base);
        box->setPalette(cell);
        box->setGeometry(10, 10, 52, 21);
    }
    QImage painted()
    {
        QImage image(ground.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        ground.render(&painter);
        return image;
    }
    QWidget ground;
    QLineEdit *box = nullptr;
};

} // namespace

// The frame copied from the first one drawn is the very frame the style draws, for
// every colour the grid uses, and a frame of new colours is drawn anew.
TEST(FrameCacheStyle, CopiesGiveTheSamePixelsAsDrawing)
{
    const QColor bases[] = {Qt::white, QColor(255, 192, 128), QColor(0, 255, 0), QColor(255, 0, 0),
                            Qt::white};
    for (const QColor &base : bases) {
        Cell drawn(base);
        Cell first(base, FrameCacheStyle::shared());
        Cell second(base, FrameCacheStyle::shared());
        const QImage expected = drawn.painted();
        EXPECT_EQ(first.painted(), expected) << base.name().toStdString();
        EXPECT_EQ(second.painted(), expected) << base.name().toStdString();
    }
}

// A frame painted over other pixels than it was first drawn over (here a dark ground
// showing at its rounded corners) is drawn afresh.
TEST(FrameCacheStyle, OtherGroundIsDrawnAfresh)
{
    Cell light(Qt::white, FrameCacheStyle::shared());
    light.painted();
    Cell drawn(Qt::white);
    Cell dark(Qt::white, FrameCacheStyle::shared());
    for (Cell *c : {&drawn, &dark}) {
        // The box keeps its own colours: only the ground changes.
        QPalette look = c->ground.palette();
        look.setColor(QPalette::Window, QColor(40, 40, 40));
        c->ground.setPalette(look);
    }
    EXPECT_EQ(dark.painted(), drawn.painted());
}
