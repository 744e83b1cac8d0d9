#include "ui/main/GridBoxes.h"

#include <QDragEnterEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>

bool GridTextBox::drawnByRows() const
{
    // A line edit draws more than its panel only for a text, a placeholder, a cursor
    // (the focus, or a drag over it) or a selection (a text again).
    return text().isEmpty() && placeholderText().isEmpty() && !hasFocus() && !m_dragOver;
}

void GridTextBox::drawPanel(QPainter &painter) const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
}

void GridTextBox::paintEvent(QPaintEvent *event)
{
    if (!drawnByRows())
        QLineEdit::paintEvent(event);
}

void GridTextBox::dragEnterEvent(QDragEnterEvent *event)
{
    m_dragOver = true;
    QLineEdit::dragEnterEvent(event);
}

void GridTextBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dragOver = false;
    QLineEdit::dragLeaveEvent(event);
}

void GridTextBox::dropEvent(QDropEvent *event)
{
    m_dragOver = false;
    QLineEdit::dropEvent(event);
}

void GridRowsArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const GridTextBox *box : m_boxes) {
        // Left out as the toolkit leaves a child out: rows not shown yet are drawn whole.
        if (box->isHidden() || !box->drawnByRows() || !event->region().intersects(box->geometry()))
            continue;
        // As the box's own painter would: at its origin, within its rectangle.
        painter.save();
        painter.translate(box->pos());
        painter.setClipRect(box->rect());
        box->drawPanel(painter);
        painter.restore();
    }
}
