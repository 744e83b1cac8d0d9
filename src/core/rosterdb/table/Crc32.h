#pragma once

#include <cstddef>
#include <cstdint>

// Qt-free, so that the processor-specific path is built for Windows too.
namespace journal {

// The CRC-32 of zlib and PNG. From kFoldedCrcFrom bytes on, where the processor can,
// with carry-less multiplication: the same checksum, some ten times faster.
std::uint32_t crc32(const char *data, std::size_t size);
constexpr std::size_t kFoldedCrcFrom = 64;

} // namespace journal
