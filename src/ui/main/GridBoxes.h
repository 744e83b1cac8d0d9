#pragma once

#include <QLineEdit>
#include <QWidget>

#include <vector>

class QPainter;

// A text box of the comparison grid. While it is empty, without the focus and with
// nothing dragged over it, all that a line edit draws of itself is its panel, the same
// for every box alike: then the rows draw it (GridRowsArea), all the empty boxes with
// one painter, and the box draws nothing. Anything else it draws itself, as any line
// edit does. Without Q_OBJECT on purpose: to the toolkit, its accessibility included,
// it is a line edit.
class GridTextBox : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    // Whether the rows draw the box now.
    bool drawnByRows() const;
    // The box's panel in its state now, as its own paint draws it, at the painter's
    // origin.
    void drawPanel(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A drag over the box shows where its text would go.
    bool m_dragOver = false;
};

// The rows of the comparison grid: the widget that the scrolled area holds, the
// captions, lists and boxes its children. It draws the empty text boxes among them
// (GridTextBox), which the grid adds as it makes them.
class GridRowsArea : public QWidget
{
public:
    using QWidget::QWidget;
    void addBox(GridTextBox *box) { m_boxes.push_back(box); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<GridTextBox *> m_boxes;
};
