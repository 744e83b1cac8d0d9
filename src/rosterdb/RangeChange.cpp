#include "rosterdb/RangeChange.h"

#include <utility>

std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes)
{
    for (RangeChange &c : changes)
        std::swap(c.original, c.written);
    return changes;
}
