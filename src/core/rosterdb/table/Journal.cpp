#include "core/rosterdb/table/Journal.h"

#include "core/rosterdb/table/DbfFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace journal {

namespace {

constexpr char kMagic[8] = {'Q', 'D', 'B', 'F', 'J', 'R', 'N', '2'};
constexpr char kFirstMagic[8] = {'Q', 'D', 'B', 'F', 'J', 'R', 'N', '1'};
constexpr std::size_t kFixedSize = sizeof kMagic + 8 + 4;
constexpr std::size_t kPieceChecksumSize = 4;
constexpr std::size_t kRangeHeaderSize = 8 + 4;
constexpr std::size_t kChecksumSize = 4;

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

// The pieces of [offset, offset + length): cut at multiples of kPieceSize.
template <typename F> void forEachPiece(std::int64_t offset, std::int64_t length, F &&f)
{
    std::int64_t at = 0;
    while (at < length) {
        const std::int64_t boundary = ((offset + at) / kPieceSize + 1) * kPieceSize;
        const std::int64_t end = std::min(length, boundary - offset);
        f(at, end - at);
        at = end;
    }
}

std::size_t pieceCount(std::int64_t offset, std::int64_t length)
{
    std::size_t n = 0;
    forEachPiece(offset, length, [&](std::int64_t, std::int64_t) { ++n; });
    return n;
}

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

QString pathFor(const QString &tablePath)
{
    return tablePath + QStringLiteral(".qjournal");
}

bool holdsJournal(const char *head, std::size_t size)
{
    return size >= sizeof kMagic && (std::memcmp(head, kMagic, sizeof kMagic) == 0 ||
                                     std::memcmp(head, kFirstMagic, sizeof kFirstMagic) == 0);
}

std::int64_t maxSize(std::int64_t tableSize)
{
    // Per range its header and one checksum more than its whole pieces; the pieces of
    // the table's bytes, one checksum each.
    const std::int64_t perRange = static_cast<std::int64_t>(kRangeHeaderSize + kPieceChecksumSize);
    const std::int64_t size = std::max<std::int64_t>(tableSize, 0);
    return static_cast<std::int64_t>(kFixedSize + kChecksumSize) + size * (perRange + 1) +
           (size / kPieceSize + 1) * static_cast<std::int64_t>(kPieceChecksumSize);
}

Range makeRange(std::int64_t offset, const QByteArray &original, const QByteArray &updated)
{
    Range r{offset, original, {}};
    forEachPiece(offset, updated.size(), [&](std::int64_t at, std::int64_t length) {
        r.updated.push_back(crc32(updated.constData() + at, static_cast<std::size_t>(length)));
    });
    return r;
}

bool holdsOldOrNew(const Range &range, const QByteArray &current)
{
    if (current.size() != range.original.size())
        return false;
    if (range.updated.empty())
        return true;
    bool holds = true;
    std::size_t piece = 0;
    forEachPiece(range.offset, current.size(), [&](std::int64_t at, std::int64_t length) {
        const auto n = static_cast<std::size_t>(length);
        const bool old =
            std::memcmp(current.constData() + at, range.original.constData() + at, n) == 0;
        holds = holds && (old || crc32(current.constData() + at, n) == range.updated[piece]);
        ++piece;
    });
    return holds;
}

bool holdsNew(const Range &range, const QByteArray &current)
{
    if (current.size() != range.original.size() || range.updated.empty())
        return false;
    bool holds = true;
    std::size_t piece = 0;
    forEachPiece(range.offset, current.size(), [&](std::int64_t at, std::int64_t length) {
        holds = holds && crc32(current.constData() + at, static_cast<std::size_t>(length)) ==
                             range.updated[piece];
        ++piece;
    });
    return holds;
}

QByteArray serialize(const Contents &contents)
{
    std::size_t size = kFixedSize + kChecksumSize;
    for (const Range &r : contents.ranges)
        size += kRangeHeaderSize + static_cast<std::size_t>(r.original.size()) +
                kPieceChecksumSize * r.updated.size();
    QByteArray out(static_cast<qsizetype>(size), '\0');
    char *p = out.data();
    std::memcpy(p, kMagic, sizeof kMagic);
    p += sizeof kMagic;
    dbf::writeU64(p, static_cast<std::uint64_t>(contents.tableSize));
    p += 8;
    dbf::writeU32(p, static_cast<std::uint32_t>(contents.ranges.size()));
    p += 4;
    for (const Range &r : contents.ranges) {
        dbf::writeU64(p, static_cast<std::uint64_t>(r.offset));
        dbf::writeU32(p + 8, static_cast<std::uint32_t>(r.original.size()));
        p += kRangeHeaderSize;
        std::memcpy(p, r.original.constData(), static_cast<std::size_t>(r.original.size()));
        p += r.original.size();
        for (const std::uint32_t c : r.updated) {
            dbf::writeU32(p, c);
            p += kPieceChecksumSize;
        }
    }
    dbf::writeU32(p, crc32(out.constData(), size - kChecksumSize));
    return out;
}

Builder::Builder(std::int64_t tableSize, std::size_t capacity)
    : m_bytes(static_cast<qsizetype>(kFixedSize + capacity + kChecksumSize), Qt::Uninitialized)
{
    m_at = m_bytes.data();
    std::memcpy(m_at, kMagic, sizeof kMagic);
    dbf::writeU64(m_at + sizeof kMagic, static_cast<std::uint64_t>(tableSize));
    m_at += kFixedSize;
}

std::size_t Builder::rangeSize(std::int64_t offset, std::size_t length)
{
    return kRangeHeaderSize + length +
           kPieceChecksumSize * pieceCount(offset, static_cast<std::int64_t>(length));
}

std::size_t Builder::capacityFor(std::size_t ranges, std::size_t bytes)
{
    // A range of n bytes has at most n / kPieceSize + 2 pieces, wherever it starts.
    const auto pieces = bytes / static_cast<std::size_t>(kPieceSize) + 2 * ranges;
    return ranges * kRangeHeaderSize + bytes + pieces * kPieceChecksumSize;
}

void Builder::add(std::int64_t offset, const char *original, const char *updated,
                  std::size_t length)
{
    ++m_count;
    dbf::writeU64(m_at, static_cast<std::uint64_t>(offset));
    dbf::writeU32(m_at + 8, static_cast<std::uint32_t>(length));
    m_at += kRangeHeaderSize;
    std::memcpy(m_at, original, length);
    m_at += length;
    forEachPiece(offset, static_cast<std::int64_t>(length), [&](std::int64_t at, std::int64_t n) {
        dbf::writeU32(m_at, crc32(updated + at, static_cast<std::size_t>(n)));
        m_at += kPieceChecksumSize;
    });
}

QByteArray Builder::finish()
{
    dbf::writeU32(m_bytes.data() + sizeof kMagic + 8, m_count);
    const auto body = static_cast<std::size_t>(m_at - m_bytes.constData());
    dbf::writeU32(m_at, crc32(m_bytes.constData(), body));
    m_bytes.truncate(static_cast<qsizetype>(body + kChecksumSize));
    return std::move(m_bytes);
}

std::optional<Contents> parse(const QByteArray &bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size < kFixedSize + kChecksumSize)
        return std::nullopt;
    const char *data = bytes.constData();
    const bool current = std::memcmp(data, kMagic, sizeof kMagic) == 0;
    if (!current && std::memcmp(data, kFirstMagic, sizeof kFirstMagic) != 0)
        return std::nullopt;
    const std::size_t body = size - kChecksumSize;
    if (crc32(data, body) != dbf::readU32(data + body))
        return std::nullopt;

