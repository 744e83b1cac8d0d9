#pragma once

#include <QObject>

class QLineEdit;

// Applies the rule of core/roster/EntryRules.h to one text box: typed characters are judged one by
// one and dropped silently; pasted, dropped and composed text keeps only what the rule lets
// through, then the box's length limit cuts it. Shortcuts (copy, select all, undo) keep their
// editing function. The filter belongs to the box it was installed on.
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
