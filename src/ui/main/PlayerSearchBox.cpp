#include "ui/main/PlayerSearchBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr int VisibleRows = 12;

} // namespace

PlayerSearchBox::PlayerSearchBox(const RosterModel &model, Choose choose, QWidget *listParent)
    : QLineEdit(listParent)
    , m_model(model)
    , m_choose(std::move(choose))
{
    setPlaceholderText(tr("Cerca giocatore"));
    m_list = new QListWidget(listParent);
    m_list->setObjectName(QStringLiteral("lstCercaGiocatore"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->hide();
    connect(this, &QLineEdit::textEdited, this, &PlayerSearchBox::refresh);
    connect(this, &QLineEdit::textChanged, this, &PlayerSearchBox::offerClearButton);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
        chooseMatch(m_list->row(item), shift ? 1 : 0);
    });
}

void PlayerSearchBox::refresh()
{
    m_matches = searchPlayers(m_model, NameSearch(text()));
    m_list->clear();
    for (const PlayerMatch &m : m_matches)
        m_list->addItem(m.text);
    if (m_matches.empty()) {
        m_list->hide();
        return;
    }
    m_list->setCurrentRow(0);
    placeList();
    m_list->show();
    m_list->raise();
}

void PlayerSearchBox::placeList()
{
    const int rows = std::min(VisibleRows, static_cast<int>(m_matches.size()));
    const int rowHeight = m_list->sizeHintForRow(0);
    const int height = rows * rowHeight + 2 * m_list->frameWidth();
    const int width = std::max(this->width(), m_list->sizeHintForColumn(0) + 40);
    QRect place(geometry().bottomLeft() + QPoint(0, 1), QSize(width, height));
    // The list opens wholly inside the window, to the left when the box is near its
    // right edge.
    if (QWidget *window = m_list->parentWidget())
        place.moveLeft(std::max(0, std::min(place.left(), window->width() - width)));
    m_list->setGeometry(place);
}

void PlayerSearchBox::moveCurrent(int step)
{
    if (!m_list->isVisible() || m_list->count() == 0)
        return;
    const int row = std::clamp(m_list->currentRow() + step, 0, m_list->count() - 1);
    m_list->setCurrentRow(row);
}

void PlayerSearchBox::chooseMatch(int row, int slot)
{
    if (row < 0 || row >= static_cast<int>(m_matches.size()))
        return;
    const int recordIndex = m_matches[static_cast<std::size_t>(row)].recordIndex;
    m_list->hide();
    m_choose(slot, recordIndex);
}

void PlayerSearchBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_list->isVisible()) {
            chooseMatch(std::max(0, m_list->currentRow()),
                        event->modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Down:
        moveCurrent(1);
        event->accept();
        return;
    case Qt::Key_Up:
        moveCurrent(-1);
        event->accept();
        return;
    case Qt::Key_PageDown:
        moveCurrent(VisibleRows);
        event->accept();
        return;
    case Qt::Key_PageUp:
        moveCurrent(-VisibleRows);
        event->accept();
        return;
    case Qt::Key_Escape:
        if (m_list->isVisible()) {
            m_list->hide();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void PlayerSearchBox::offerClearButton()
{
    // The button's icon comes from the icon theme, whose index is read the first time
    // an icon is asked for: long enough to be felt while the window opens. An empty
    // box shows no button, and the box is focused or given text before it has any.
    if (!isClearButtonEnabled())
        setClearButtonEnabled(true);
}

void PlayerSearchBox::focusInEvent(QFocusEvent *event)
{
    offerClearButton();
    QLineEdit::focusInEvent(event);
}

void PlayerSearchBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A click in the list keeps the focus here, so anything else closes it.
    m_list->hide();
}
