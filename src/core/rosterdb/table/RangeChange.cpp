#include "core/rosterdb/table/RangeChange.h"

#include "platform/Platform.h"

#include <utility>

std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes)
{
    for (RangeChange &c : changes)
        std::swap(c.original, c.written);
    return changes;
}

CommitRecord::Data &CommitRecord::own()
{
    if (!m_data)
        m_data = std::make_shared<Data>();
    else if (m_data.use_count() > 1)
        m_data = std::make_shared<Data>(*m_data);
    return *m_data;
}

void CommitRecord::reserve(std::size_t ranges, std::size_t bytes)
{
    Data &d = own();
    d.ranges.reserve(ranges);
    d.original.reserve(bytes);
    d.written.reserve(bytes);
    // A whole column's record is megabytes, filled once straight through. Only a
    // hint: pages already written stay as they are.
    platform::preferLargePages(d.ranges.data(), d.ranges.capacity() * sizeof d.ranges[0]);
    platform::preferLargePages(d.original.data(), d.original.capacity());
    platform::preferLargePages(d.written.data(), d.written.capacity());
}

std::vector<RangeChange> CommitRecord::changes() const
{
    std::vector<RangeChange> changes;
    changes.reserve(size());
    forEach([&](std::int64_t offset, const char *original, const char *written, std::size_t n) {
        const auto length = static_cast<qsizetype>(n);
        changes.push_back({offset, QByteArray(original, length), QByteArray(written, length)});
    });
    return changes;
}
