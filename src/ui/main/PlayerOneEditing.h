#pragma once

#include "core/roster/PlayerRecord.h"
#include "core/statements/PlayerUpdate.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class ComparisonGrid;

// Player 1's column of the grid as "Salva P1" reads it and "Azzeramento P1" sets it.
// The button actions themselves are PlayerOneColumn's.

// A value of column 0 that the save refuses.
struct RefusedValue
{
    int row = -1; // in GridRows
    QString text; // as the cell holds it
    PlayerValueCheck cause = PlayerValueCheck::NotANumber;
};

struct PlayerOneValues
{
    // Trimmed, in PlayerUpdateOrder order; complete only when nothing was refused.
    QStringList values;
    std::optional<RefusedValue> refused; // the first one, in statement order
};

// Reads the values of the save from column 0: the text boxes' texts, the positions'
// item indexes, the superstar lists' texts. A list that shows no item (a stored
// code it does not hold) gives the stored value of player 1's record instead, so
// that the save keeps what it cannot show.
PlayerOneValues readPlayerOneValues(const ComparisonGrid &grid, const PlayerRecord &stored,
                                    bool hasHotspots);

// Names the row by its caption and quotes the text found.
QString refusedValueMessage(const RefusedValue &refused);

// The rows of column 0 whose boxes "Azzeramento P1" sets to "0", in its order, by
// their record member; then it chooses "0" in both superstar lists.
extern const std::array<qint16 PlayerRecord::*, 51> ResetRows;
