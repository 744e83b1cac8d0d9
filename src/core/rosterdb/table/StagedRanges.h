#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dbftable {

// The byte ranges of a table staged for its commit, each with the bytes the file holds
// there: the journal's contents and what a failed commit puts back, without a second
// image. Ranges that overlap or touch are one range; a byte staged twice keeps the
// bytes it held before the first time.
//
// A statement stages in offset order, so a range nearly always lands past the last one
// or joins it: an append to two arrays. One that lands before waits in a tail of its
// own, merged in (sorted, joined) when the ranges are read, or as soon as the tail is as
// long as the ranges before it, so that many of them cost a sort, not a search each.
class StagedRanges
{
public:
    struct Range
    {
        std::int64_t start = 0;
        std::int64_t end = 0; // exclusive
        std::size_t at = 0;   // where its original bytes are, for original()
    };

    // Before [start, end) takes new bytes: `current` holds the end - start bytes there now.
    void add(std::int64_t start, std::int64_t end, const char *current);
    // Room for `ranges` more ranges of `bytes` bytes in all, where a statement knows
    // them (a whole column): no growing, and fresh memory in large pages.
    void reserve(std::size_t ranges, std::size_t bytes);
    bool empty() const { return m_ranges.empty() && m_tail.empty(); }
    void clear();
    // Adds `later`'s ranges, staged after these (their bytes are those before them);
    // `later` is left empty.
    void absorb(StagedRanges &&later);

    // In offset order, neither overlapping nor touching.
    const std::vector<Range> &ranges() const
    {
        settle();
        return m_ranges;
    }
    const char *original(const Range &r) const { return m_originals.data() + r.at; }
    // Puts every range's original bytes back into `bytes` (the file's image).
    void restoreInto(char *bytes) const noexcept;

private:
    // The tail merged in: the ranges stay what they are, only their order is made.
    void settle() const;
    void merge() const;

    // Mutable: merging the tail in changes how the same ranges are held, not which.
    mutable std::vector<Range> m_ranges; // sorted, apart
    mutable std::vector<Range> m_tail;   // in the order staged
    // The bytes of the ranges and of the tail; a range's come before any the tail's.
    mutable std::string m_originals;
};

} // namespace dbftable
