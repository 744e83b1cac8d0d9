#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>
#include <Qt>

#include <vector>

class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

// The controls the fixed layouts of the windows are built of. Each gets the object
// name by which the windows and their tests find it, and its place in pixels
// (twipsRect); captions come translated (tr()).
namespace controls {

// A WrapButton, so that a long caption fits its fixed size.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place,
                    const QString &toolTip = QString());

// A button of a dialog that Enter never presses: otherwise Enter in a list or an
// editor of the dialog would press one of its buttons.
QPushButton *dialogButton(QWidget *parent, const char *name, const QString &caption,
                          const QRect &place);

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QRect &place);

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &place,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A caption right-aligned beside its box. It must show whole: where the font needs
// more room than the place gives, the label grows to the left and keeps its right
// edge beside the box.
QLabel *rightLabel(QWidget *parent, const char *name, const QString &caption, const QRect &place);

// The same with captions (and a tooltip) in UTF-8, for the windows whose captions are
// not translated yet.
QPushButton *button(QWidget *parent, const char *name, const char *caption, const QRect &place,
                    const char *toolTip = nullptr);
QPushButton *dialogButton(QWidget *parent, const char *name, const char *caption,
                          const QRect &place);
QGroupBox *frame(QWidget *parent, const char *name, const char *caption, const QRect &place);
QLabel *label(QWidget *parent, const char *name, const char *caption, const QRect &place,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
QLabel *rightLabel(QWidget *parent, const char *name, const char *caption, const QRect &place);

// A DropDownList.
QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &place,
                    const QStringList &items = {});

// A folder shown read-only: it changes by browsing, never by typing.
QLineEdit *pathBox(QWidget *parent, const char *name, const QRect &place);

// The colour behind a control's text: the text box's, and the closed combo box's,
// while the control is enabled.
void setBackground(QWidget *control, const QColor &colour);

// The first palette asked for with the colours of the given one, to draw a control
// with: a style keeps what it has drawn of a control by its palette's identity, and
// every widget's palette is a copy of its own, so controls alike drawn each with its
// own palette would each be drawn afresh. The group to draw in stays the given one's.
QPalette drawingPalette(const QPalette &palette);

// setBackground for many controls, each coloured palette made once: controls that
// start with the same palette share the one it gives.
class SharedBackgrounds
{
public:
    void set(QWidget *control, const QColor &colour);

private:
    struct Made
    {
        QPalette start;
        QRgb colour;
        QPalette made;
    };
    std::vector<Made> m_made;
};
// The background of every control the user can change (light orange).
QColor editableColour();

// The look of a row's caption: boxed, on grey.
void setCaptionLook(QLabel *caption);

} // namespace controls
