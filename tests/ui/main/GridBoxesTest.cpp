#include "ui/main/GridBoxes.h"
#include "ui/common/FrameCacheStyle.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The same box twice on the same ground: once a line edit drawing itself, once a grid
// box among its rows.
struct Pair
{
    explicit Pair(const QColor &base)
    {
        for (QWidget *ground : {&plainGround, static_cast<QWidget *>(&rows)}) {
            ground->resize(140, 60);
            QPalette look = ground->palette();
            look.setColor(QPalette::Window, QColor(212, 208, 200));
            ground->setPalette(look);
            ground->setAutoFillBackground(true);
        }
        plain = new QLineEdit(&plainGround);
        grid = new GridTextBox(&rows);
        rows.addBox(grid);
        for (QLineEdit *box : {plain, static_cast<QLineEdit *>(grid)}) {
            box->setStyle(FrameCacheStyle::shared());
            QPalette cell = box->palette();
            cell.setColor(QPalette::Base, base);
            box->setPalette(cell);
            box->setGeometry(10, 10, 52, 21);
        }
    }
    static QImage painted(QWidget &ground)
    {
        QImage image(ground.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        ground.render(&painter);
        return image;
    }
    // The two grounds' pixels after the same change to each box.
    void expectSame(const std::function<void(QLineEdit *)> &change, const char *what)
    {
        change(plain);
        change(grid);
        EXPECT_EQ(painted(rows), painted(plainGround)) << what;
    }
    QWidget plainGround;
    GridRowsArea rows;
    QLineEdit *plain = nullptr;
    GridTextBox *grid = nullptr;
};

} // namespace

// Empty, the rows draw the box; with a text, read-only or disabled, the pixels are a
// line edit's in each state, also once the text has gone again.
TEST(GridBoxes, TheRowsDrawAnEmptyBoxAsItDrawsItself)
{
    for (const QColor &base : {QColor(Qt::white), QColor(255, 192, 128)}) {
        Pair pair(base);
        pair.expectSame([](QLineEdit *) {}, "empty");
        EXPECT_TRUE(pair.grid->drawnByRows());
        pair.expectSame([](QLineEdit *b) { b->setText(QStringLiteral("42")); }, "text");
        EXPECT_FALSE(pair.grid->drawnByRows());
        pair.expectSame([](QLineEdit *b) { b->clear(); }, "cleared");
        pair.expectSame([](QLineEdit *b) { b->setReadOnly(true); }, "read-only");
        pair.expectSame([](QLineEdit *b) { b->setEnabled(false); }, "disabled");
        pair.expectSame([](QLineEdit *b) { b->setPlaceholderText(QStringLiteral("0")); },
                        "placeholder");
        pair.expectSame([](QLineEdit *b) { b->hide(); }, "hidden");
    }
}

// With the focus an empty box draws itself, cursor and all, and the rows leave it to it.
TEST(GridBoxes, AFocusedBoxDrawsItself)
{
    Pair pair(Qt::white);
    for (QWidget *ground : {&pair.plainGround, static_cast<QWidget *>(&pair.rows)}) {
        ground->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ground));
    }
    const auto focusedPixels = [](QWidget &ground, QLineEdit *box) {
        QApplication::setActiveWindow(&ground);
        box->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(box->hasFocus());
        return Pair::painted(ground);
    };
    const QImage plain = focusedPixels(pair.plainGround, pair.plain);
    EXPECT_EQ(focusedPixels(pair.rows, pair.grid), plain);
    EXPECT_FALSE(pair.grid->drawnByRows());
}
