#pragma once

// What the window tests share: the messages a window shows, and the user's ways of
// choosing and finding its controls.

#include "ui/common/MessageBoxes.h"

#include <QComboBox>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

// Takes the messages the program shows, instead of the user, while it lives.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        setMessageSink([this](const ShownMessage &m) {
            messages.push_back(m.text);
            shown.push_back(m);
        });
    }
    ~MessageCatcher() { setMessageSink(nullptr); }
    MessageCatcher(const MessageCatcher &) = delete;
    MessageCatcher &operator=(const MessageCatcher &) = delete;

    std::vector<QString> messages;   // the texts, in the order shown
    std::vector<ShownMessage> shown; // the same messages with their titles and icons
};

// Chooses an item the way the user does, through the keyboard.
inline void pick(QComboBox *combo, int index)
{
    ASSERT_TRUE(combo);
    ASSERT_LT(index, combo->count());
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), index);
}

// The control of w named so; a test that does not find it fails.
template <typename T> T *child(const QWidget &w, const QString &name)
{
    T *found = w.findChild<T *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
}

template <typename T> T *child(const QWidget &w, const char *name)
{
    return child<T>(w, QString::fromLatin1(name));
}
