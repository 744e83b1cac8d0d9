#include "core/rosterdb/table/Crc32.h"

#include "core/rosterdb/table/DbfFormat.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace journal {

namespace {

// Slicing by eight: table[k][b] is the CRC of byte b followed by k zero bytes, so
// that eight bytes are folded in at once.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables makeCrcTables()
{
    CrcTables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF];
    }
    return tables;
}

constexpr CrcTables kCrc = makeCrcTables();

// The register before its final inversion, over [p, p + size).
std::uint32_t crcBytes(std::uint32_t c, const unsigned char *p, std::size_t size)
{
    for (; size >= 8; size -= 8, p += 8) {
        const std::uint32_t low = c ^ dbf::readU32(reinterpret_cast<const char *>(p));
        const std::uint32_t high = dbf::readU32(reinterpret_cast<const char *>(p + 4));
        c = kCrc[7][low & 0xFF] ^ kCrc[6][(low >> 8) & 0xFF] ^ kCrc[5][(low >> 16) & 0xFF] ^
            kCrc[4][low >> 24] ^ kCrc[3][high & 0xFF] ^ kCrc[2][(high >> 8) & 0xFF] ^
            kCrc[1][(high >> 16) & 0xFF] ^ kCrc[0][high >> 24];
    }
    for (; size > 0; --size, ++p)
        c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUADRIVIO_CLMUL_CRC 1

// Long inputs, where the processor multiplies without carries: 64 bytes at a time are
// folded into four 128-bit lanes, the lanes into one, then 16 bytes at a time; what
// is left (that lane and the last bytes) goes through the tables. Folding keeps the
// lane congruent to the bytes folded modulo the polynomial, which is all a CRC sees.
// The constants are x^(4*128+32), x^(4*128-32), x^(128+32) and x^(128-32) modulo the
// polynomial, bit-reflected and shifted left by one.
#define QUADRIVIO_CLMUL __attribute__((target("pclmul,sse2")))

QUADRIVIO_CLMUL inline __m128i load(const unsigned char *at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

// The lane moved on by the span of k, where the next bytes are added.
QUADRIVIO_CLMUL inline __m128i fold(__m128i lane, __m128i k, __m128i next)
{
    const __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

QUADRIVIO_CLMUL std::uint32_t crcFolded(std::uint32_t c, const unsigned char *p, std::size_t size)
{
    const __m128i byFour = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i byOne = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    size -= 64;
    for (; size >= 64; p += 64, size -= 64) {
        x1 = fold(x1, byFour, load(p));
        x2 = fold(x2, byFour, load(p + 16));
        x3 = fold(x3, byFour, load(p + 32));
        x4 = fold(x4, byFour, load(p + 48));
    }
    x1 = fold(x1, byOne, x2);
    x1 = fold(x1, byOne, x3);
    x1 = fold(x1, byOne, x4);
    for (; size >= 16; p += 16, size -= 16)
        x1 = fold(x1, byOne, load(p));
    alignas(16) unsigned char lane[16];
    _mm_store_si128(reinterpret_cast<__m128i *>(lane), x1);
    return crcBytes(crcBytes(0, lane, sizeof lane), p, size);
}

bool hasCarrylessMultiply()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return has;
}
#endif

} // namespace

std::uint32_t crc32(const char *data, std::size_t size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
#ifdef QUADRIVIO_CLMUL_CRC
    if (size >= kFoldedCrcFrom && hasCarrylessMultiply())
        return crcFolded(0xFFFFFFFFu, p, size) ^ 0xFFFFFFFFu;
#endif
    return crcBytes(0xFFFFFFFFu, p, size) ^ 0xFFFFFFFFu;
}

} // namespace journal
