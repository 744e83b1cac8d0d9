#pragma once

#include "TestLanguage.h"
#include "core/settings/Language.h"
#include "ui/common/WrapButton.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The caption a control shows: a label's text, a button's, a frame's title.
inline QString captionOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    return QString();
}

// The controls of `window` whose caption does not show whole at their size, by
// object name and caption: a caption wider than its control, or a label's text that,
// wrapped, needs more lines than the label's height holds. A button that wraps its
// caption (WrapButton) always shows it whole.
inline std::vector<std::string> cutCaptions(const QWidget &window)
{
    std::vector<std::string> cut;
    const auto report = [&cut](const QWidget *control) {
        cut.push_back(control->objectName().toStdString() + ": " +
                      captionOf(control).toStdString());
    };
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        if (captionOf(control).isEmpty() || qobject_cast<const WrapButton *>(control))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : label->sizeHint().width() > label->width())
                report(control);
        } else if (qobject_cast<const QAbstractButton *>(control)) {
            if (control->sizeHint().width() > control->width())
                report(control);
        } else if (control->minimumSizeHint().width() > control->width()) {
            report(control); // a frame's title
        }
    }
    return cut;
}

// Runs check(english) once with the program in Italian (english false), once in English.
template <typename Check> void inEachLanguage(Check check)
{
    for (const char *language : {Language::Italian, Language::English}) {
        SCOPED_TRACE(language);
        const InLanguage scope(language);
        check(QLatin1String(language) == QLatin1String(Language::English));
    }
}

// A control's caption in each language; the control by object name, the window's
// title for none.
struct Caption
{
    const char *name;
    const char *italian;
    const char *english;
};

// The window shows each caption in the language (English or Italian), and every
// caption of it whole.
inline void expectCaptions(const QWidget &window, const std::vector<Caption> &captions,
                           bool english)
{
    for (const Caption &c : captions) {
        const QWidget *control =
            c.name ? window.findChild<QWidget *>(QLatin1String(c.name)) : &window;
        ASSERT_TRUE(control) << c.name;
        EXPECT_EQ(c.name ? captionOf(control) : window.windowTitle(),
                  QString::fromUtf8(english ? c.english : c.italian))
            << (c.name ? c.name : "the title");
    }
    EXPECT_EQ(cutCaptions(window), std::vector<std::string>());
}
