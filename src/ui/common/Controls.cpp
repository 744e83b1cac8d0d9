#include "ui/common/Controls.h"

#include "ui/common/DropDownList.h"
#include "ui/common/WrapButton.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace controls {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place,
                    const QString &toolTip)
{
    auto *b = new WrapButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

QPushButton *dialogButton(QWidget *parent, const char *name, const QString &caption,
                          const QRect &place)
{
    QPushButton *b = button(parent, name, caption, place);
    b->setAutoDefault(false);
    return b;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(place);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &place,
              Qt::Alignment alignment)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    l->setAlignment(alignment);
    return l;
}

QLabel *rightLabel(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    QLabel *l = label(parent, name, caption, place, Qt::AlignRight | Qt::AlignVCenter);
    QRect fitted = place;
    fitted.setLeft(std::min(place.left(), place.right() + 1 - l->sizeHint().width()));
    l->setGeometry(fitted);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption, const QRect &place,
                    const char *toolTip)
{
    return button(parent, name, QString::fromUtf8(caption), place,
                  toolTip ? QString::fromUtf8(toolTip) : QString());
}

QPushButton *dialogButton(QWidget *parent, const char *name, const char *caption,
                          const QRect &place)
{
    return dialogButton(parent, name, QString::fromUtf8(caption), place);
}

QGroupBox *frame(QWidget *parent, const char *name, const char *caption, const QRect &place)
{
    return frame(parent, name, QString::fromUtf8(caption), place);
}

QLabel *label(QWidget *parent, const char *name, const char *caption, const QRect &place,
              Qt::Alignment alignment)
{
    return label(parent, name, QString::fromUtf8(caption), place, alignment);
}

QLabel *rightLabel(QWidget *parent, const char *name, const char *caption, const QRect &place)
{
    return rightLabel(parent, name, QString::fromUtf8(caption), place);
}

QComboBox *comboBox(QWidget *parent, const QString &name, const QRect &place,
                    const QStringList &items)
{
    auto *c = new DropDownList(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(place);
    return c;
}

QLineEdit *pathBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setGeometry(place);
    return box;
}

void setBackground(QWidget *control, const QColor &colour)
{
    // A disabled control keeps the style's disabled look: in the colour of a control
    // the user can change it would look enabled.
    QPalette p = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, colour);
        p.setColor(group, QPalette::Button, colour);
    }
    control->setPalette(p);
}

QPalette drawingPalette(const QPalette &palette)
{
    // More sets of colours than any window shows; past it the palettes start afresh.
    constexpr std::size_t MostPalettes = 64;
    static std::vector<QPalette> asked;
    for (const QPalette &p : asked) {
        // Palettes compare by their colours alone: the group a control is drawn in
        // (disabled, inactive) is the asking one's, or a disabled list would be drawn
        // as an enabled one.
        if (p == palette) {
            QPalette same = p;
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    if (asked.size() >= MostPalettes)
        asked.clear();
    asked.push_back(palette);
    return palette;
}

void SharedBackgrounds::set(QWidget *control, const QColor &colour)
{
    const QPalette &start = control->palette();
    for (const Made &m : m_made) {
        if (m.colour == colour.rgba() && m.start.resolveMask() == start.resolveMask() &&
            m.start == start) {
            control->setPalette(m.made);
            return;
        }
    }
    const QPalette before = start;
    setBackground(control, colour);
    m_made.push_back({before, colour.rgba(), control->palette()});
}

void setCaptionLook(QLabel *caption)
{
    caption->setFrameShape(QFrame::Box);
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    caption->setPalette(p);
}

QColor editableColour()
{
    return QColor(255, 192, 128);
}

} // namespace controls
