#include "core/rosterdb/table/TableIdentity.h"

#include <cstring>

namespace {

// A 64-bit multiply-rotate hash over 8-byte words: one multiplication per word keeps a
// 1.5 MB table well under a millisecond. It guards against accidents, not attacks.
constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMix = 0xC2B2AE3D27D4EB4Full;

std::uint64_t rotateLeft(std::uint64_t v, int bits)
{
    return (v << bits) | (v >> (64 - bits));
}

std::uint64_t hashBytes(const char *data, std::size_t size)
{
    std::uint64_t h = kMix ^ static_cast<std::uint64_t>(size);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        h = rotateLeft(h ^ (word * kMultiplier), 29) * kMix;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, data + i, size - i);
    h = rotateLeft(h ^ (tail * kMultiplier), 29) * kMix;
    h ^= h >> 32;
    h *= kMultiplier;
    return h ^ (h >> 29);
}

} // namespace

TableIdentity TableIdentity::of(const QByteArray &bytes, std::int64_t modifiedMs)
{
    TableIdentity id;
    id.size = bytes.size();
    id.modifiedMs = modifiedMs;
    id.checksum = hashBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return id;
}
