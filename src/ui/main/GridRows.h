#pragma once

#include "core/roster/PlayerRecord.h"

#include <QString>

#include <array>

// The rows of the main window's comparison grid, in screen order: the left block
// from "Numero Maglia" to "Alchimia", then the right block.
enum class GridRowKind {
    Difference, // all seven columns: new, old, difference, and the comparison
    Plain,      // columns 0, 1, 3 and 4 only
};

enum class GridCell {
    Number,    // text box, the field in decimal
    Position,  // drop-down list of the position labels
    Superstar, // drop-down list "0" .. "255"
    Height,    // text box, the record's height label
    Team,      // text box, the team label; only columns 1 and 4 are shown
};

// Length of the editable member (column 0).
inline constexpr int NoLimit = 0;
inline constexpr int ReadOnly = -1;

struct GridRow
{
    const char *caption; // marked for translation: shown through rowCaption()
    const char *control;
    GridRowKind kind;
    GridCell cell;
    qint16 PlayerRecord::*field; // nullptr for the height label
    int editLength;
};

inline constexpr int GridColumns = 7;
inline constexpr int LeftBlockRows = 30;
inline constexpr int DifferenceRows = 50;

extern const std::array<GridRow, 59> GridRows;

// The row's caption in the user's language.
QString rowCaption(const GridRow &row);
