#pragma once

#include "ui/common/DropDownList.h"

// A drop-down list that shows its item but cannot be changed by the user: the
// grid's read-only columns and the superstar lists, which only code sets. The wheel
// changes no list (DropDownList); the keyboard does not change this one either.
class LockedComboBox : public DropDownList
{
    Q_OBJECT

public:
    using DropDownList::DropDownList;

    void showPopup() override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
