#pragma once

// The bytes of step files, for the tests that make files which lie: a count or an
// offset changed, and both checksums made right again, as random bytes never are.

#include "core/rosterdb/table/Journal.h"
#include "core/write/Step.h"

#include <QByteArray>

#include <cstdint>

namespace stepbytes {

inline std::uint32_t u32At(const QByteArray &bytes, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

inline void putU32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// The header ends at 16 + its size; its checksum follows, then the first range.
inline qsizetype headerEnd(const QByteArray &bytes)
{
    return stepfile::kFixedSize + static_cast<qsizetype>(u32At(bytes, 12));
}

inline QByteArray repaired(QByteArray bytes)
{
    const qsizetype end = headerEnd(bytes);
    putU32(bytes, end, journal::crc32(bytes.constData(), static_cast<std::size_t>(end)));
    putU32(bytes, bytes.size() - 4,
           journal::crc32(bytes.constData(), static_cast<std::size_t>(bytes.size() - 4)));
    return bytes;
}

// A step file of version 2 and one table with that table's range count set to
// `count`: the count is the last u32 of the table's entry, before its checksum
// (u64), which ends the header.
inline QByteArray claimingRanges(QByteArray bytes, std::uint32_t count)
{
    putU32(bytes, headerEnd(bytes) - 12, count);
    return repaired(bytes);
}

} // namespace stepbytes
