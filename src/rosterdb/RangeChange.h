#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// One range of a table file that a commit changed: where it starts, the bytes it held
// before and the bytes it holds after. Kept so that a write can be taken back, or made
// again, byte for byte.
struct RangeChange
{
    std::int64_t offset = 0;
    QByteArray original;
    QByteArray written; // as long as `original`
};

// The ranges the other way round: applied, they put the original bytes back.
std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes);
