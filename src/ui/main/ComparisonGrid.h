#pragma once

#include "core/roster/RosterModel.h"
#include "ui/main/GridRows.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <initializer_list>
#include <optional>

class GridRowsArea;
class QComboBox;
namespace controls {
class SharedBackgrounds;
}
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

// The comparison grid of the main window: one row per attribute, seven columns.
// Column 0 is player 1 in the new roster (the only editable one), 1 his old record,
// 2 their difference; 3, 4, 5 the same for player 2; 6 player 1 minus player 2.
// The column headers are children of the window; the rows stand in a scrolled area
// that fills the window below them, so that a window lower than its full height
// (a small screen) still reaches every row while the controls above stay in view.
// Places are the window's twips.
class ComparisonGrid
{
public:
    ComparisonGrid(QWidget *window, const RosterModel &model);

    // Where the rows begin, in twips of the window: everything above stays in view.
    static constexpr int RowsTop = 2070;
    static constexpr int RowTwips = 315; // from one row to the next
    // The scrolled area that holds the rows, and a place of the window (pixels) as a
    // place in it.
    QWidget *rowArea() const { return m_rows; }
    static QRect inRowArea(const QRect &windowPlace);
    // Lays the scrolled area over the window below RowsTop; after every resize.
    void fitToWindow();

    // Shows a record in column kind + 3 * slot (kind 0 new roster, 1 old roster)
    // and updates the columns that depend on it.
    void FillPlayerColumn(int kind, const PlayerRecord &record, int slot);
    // Blanks column kind + 3 * slot and the columns that depend on it.
    void ClearPlayerColumn(int kind, int slot);
    // Column 6 from the texts of columns 0 and 3, when both players are shown;
    // blank otherwise.
    void refreshComparison();

    // Whether a cell of player 1's new-roster column (0) holds another value than the
    // last fill or blanking of that column put there: the user's edits, "Azzeramento
    // P1"'s and the superstar window's. A number typed back as it was is no change.
    bool playerOneEdited() const;
    // The one-line hint above the rows, for a window that has no roster loaded; the
    // rows make room for it.
    void showHint(bool shown);

    QWidget *cell(int row, int column) const { return m_cells[row][column]; }
    QLineEdit *textCell(int row, int column) const;
    QComboBox *comboCell(int row, int column) const;
    // The row that shows the record member; a member without a row is a fault of
    // the program and throws std::logic_error.
    static int rowOf(qint16 PlayerRecord::*field);

    void fillPositionLists(const QStringList &items);
    void fillSuperstarLists(const QStringList &items);

private:
    void buildHeaders(QWidget *window);
    void buildRow(GridRowsArea &rows, int row, controls::SharedBackgrounds &backgrounds);
    void fitCaptionFont();
    void buildHint();
    void showField(int row, int column, const PlayerRecord &record);
    // Fills the lists of the rows' four player columns (0, 1, 3, 4), none chosen.
    void fillPlayerLists(std::initializer_list<int> rows, const QStringList &items);
    void blankPlainRows(int column);
    void blankDifferenceRows(int column, bool whiten);
    void fillDifferences(int oldColumn, const PlayerRecord &old);
    bool bothPlayersShown() const;
    // A cell's value as a text that two states of the cell compare by.
    QString cellState(int row, int column) const;
    void rememberPlayerOne();

    const RosterModel &m_model;
    QWidget *m_window = nullptr;
    QScrollArea *m_area = nullptr;
    QWidget *m_rows = nullptr;
    std::array<std::array<QWidget *, GridColumns>, GridRows.size()> m_cells{};
    std::array<QLabel *, GridRows.size()> m_captions{};
    std::array<QString, GridRows.size()> m_playerOneShown; // cellState of column 0
    QLabel *m_hint = nullptr;
    bool m_hintShown = false;
};

// Green above zero, red below, white for zero, by the text's leading number.
QColor DifferenceColour(const QString &text);

// A cell's text as a whole number: the decimal texts the grid writes, blanks
// around allowed; nothing for an empty cell or one the user filled otherwise.
std::optional<int> cellNumber(const QString &text);
