#pragma once

#include <QComboBox>

// The drop-down list of every window. The mouse wheel changes it only while it has
// the focus: a wheel turned over a closed list on the way to somewhere else must not
// choose another player or position. Without the focus the wheel goes on to the
// window, so that a scrolled area under the list still scrolls. A click or Tab gives
// the focus; the wheel does not.
// A list is drawn with controls::drawingPalette, so that lists alike are drawn once.
class DropDownList : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownList(QWidget *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;
    void wheelEvent(QWheelEvent *event) override;
};
