#include "core/rosterdb/table/StagedRanges.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cstring>

namespace dbftable {

namespace {

// A tail shorter than this waits for the ranges to be read, however few they are.
constexpr std::size_t kMinTail = 64;

} // namespace

void StagedRanges::add(std::int64_t start, std::int64_t end, const char *current)
{
    const auto length = static_cast<std::size_t>(end - start);
    if (m_tail.empty()) {
        if (m_ranges.empty() || m_ranges.back().end < start) {
            m_ranges.push_back({start, end, m_originals.size()});
            m_originals.append(current, length);
            return;
        }
        // The last range grows in place while its bytes end the originals.
        Range &last = m_ranges.back();
        if (start >= last.start &&
            last.at + static_cast<std::size_t>(last.end - last.start) == m_originals.size()) {
            if (end > last.end) {
                m_originals.append(current + (last.end - start),
                                   static_cast<std::size_t>(end - last.end));
                last.end = end;
            }
            return;
        }
    }
    m_tail.push_back({start, end, m_originals.size()});
    m_originals.append(current, length);
    if (m_tail.size() >= std::max(kMinTail, m_ranges.size()))
        merge();
}

void StagedRanges::reserve(std::size_t ranges, std::size_t bytes)
{
    m_ranges.reserve(m_ranges.size() + ranges);
    m_originals.reserve(m_originals.size() + bytes);
    // Only a hint: pages already written stay as they are.
    platform::preferLargePages(m_ranges.data(), m_ranges.capacity() * sizeof(Range));
    platform::preferLargePages(m_originals.data(), m_originals.capacity());
}

void StagedRanges::clear()
{
    // A whole column's ranges are many: their memory goes with them.
    m_ranges = {};
    m_tail = {};
    m_originals = {};
}

void StagedRanges::absorb(StagedRanges &&later)
{
    if (empty()) {
        *this = std::move(later);
    } else {
        for (const Range &r : later.ranges())
            add(r.start, r.end, later.original(r));
    }
    later.clear();
}

void StagedRanges::restoreInto(char *bytes) const noexcept
{
    // The tail from the last staged to the first, so that where they overlap the bytes
    // before the first stay; the ranges, staged before any of the tail, last.
    for (auto r = m_tail.crbegin(); r != m_tail.crend(); ++r)
        std::memcpy(bytes + r->start, m_originals.data() + r->at,
                    static_cast<std::size_t>(r->end - r->start));
    for (const Range &r : m_ranges)
        std::memcpy(bytes + r.start, m_originals.data() + r.at,
                    static_cast<std::size_t>(r.end - r.start));
}

void StagedRanges::settle() const
{
    if (!m_tail.empty())
        merge();
}

void StagedRanges::merge() const
{
    const auto byStart = [](const Range &a, const Range &b) { return a.start < b.start; };
    std::sort(m_tail.begin(), m_tail.end(), byStart);
    // Apart from each other and before every range (the header's date stamped after a
    // whole column): they go in front, their bytes where they are.
    const auto apart = [](const Range &a, const Range &b) { return a.end < b.start; };
    if (!m_ranges.empty() && m_tail.back().end < m_ranges.front().start &&
        std::adjacent_find(m_tail.begin(), m_tail.end(), [&](const Range &a, const Range &b) {
            return !apart(a, b);
        }) == m_tail.end()) {
        m_ranges.insert(m_ranges.begin(), m_tail.begin(), m_tail.end());
        m_tail.clear();
        return;
    }

    std::vector<Range> merged;
    merged.reserve(m_ranges.size() + m_tail.size());
    std::string originals;
    originals.reserve(m_originals.size()); // the joined ranges take no more
    std::vector<Range> members;            // of the range being joined
    std::int64_t end = 0;
    // Where staged bytes overlap, the bytes staged first are the file's: a range's
    // originals were appended when it was staged, so `at` orders them by time. Laid
    // down from the last staged to the first, the first stays.
    const auto close = [&] {
        const std::int64_t start = members.front().start;
        const Range joined{start, end, originals.size()};
        originals.resize(originals.size() + static_cast<std::size_t>(end - start));
        if (members.size() > 1)
            std::sort(members.begin(), members.end(),
                      [](const Range &a, const Range &b) { return a.at > b.at; });
        for (const Range &m : members)
            std::memcpy(originals.data() + joined.at + (m.start - start), m_originals.data() + m.at,
                        static_cast<std::size_t>(m.end - m.start));
        merged.push_back(joined);
        members.clear();
    };
    auto a = m_ranges.cbegin();
    auto b = m_tail.cbegin();
    while (a != m_ranges.cend() || b != m_tail.cend()) {
        const bool fromRanges =
            b == m_tail.cend() || (a != m_ranges.cend() && a->start <= b->start);
        const Range &next = fromRanges ? *a++ : *b++;
        if (!members.empty() && next.start > end)
            close();
        end = members.empty() ? next.end : std::max(end, next.end);
        members.push_back(next);
    }
    if (!members.empty())
        close();
    m_ranges = std::move(merged);
    m_originals = std::move(originals);
    m_tail.clear();
}

} // namespace dbftable
