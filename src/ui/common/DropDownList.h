#pragma once

#include <QComboBox>

// The drop-down list of every window. A closed list changes only by a click or by the
// keyboard, never by the mouse wheel, with the focus or without it: a wheel turned
// over a list on the way to somewhere else, or over the list a window gave the focus
// to when it opened, must not choose another player, position or rating. The wheel
// goes on to what is under the list, so that a scrolled area there still scrolls. A
// click or Tab gives the focus; the wheel does not.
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
