#pragma once

// What the window tests share: the messages a window shows, and the user's ways of
// choosing and finding its controls.

#include "ui/common/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QSpontaneKeyEvent>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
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

// Answers the questions the program asks, instead of the user, while it lives, and
// keeps them; the answer before it comes back at its end.
class QuestionCatcher
{
public:
    explicit QuestionCatcher(Reply answer)
        : answer(answer)
    {
        m_before = setQuestionSink([this](const ShownMessage &m) {
            questions.push_back(m.text);
            return this->answer;
        });
    }
    ~QuestionCatcher() { setQuestionSink(std::move(m_before)); }
    QuestionCatcher(const QuestionCatcher &) = delete;
    QuestionCatcher &operator=(const QuestionCatcher &) = delete;

    Reply answer;                   // given to every question; may change on the way
    std::vector<QString> questions; // the texts, in the order asked

private:
    QuestionSink m_before;
};

// Runs act(window) on the modal window that the code after this call opens and waits
// on, as its user would: the application's active modal window, as a Window. The test
// fails when no such window opens; ifModalOpens lets it open or not.
template <typename Window = QWidget, typename Act> void whenModalOpens(Act act)
{
    QTimer::singleShot(0, [act = std::move(act)]() mutable {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        ASSERT_TRUE(window) << "no modal window of the kind expected opened";
        act(*window);
    });
}

template <typename Window = QWidget, typename Act> void ifModalOpens(Act act)
{
    QTimer::singleShot(0, [act = std::move(act)]() mutable {
        if (auto *window = qobject_cast<Window *>(QApplication::activeModalWidget()))
            act(*window);
    });
}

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

// Notches of the mouse wheel over the middle of w; negative goes down the list. As
// the window system's, so that a widget that ignores it passes it on to its parent.
inline void turnWheel(QWidget *w, int notches)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // sendEvent would make it a program's event again, which goes to w alone.
    QCoreApplication::instance()->notify(w, &event);
}

// Counts the wheel events that reach a widget, while it lives.
class WheelCounter : public QObject
{
public:
    explicit WheelCounter(QWidget *watched)
        : m_watched(watched)
    {
        watched->installEventFilter(this);
    }
    ~WheelCounter() override { m_watched->removeEventFilter(this); }
    WheelCounter(const WheelCounter &) = delete;
    WheelCounter &operator=(const WheelCounter &) = delete;

    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        return false;
    }

private:
    QWidget *m_watched;
};

// The wheel over every shown drop-down list of the window with two items or more,
// with the focus and without it: it changes nothing, reports no choice and goes on
// to what is under the list; the wheel gives no focus. The keyboard still moves the
// choice on, except in the lists that no user can change (named in locked).
inline void expectWheelChangesNoList(QWidget &window, const QStringList &locked = QStringList())
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int tried = 0;
    for (QComboBox *list : window.findChildren<QComboBox *>()) {
        if (list->count() < 2 || !list->isVisible() || !list->isEnabled())
            continue;
        ++tried;
        const std::string name = list->objectName().toStdString();
        const int before = list->currentIndex();
        const bool last = before == list->count() - 1;
        int chosen = 0;
        const auto counter = QObject::connect(list, &QComboBox::activated, [&chosen] { ++chosen; });
        WheelCounter under(list->parentWidget());
        window.setFocus();
        ASSERT_FALSE(list->hasFocus()) << name;
        turnWheel(list, last ? 1 : -1);
        EXPECT_FALSE(list->hasFocus()) << name; // the wheel gives no focus
        list->setFocus();
        ASSERT_TRUE(list->hasFocus()) << name;
        turnWheel(list, last ? 1 : -1);
        turnWheel(list, last ? 1 : -1);
        EXPECT_EQ(list->currentIndex(), before) << name;
        EXPECT_EQ(chosen, 0) << name;
        EXPECT_EQ(under.count, 3) << name;

        QTest::keyClick(list, last ? Qt::Key_Up : Qt::Key_Down);
        if (locked.contains(list->objectName())) {
            EXPECT_EQ(list->currentIndex(), before) << name;
        } else {
            EXPECT_EQ(list->currentIndex(), last ? before - 1 : before + 1) << name;
            EXPECT_EQ(chosen, 1) << name;
        }
        QObject::disconnect(counter);
    }
    EXPECT_GT(tried, 0);
}
