#include "ui/common/ListView32.h"

#include <QComboBox>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int EmptyCellEntry = 14;

bool namesCell(const QTableWidget &list, const ListViewCell &cell)
{
    return cell.row >= 0 && cell.row < list.rowCount() && cell.column >= 0 &&
           cell.column < list.columnCount();
}

} // namespace

void SetFullRowSelect(QTableWidget &list)
{
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
}

void SetGridLines(QTableWidget &list)
{
    list.setShowGrid(true);
}

ListViewCell HitTestCell(const QTableWidget &list, QPoint point)
{
    ListViewCell cell;
    cell.point = point;
    const QModelIndex index = list.indexAt(point);
    if (index.isValid()) {
        cell.row = index.row();
        cell.column = index.column();
    } else {
        cell.row = -1;
        cell.column = std::max(list.columnAt(point.x()), 0);
    }
    return cell;
}

void PlaceCellEditor(const QTableWidget &list, const ListViewCell &cell, QComboBox &editor)
{
    if (!namesCell(list, cell)) {
        editor.hide();
        return;
    }
    const QRect rect = list.visualRect(list.model()->index(cell.row, cell.column));
    QWidget *container = editor.parentWidget();
    const QPoint topLeft = container ? list.viewport()->mapTo(container, rect.topLeft())
                                     : list.viewport()->mapToGlobal(rect.topLeft());
    editor.setGeometry(QRect(topLeft, rect.size()));
}

void OpenCellEditor(const QTableWidget &list, const ListViewCell &cell, QComboBox &editor)
{
    if (!namesCell(list, cell))
        return;
    const QTableWidgetItem *item = list.item(cell.row, cell.column);
    const QString text = item ? item->text() : QString();
    const QVariant data = item ? item->data(Qt::UserRole) : QVariant();
    const int byData = data.isValid() ? editor.findData(data, Qt::UserRole, Qt::MatchExactly) : -1;
    if (byData >= 0 && editor.itemText(byData) == text)
        editor.setCurrentIndex(byData);
    else if (cell.column != 0 && text.trimmed().isEmpty())
        editor.setCurrentIndex(EmptyCellEntry < editor.count() ? EmptyCellEntry : -1);
    else
        editor.setCurrentIndex(editor.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    editor.raise();
    editor.show();
    editor.setFocus(Qt::OtherFocusReason);
}

void CommitCellEditor(QTableWidget &list, ListViewCell &cell, QComboBox &editor)
{
    const bool wasOpen = cell.row >= 0 && !editor.isHidden();
    editor.hide();
    if (!wasOpen || !namesCell(list, cell))
        return;
    const int entry = editor.currentIndex();
    if (entry >= 0) {
        QTableWidgetItem *item = list.item(cell.row, cell.column);
        if (!item) {
            item = list.itemPrototype()->clone();
            list.setItem(cell.row, cell.column, item);
        }
        item->setText(editor.itemText(entry));
        const QVariant data = editor.itemData(entry, Qt::UserRole);
        if (data.isValid())
            item->setData(Qt::UserRole, data);
    }
    cell.column = (cell.column + 1) % list.columnCount();
    if (cell.column == 0)
        cell.row = (cell.row + 1) % list.rowCount();
}
