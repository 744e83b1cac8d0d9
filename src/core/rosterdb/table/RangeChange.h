#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <utility>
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

// The ranges a commit changed, held in three buffers instead of two arrays each: a
// commit of a whole column changes a range per record, and most callers never look.
class CommitRecord
{
public:
    void reserve(std::size_t ranges, std::size_t bytes);
    void add(std::int64_t offset, const char *original, const char *written, std::size_t length);
    bool empty() const { return m_ranges.empty(); }
    void clear();
    std::vector<RangeChange> changes() const;

private:
    std::vector<std::pair<std::int64_t, std::size_t>> m_ranges; // offset, length
    std::string m_original;
    std::string m_written;
};

// The ranges the other way round: applied, they put the original bytes back.
std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes);
