#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>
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
// Copies share the buffers: a record is made once, then read.
class CommitRecord
{
public:
    void reserve(std::size_t ranges, std::size_t bytes);
    void add(std::int64_t offset, const char *original, const char *written, std::size_t length)
    {
        Data &d = m_data && m_data.use_count() == 1 ? *m_data : own();
        d.ranges.emplace_back(offset, length);
        d.original.append(original, length);
        d.written.append(written, length);
    }
    bool empty() const { return !m_data || m_data->ranges.empty(); }
    void clear() { m_data.reset(); }
    std::vector<RangeChange> changes() const;

    // The ranges in the order added, i from 0 to size(); their bytes by forEach().
    std::size_t size() const { return m_data ? m_data->ranges.size() : 0; }
    std::int64_t offset(std::size_t i) const { return m_data->ranges[i].first; }
    std::size_t length(std::size_t i) const { return m_data->ranges[i].second; }
    // The bytes written, range after range.
    const char *written() const { return m_data ? m_data->written.data() : nullptr; }
    // f(offset, original, written, length) for every range, in order.
    template <typename F> void forEach(F &&f) const
    {
        if (!m_data)
            return;
        std::size_t at = 0;
        for (const auto &[offset, length] : m_data->ranges) {
            f(offset, m_data->original.data() + at, m_data->written.data() + at, length);
            at += length;
        }
    }

private:
    struct Data
    {
        std::vector<std::pair<std::int64_t, std::size_t>> ranges; // offset, length
        std::string original;
        std::string written;
    };
    Data &own();
    std::shared_ptr<Data> m_data;
};

// The ranges the other way round: applied, they put the original bytes back.
std::vector<RangeChange> reversedChanges(std::vector<RangeChange> changes);
