#pragma once

#include <QComboBox>

// A drop-down list that shows its item but cannot be changed by the user: the
// grid's read-only columns and the superstar lists, which only code sets.
class LockedComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
