#pragma once

#include <QPoint>

class QComboBox;
class QTableWidget;

// A report list that behaves like an editable grid: full-row selection and grid
// lines, the cell under a point, and a drop-down list laid over a cell as its
// editor. Nothing here knows what the list shows.

// A cell of the list, as the hit test finds it. Column 0 is the row's own text and
// the further columns its sub-items.
struct ListViewCell
{
    QPoint point; // in the list's viewport, in pixels
    int row = -1; // -1: no row lies under the point
    int column = 0;
};

void SetFullRowSelect(QTableWidget &list);
void SetGridLines(QTableWidget &list);

// The cell under point (viewport pixels, as the viewport's mouse events deliver
// them). Below the last row, or outside the rows, the row is -1.
ListViewCell HitTestCell(const QTableWidget &list, QPoint point);

// Hides the editor when the cell names no row; otherwise lays it exactly over the
// cell, the cell's rectangle taken from the list itself and mapped into the
// editor's parent.
void PlaceCellEditor(const QTableWidget &list, const ListViewCell &cell, QComboBox &editor);

// Selects the cell's text among the editor's entries, shows the editor and gives
// it the focus. Where entries share a text, the one whose data is the cell's data
// (Qt::UserRole) is chosen; otherwise the first. An empty cell selects entry 14, the
// fifteenth; a text that is no entry selects none. Does nothing when the cell names
// no row.
void OpenCellEditor(const QTableWidget &list, const ListViewCell &cell, QComboBox &editor);

// Hides the editor. When it was open over the cell (the cell names a row and the
// editor was shown), writes its entry into the cell, with the entry's data (the
// Qt::UserRole of the item) where it has one, and moves the cell on to the next
// column, and after the last column to column 0 of the next row, the first row
// after the last. An editor with no entry chosen leaves the cell's text as it was.
// A hidden editor changes nothing, not even the cell record.
void CommitCellEditor(QTableWidget &list, ListViewCell &cell, QComboBox &editor);
