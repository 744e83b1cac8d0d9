#include "ui/main/EntryBoxFilter.h"

#include "core/roster/EntryRules.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// The line edit's own test for a key that is a shortcut rather than typing:
// Ctrl and Ctrl+Shift insert nothing, while AltGr (Ctrl+Alt) types characters.
bool isShortcut(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers m = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    return m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier);
}

// The paste item of a line edit's standard menu: newer Qt names it, older Qt only
// gives it the line edit's own caption (followed by the shortcut), in Qt's own
// translation: a text of Qt's, kept out of the program's translations.
bool isPasteAction(const QAction *action)
{
    static const char *const QtPaste = "&Paste";
    return action->objectName() == QLatin1String("edit-paste") ||
           action->text().startsWith(QLineEdit::tr(QtPaste));
}

} // namespace

void EntryBoxFilter::install(QLineEdit *box)
{
    box->installEventFilter(new EntryBoxFilter(box));
}

EntryBoxFilter::EntryBoxFilter(QLineEdit *box)
    : QObject(box)
    , m_box(box)
{
}

bool EntryBoxFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || m_box->isReadOnly())
        return false;

    // Inserts what the rule keeps of a text; the box's length limit cuts the rest.
    const auto insertKept = [this](const QString &text) {
        const QString kept = filterEntryText(text);
        if (!kept.isEmpty())
            m_box->insert(kept);
    };

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            insertKept(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            return true;
        }
        if (isShortcut(key))
            return false;
        const QString text = key->text();
        for (QChar c : text) {
            if (dropsTypedCharacter(c)) {
                // A key that types several characters keeps those that pass.
                insertKept(text);
                return true;
            }
        }
        return false;
    }
    case QEvent::ContextMenu: {
        // The standard menu, with its paste going through the rule.
        const auto *request = static_cast<QContextMenuEvent *>(event);
        QMenu *menu = m_box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *action : menu->actions()) {
            if (!isPasteAction(action))
                continue;
            QObject::disconnect(action, &QAction::triggered, m_box, nullptr);
            connect(action, &QAction::triggered, m_box, [insertKept] {
                insertKept(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            });
        }
        menu->popup(request->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the system has one.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection() ||
            !m_box->rect().contains(mouse->position().toPoint())) {
            return false;
        }
        m_box->deselect();
        insertKept(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QMimeData *data = drop->mimeData();
        if (!data || !data->hasText() || filterEntryText(data->text()) == data->text())
            return false;
        // The box takes what the rule keeps, as a copy: a move would delete from the
        // source the characters that were not dropped here.
        QDragLeaveEvent leave; // ends the box's drop cursor
        QCoreApplication::sendEvent(m_box, &leave);
        if (!(drop->possibleActions() & Qt::CopyAction) ||
            filterEntryText(data->text()).isEmpty()) {
            drop->ignore();
            return true;
        }
        m_box->deselect();
        m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
        insertKept(data->text());
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    case QEvent::InputMethod: {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        const QString kept = filterEntryText(input->commitString());
        if (kept == input->commitString())
            return false;
        QInputMethodEvent copy(input->preeditString(), input->attributes());
        copy.setCommitString(kept, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(m_box, &copy);
        return true;
    }
    default:
        return false;
    }
}
