#include "ui/common/WrapButton.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr qreal SmallestPointSize = 6;

// The largest font, down to SmallestPointSize, in which the wrapped caption fits.
QFont fittingFont(QFont font, const QRect &area, const QString &caption)
{
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    while (font.pointSizeF() > SmallestPointSize) {
        const QRect needed = QFontMetrics(font).boundingRect(area, flags, caption);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

} // namespace

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.setFont(fittingFont(font(), area, caption));
    painter.setPen(option.palette.buttonText().color());
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}
