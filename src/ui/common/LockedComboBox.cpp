#include "ui/common/LockedComboBox.h"

#include <QKeyEvent>

void LockedComboBox::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}
