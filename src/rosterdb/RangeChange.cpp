#include "rosterdb/RangeChange.h"

#include "rosterdb/Journal.h"

#include <utility>

std::vector<RangeChange> committedChanges(const journal::Contents &contents,
                                          const QByteArray &image)
{
    std::vector<RangeChange> changes;
    changes.reserve(contents.ranges.size());
    for (const journal::Range &r : contents.ranges)
        changes.push_back(
            {r.offset, r.original, image.mid(static_cast<qsizetype>(r.offset), r.original.size())});
    return changes;
}

std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes)
{
    for (RangeChange &c : changes)
        std::swap(c.original, c.written);
    return changes;
}