    Contents c;
    c.verifiable = current;
    const std::uint64_t tableSize = dbf::readU64(data + sizeof kMagic);
    if (tableSize > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    c.tableSize = static_cast<std::int64_t>(tableSize);
    const std::uint32_t count = dbf::readU32(data + sizeof kMagic + 8);
    std::size_t pos = kFixedSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (body - pos < kRangeHeaderSize)
            return std::nullopt;
        const std::uint64_t offset = dbf::readU64(data + pos);
        const std::uint32_t length = dbf::readU32(data + pos + 8);
        pos += kRangeHeaderSize;
        if (body - pos < length || offset > tableSize || length > tableSize - offset)
            return std::nullopt;
        Range r{static_cast<std::int64_t>(offset),
                QByteArray(data + pos, static_cast<qsizetype>(length)),
                {}};
        pos += length;
        if (current) {
            const std::size_t pieces = pieceCount(r.offset, length);
            if ((body - pos) / kPieceChecksumSize < pieces)
                return std::nullopt;
            for (std::size_t i = 0; i < pieces; ++i, pos += kPieceChecksumSize)
                r.updated.push_back(dbf::readU32(data + pos));
        }
        c.ranges.push_back(std::move(r));
    }
    if (pos != body)
        return std::nullopt;
    return c;
}

} // namespace journal
