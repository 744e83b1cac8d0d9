#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

class QLineEdit;

// The keystroke rule of the grid's rating boxes: the character code when it may
// reach the box (space, backspace, full stop, Esc, Enter, the digits 0 to 9), 0 when
// it is dropped. Nothing else: no ranges, no sign.
int EntryKeyFilter(int code);

// What is kept of text that reaches a box other than by typing one key (pasted,
// dropped, composed by an input method): the characters that EntryKeyFilter lets
// through, except the editing keys backspace, Esc and Enter, which are no text.
QString filterEntryText(QStringView text);

// Applies the rule to one text box: typed characters are judged one by one and
// dropped silently; pasted, dropped and composed text keeps only what the rule lets
// through, then the box's length limit cuts it. Shortcuts (copy, select all, undo)
// keep their editing function. The filter belongs to the box it was installed on.
class EntryBoxFilter : public QObject
{
    Q_OBJECT

public:
    static void install(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EntryBoxFilter(QLineEdit *box);
    QLineEdit *m_box;
};
