#include "core/rosterdb/table/StagedRanges.h"
#include "core/rosterdb/table/ShortBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using dbftable::StagedRanges;

// A file of `size` bytes that takes new bytes range after range, and beside it, byte by
// byte, what it held before each byte's first change: the ranges staged are the runs of
// changed bytes, a run joined to the next where they touch.
struct Model
{
    explicit Model(std::size_t size)
        : file(size, '\0')
        , first(size, '\0')
        , staged(size, false)
    {
        for (std::size_t i = 0; i < size; ++i)
            file[i] = static_cast<char>('a' + i % 26);
    }
    void stage(StagedRanges &ranges, std::int64_t start, std::int64_t end, char fill)
    {
        ranges.add(start, end, file.data() + start);
        for (auto i = static_cast<std::size_t>(start); i < static_cast<std::size_t>(end); ++i) {
            if (!staged[i])
                first[i] = file[i];
            staged[i] = true;
            file[i] = fill;
        }
    }
    std::string file;
    std::string first;
    std::vector<bool> staged;
};

struct StagedRun
{
    std::int64_t start;
    std::int64_t end;
    std::string original;
};

std::vector<StagedRun> expectedRuns(const Model &m)
{
    std::vector<StagedRun> runs;
    for (std::size_t i = 0; i < m.staged.size(); ++i) {
        if (!m.staged[i])
            continue;
        const auto at = static_cast<std::int64_t>(i);
        if (runs.empty() || runs.back().end != at)
            runs.push_back({at, at, {}});
        runs.back().end = at + 1;
        runs.back().original += m.first[i];
    }
    return runs;
}

std::vector<StagedRun> actualRuns(const StagedRanges &ranges)
{
    std::vector<StagedRun> runs;
    for (const StagedRanges::Range &r : ranges.ranges())
        runs.push_back(
            {r.start, r.end,
             std::string(ranges.original(r), static_cast<std::size_t>(r.end - r.start))});
    return runs;
}

struct Pattern
{
    const char *name;
    int count;
    // The i-th range staged: [start, end) in a file of 20 000 bytes.
    std::function<std::pair<std::int64_t, std::int64_t>(int, std::mt19937 &)> range;
};

// However the ranges come (in order, touching, overlapping, nested, backwards, at
// random, a header's bytes after a whole column), they read back as the runs of
// changed bytes, each with the bytes the file held before the first change.
TEST(StagedRanges, AnyOrderGivesTheRunsOfChangedBytesWithTheFilesFirstBytes)
{
    constexpr std::int64_t Size = 20000;
    const Pattern patterns[] = {
        {"a field per record", 3000,
         [](int i, std::mt19937 &) {
             return std::pair{10 + i * 6LL, 13 + i * 6LL};
         }},
        {"the fields of a record in turn", 3000,
         [](int i, std::mt19937 &) {
             return std::pair{5 + i * 3LL, 8 + i * 3LL};
         }},
        {"a field, its record's flags byte, another field", 3000,
         [](int i, std::mt19937 &) {
             const std::int64_t record = 20 + (i / 3) * 16;
             const std::int64_t field = i % 3 == 0 ? 0 : 4;
             return i % 3 == 1 ? std::pair{record + 15, record + 16}
                               : std::pair{record + field, record + field + 3};
         }},
        {"backwards", 2000,
         [](int i, std::mt19937 &) {
             return std::pair{Size - 8 - i * 9LL, Size - 4 - i * 9LL};
         }},
        {"the header's date after a whole column", 2001,
         [](int i, std::mt19937 &) {
             return i == 2000 ? std::pair{1LL, 4LL} : std::pair{40 + i * 9LL, 43 + i * 9LL};
         }},
        {"the same range again and inside it", 400,
         [](int i, std::mt19937 &) {
             return i % 2 ? std::pair{105LL + i % 7, 110LL} : std::pair{100LL, 120LL};
         }},
        {"at random, short", 5000,
         [](int, std::mt19937 &random) {
             const std::int64_t start = static_cast<std::int64_t>(random() % (Size - 10));
             return std::pair{start, start + 1 + static_cast<std::int64_t>(random() % 8)};
         }},
        {"at random, long and short", 600,
         [](int, std::mt19937 &random) {
             const std::int64_t start = static_cast<std::int64_t>(random() % (Size - 700));
             return std::pair{start, start + 1 + static_cast<std::int64_t>(random() % 700)};
         }},
        {"in order, then a few behind", 1500,
         [](int i, std::mt19937 &random) {
             const std::int64_t start =
                 i % 50 == 49 ? static_cast<std::int64_t>(random() % (i * 10LL)) : i * 10LL;
             return std::pair{start, start + 4};
         }},
    };
    for (const Pattern &p : patterns) {
        std::mt19937 random(2026);
        Model model(Size);
        StagedRanges ranges;
        for (int i = 0; i < p.count; ++i) {
            const auto [start, end] = p.range(i, random);
            model.stage(ranges, start, end, static_cast<char>('A' + i % 26));
            // Read now and then in the middle, as a commit's checks read them.
            if (i % 997 == 500) {
                EXPECT_EQ(actualRuns(ranges).size(), expectedRuns(model).size()) << p.name;
            }
        }
        const std::vector<StagedRun> expected = expectedRuns(model);
        const std::vector<StagedRun> actual = actualRuns(ranges);
        ASSERT_EQ(actual.size(), expected.size()) << p.name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].start, expected[i].start) << p.name << ", run " << i;
            EXPECT_EQ(actual[i].end, expected[i].end) << p.name << ", run " << i;
            EXPECT_EQ(actual[i].original, expected[i].original) << p.name << ", run " << i;
        }
        ranges.clear();
        EXPECT_TRUE(ranges.empty());
        EXPECT_TRUE(ranges.ranges().empty());
    }
}

// The field-sized copy and comparison agree with the C library's at every length
// around their cases (nothing, 1-3, 4-7, 8-16, longer) and wherever the bytes start,
// touch nothing outside the bytes, and see a difference at every position.
TEST(ShortBytes, CopyAndEqualAgreeWithTheLibraryAtEveryLengthAndPosition)
{
    std::string source(64, '\0');
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<char>(i * 37 + 11);
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t at = 0; at < 3; ++at) {
            std::string target(64, '#');
            shortbytes::copy(target.data() + at, source.data() + at, length);
            std::string expected(64, '#');
            std::memcpy(expected.data() + at, source.data() + at, length);
            ASSERT_EQ(target, expected) << length << " bytes from " << at;
            ASSERT_TRUE(shortbytes::equal(target.data() + at, source.data() + at, length))
                << length << " bytes from " << at;
            for (std::size_t differs = 0; differs < length; ++differs) {
                std::string other = target;
                other[at + differs] = static_cast<char>(other[at + differs] ^ 0x40);
                ASSERT_FALSE(shortbytes::equal(other.data() + at, source.data() + at, length))
                    << length << " bytes from " << at << ", byte " << differs << " differs";
            }
        }
    }
}

} // namespace
