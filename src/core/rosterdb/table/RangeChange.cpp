#include "core/rosterdb/table/RangeChange.h"

#include <utility>

std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes)
{
    for (RangeChange &c : changes)
        std::swap(c.original, c.written);
    return changes;
}

void CommitRecord::reserve(std::size_t ranges, std::size_t bytes)
{
    m_ranges.reserve(ranges);
    m_original.reserve(bytes);
    m_written.reserve(bytes);
}

void CommitRecord::add(std::int64_t offset, const char *original, const char *written,
                       std::size_t length)
{
    m_ranges.emplace_back(offset, length);
    m_original.append(original, length);
    m_written.append(written, length);
}

void CommitRecord::clear()
{
    m_ranges.clear();
    m_original.clear();
    m_written.clear();
}

std::vector<RangeChange> CommitRecord::changes() const
{
    std::vector<RangeChange> changes;
    changes.reserve(m_ranges.size());
    std::size_t at = 0;
    for (const auto &[offset, length] : m_ranges) {
        const auto n = static_cast<qsizetype>(length);
        changes.push_back(
            {offset, QByteArray(m_original.data() + at, n), QByteArray(m_written.data() + at, n)});
        at += length;
    }
    return changes;
}
