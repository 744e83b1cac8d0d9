#include "ui/common/LockedComboBox.h"

#include <QKeyEvent>
#include <QWheelEvent>

void LockedComboBox::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void LockedComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
