#pragma once

#include <QPushButton>

// A push button whose caption wraps onto more lines when the button is narrower
// than the text, and takes a smaller font when even that does not fit, as the
// fixed-size buttons of the windows need.
class WrapButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
