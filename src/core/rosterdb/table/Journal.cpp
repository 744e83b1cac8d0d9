#include "core/rosterdb/table/Journal.h"

#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/ShortBytes.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace journal {

namespace {

constexpr char kMagic[8] = {'Q', 'D', 'B', 'F', 'J', 'R', 'N', '2'};
constexpr char kFirstMagic[8] = {'Q', 'D', 'B', 'F', 'J', 'R', 'N', '1'};
constexpr std::size_t kFixedSize = sizeof kMagic + 8 + 4;
constexpr std::size_t kPieceChecksumSize = 4;
constexpr std::size_t kRangeHeaderSize = 8 + 4;
constexpr std::size_t kChecksumSize = 4;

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
    // A whole column's journal is megabytes of fresh memory, written once straight
    // through: backed by large pages where the system has them, it faults in per 2 MiB.
    platform::preferLargePages(m_bytes.data(), static_cast<std::size_t>(m_bytes.size()));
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
    shortbytes::copy(m_at, original, length);
    m_at += length;
    // Most ranges are a field or two, inside one piece.
    const auto end = offset + static_cast<std::int64_t>(length);
    if (length > 0 && offset / kPieceSize == (end - 1) / kPieceSize) {
        dbf::writeU32(m_at, crc32(updated, length));
        m_at += kPieceChecksumSize;
        return;
    }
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
