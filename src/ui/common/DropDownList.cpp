#include "ui/common/DropDownList.h"

#include "ui/common/Controls.h"

#include <QStyleOptionComboBox>
#include <QWheelEvent>

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::initStyleOption(QStyleOptionComboBox *option) const
{
    QComboBox::initStyleOption(option);
    option->palette = controls::drawingPalette(option->palette);
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    // Ignored, the event goes on to the parent.
    event->ignore();
}
