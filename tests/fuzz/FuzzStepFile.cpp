// libFuzzer target: any bytes as a history step file, after one byte that says whether
// both checksums are made right first (odd: yes), since random bytes never pass a
// CRC-32 and the parser behind it would go unseen. The header that a list reads and
// the whole step must agree; a step that parses must come back from its own
// serialization byte for byte, and hold only ranges that can be applied; the
// checksums of its surroundings are taken over a table of its size.

#include "core/rosterdb/table/Journal.h"
#include "core/write/Step.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::uint32_t u32At(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void putU32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// The header's checksum where its size puts it, and the whole file's at the end.
void repairChecksums(QByteArray &bytes)
{
    if (bytes.size() < stepfile::kFixedSize + 4)
        return;
    const qsizetype headerEnd = stepfile::kFixedSize + static_cast<qsizetype>(u32At(bytes, 12));
    if (headerEnd >= stepfile::kFixedSize && headerEnd + 4 <= bytes.size() - 4)
        putU32(bytes, headerEnd,
               journal::crc32(bytes.constData(), static_cast<std::size_t>(headerEnd)));
    putU32(bytes, bytes.size() - 4,
           journal::crc32(bytes.constData(), static_cast<std::size_t>(bytes.size() - 4)));
}

// Surroundings are taken of tables up to this size; larger claims are only parsed.
constexpr std::int64_t kLargestImage = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    if ((data[0] & 1) != 0)
        repairChecksums(bytes);

    const QByteArray start = bytes.left(stepfile::headerBytes(bytes.left(stepfile::kFixedSize)));
    const std::optional<stepfile::Header> header = stepfile::parseHeader(start, bytes.size());
    const std::optional<Step> step = stepfile::parse(bytes);
    if (!step)
        return 0;

    // What the list shows is what the step holds.
    check(header.has_value());
    check(header->version == step->version);
    check(header->info.folder == step->info.folder && header->info.label == step->info.label);
    check(header->info.time == step->info.time && header->info.number == step->info.number);
    check(header->info.tables.size() == static_cast<qsizetype>(step->tables.size()));

    // Round trip: the same bytes, and the same step again.
    const QByteArray again = stepfile::serialize(*step);
    check(again == bytes);
    const std::optional<Step> back = stepfile::parse(again);
    check(back.has_value() && stepfile::serialize(*back) == again);

    for (std::size_t t = 0; t < step->tables.size(); ++t) {
        const StepTable &table = step->tables[t];
        check(table.tableSize == header->tableSizes[t] && table.layout == header->layouts[t]);
        check(step->version < 2 ? table.surroundings.empty()
                                : table.surroundings.size() == table.changes.size());
        std::int64_t previousEnd = 0;
        for (const RangeChange &c : table.changes) {
            check(!c.original.isEmpty() && c.original.size() == c.written.size());
            check(c.offset >= previousEnd && c.offset + c.written.size() <= table.tableSize);
            previousEnd = c.offset + c.written.size();
        }
        if (table.tableSize <= kLargestImage) {
            const QByteArray image(table.tableSize, '\0');
            const std::vector<std::uint64_t> sums = stepfile::surroundingsOf(
                table.changes, table.tableSize, [&](std::int64_t offset, std::int64_t length) {
                    return image.mid(offset, length);
                });
            check(sums.size() == table.changes.size());
        }
    }
    return 0;
}
