#include "core/write/Step.h"

#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/TableIdentity.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace stepfile {

namespace {

constexpr char kMagic[8] = {'Q', 'S', 'T', 'O', 'R', 'I', 'A', '1'};
constexpr std::int64_t kMaxHeaderSize = 1 << 20;
// No table is larger: a header of at most 64 KiB and 2^32 records of at most 64 KiB.
constexpr std::int64_t kMaxTableSize = std::int64_t{1} << 49;
// Nearby changes are read as one piece when fewer bytes than this lie between them.
constexpr std::int64_t kReadGap = 4096;

void prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_6_0);
    stream.setByteOrder(QDataStream::LittleEndian);
}

std::uint32_t crcOf(const QByteArray &bytes, qsizetype size)
{
    return journal::crc32(bytes.constData(), static_cast<std::size_t>(size));
}

std::uint32_t readU32(const char *p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

std::uint64_t readU64(const char *p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

bool knownVersion(std::uint32_t version)
{
    return version == kFirstVersion || version == kVersion;
}

// The fixed part of one range in the body: offset and length, and from version 2 the
// checksum of its surroundings.
std::int64_t rangeFixedSize(std::uint32_t version)
{
    return version >= 2 ? 20 : 12;
}

// The fewest bytes a table's entry takes in the header: an empty name (its length),
// size, layout, range count, and from version 2 the checksum.
std::int64_t tableEntryMinSize(std::uint32_t version)
{
    return version >= 2 ? 28 : 20;
}

struct ParsedHeader
{
    Header header;
    std::vector<std::uint32_t> rangeCounts;
    std::vector<std::uint64_t> checksums;
    qsizetype end = 0; // offset of the body
};

std::optional<ParsedHeader> readHeader(const QByteArray &bytes, std::int64_t fileSize)
{
    if (bytes.size() < kFixedSize || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const std::uint32_t version = readU32(bytes.constData() + 8);
    if (!knownVersion(version))
        return std::nullopt;
    const std::int64_t headerSize = readU32(bytes.constData() + 12);
    if (headerSize > kMaxHeaderSize || bytes.size() < kFixedSize + headerSize + 4)
        return std::nullopt;
    const auto crcAt = static_cast<qsizetype>(kFixedSize + headerSize);
    if (readU32(bytes.constData() + crcAt) != crcOf(bytes, crcAt))
        return std::nullopt;

    ParsedHeader p;
    Header &h = p.header;
    h.version = version;
    h.mark = readU32(bytes.constData() + crcAt);
    QDataStream in(bytes.sliced(kFixedSize, static_cast<qsizetype>(headerSize)));
    prepare(in);
    qint64 timeMs = 0;
    qint32 rows = 0;
    quint32 tableCount = 0;
    in >> h.info.folder >> h.info.label >> timeMs >> rows;
    if (version >= 2)
        in >> h.info.number >> h.info.previousNumber >> h.info.previousMark;
    in >> tableCount;
    // Each table's entry takes some bytes of what is left of the header.
    const std::int64_t headerLeft = headerSize - in.device()->pos();
    if (in.status() != QDataStream::Ok || tableCount > headerLeft / tableEntryMinSize(version))
        return std::nullopt;
    for (quint32 t = 0; t < tableCount; ++t) {
        QString name;
        qint64 size = 0;
        quint32 layout = 0;
        quint32 ranges = 0;
        quint64 checksum = 0;
        in >> name >> size >> layout >> ranges;
        if (version >= 2)
            in >> checksum;
        if (in.status() != QDataStream::Ok || size < 0 || size > kMaxTableSize)
            return std::nullopt;
        h.info.tables.push_back(name);
        h.tableSizes.push_back(size);
        h.layouts.push_back(layout);
        p.rangeCounts.push_back(ranges);
        p.checksums.push_back(checksum);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    // A number of our own is never 0, and a step comes after the one before it.
    if (version >= 2 && (h.info.number == 0 || h.info.previousNumber >= h.info.number ||
                         (h.info.previousNumber == 0 && h.info.previousMark != 0)))
        return std::nullopt;
    h.info.time = QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC);
    if (!h.info.time.isValid() || h.info.time.toMSecsSinceEpoch() != timeMs)
        return std::nullopt;
    h.info.rowsChanged = rows;
    p.end = crcAt + 4;

    // The body holds every range the header counts, each at least one byte long and
    // inside its table: the file's size tells a count that cannot be true.
    const std::int64_t body = fileSize - p.end - 4;
    const std::int64_t fixed = rangeFixedSize(version);
    std::int64_t least = 0;
    std::int64_t most = 0;
    constexpr std::int64_t kCap = std::numeric_limits<std::int64_t>::max() / 4;
    for (std::size_t t = 0; t < p.rangeCounts.size(); ++t) {
        least = std::min(kCap, least + std::int64_t{p.rangeCounts[t]} * (fixed + 2));
        most = std::min(kCap, most + std::int64_t{p.rangeCounts[t]} * fixed + 2 * h.tableSizes[t]);
    }
    if (body < least || body > most)
        return std::nullopt;
    return p;
}

std::optional<Step> readStep(const QByteArray &bytes)
{
    std::optional<ParsedHeader> h = readHeader(bytes, bytes.size());
    if (!h)
        return std::nullopt;
    const qsizetype crcAt = bytes.size() - 4;
    if (readU32(bytes.constData() + crcAt) != crcOf(bytes, crcAt))
        return std::nullopt;

    Step step;
    step.version = h->header.version;
    step.info = h->header.info;
    const bool identified = step.version >= 2;
    const std::int64_t fixedSize = rangeFixedSize(step.version);
    qsizetype at = h->end;
    const auto take = [&](qsizetype n) -> const char * {
        if (n < 0 || crcAt - at < n)
            return nullptr;
        const char *p = bytes.constData() + at;
        at += n;
        return p;
    };
    for (std::size_t t = 0; t < h->rangeCounts.size(); ++t) {
        const std::uint32_t count = h->rangeCounts[t];
        // Nothing is made for more ranges than the bytes left can hold.
        if (count > (crcAt - at) / (fixedSize + 2))
            return std::nullopt;
        StepTable table;
        table.fileName = step.info.tables[static_cast<qsizetype>(t)];
        table.tableSize = h->header.tableSizes[t];
        table.layout = h->header.layouts[t];
        table.changes.reserve(count);
        if (identified) {
            table.checksum = h->checksums[t];
            table.surroundings.reserve(count);
        }
        std::int64_t previousEnd = 0;
        for (std::uint32_t r = 0; r < count; ++r) {
            const char *fixed = take(static_cast<qsizetype>(fixedSize));
            if (!fixed)
                return std::nullopt;
            const auto offset = static_cast<std::int64_t>(readU64(fixed));
            const qsizetype length = readU32(fixed + 8);
            // In offset order, apart, and inside the table: as a commit records them.
            if (offset < previousEnd || length == 0 || table.tableSize - length < offset)
                return std::nullopt;
            previousEnd = offset + length;
            const char *original = take(length);
            const char *written = take(length);
            if (!original || !written)
                return std::nullopt;
            table.changes.push_back(
                {offset, QByteArray(original, length), QByteArray(written, length)});
            if (identified)
                table.surroundings.push_back(readU64(fixed + 12));
        }
        step.tables.push_back(std::move(table));
    }
    if (at != crcAt)
        return std::nullopt;
    return step;
}

} // namespace

QByteArray serialize(const Step &step)
{
    const bool identified = step.version >= 2;
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        prepare(out);
        out << step.info.folder << step.info.label
            << static_cast<qint64>(step.info.time.toMSecsSinceEpoch())
            << static_cast<qint32>(step.info.rowsChanged);
        if (identified)
            out << step.info.number << step.info.previousNumber << step.info.previousMark;
        out << static_cast<quint32>(step.tables.size());
        for (const StepTable &t : step.tables) {
            out << t.fileName << static_cast<qint64>(t.tableSize) << t.layout
                << static_cast<quint32>(t.changes.size());
            if (identified)
                out << static_cast<quint64>(t.checksum);
        }
    }
    const qsizetype fixedSize = rangeFixedSize(step.version);
    qsizetype bodySize = 0;
    for (const StepTable &t : step.tables) {
        for (const RangeChange &c : t.changes)
            bodySize += fixedSize + c.original.size() + c.written.size();
    }

    QByteArray bytes;
    bytes.reserve(kFixedSize + header.size() + 4 + bodySize + 4);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    out.writeRawData(kMagic, sizeof kMagic);
    out << step.version << static_cast<quint32>(header.size());
    out.writeRawData(header.constData(), static_cast<int>(header.size()));
    out << crcOf(bytes, bytes.size());
    for (const StepTable &t : step.tables) {
        for (std::size_t i = 0; i < t.changes.size(); ++i) {
            const RangeChange &c = t.changes[i];
            out << static_cast<qint64>(c.offset) << static_cast<quint32>(c.original.size());
            if (identified)
                out << static_cast<quint64>(i < t.surroundings.size() ? t.surroundings[i] : 0);
            out.writeRawData(c.original.constData(), static_cast<int>(c.original.size()));
            out.writeRawData(c.written.constData(), static_cast<int>(c.written.size()));
        }
    }
    out << crcOf(bytes, bytes.size());
    return bytes;
}

std::int64_t headerBytes(const QByteArray &fixedPart)
{
    if (fixedPart.size() < kFixedSize)
        return kFixedSize;
    return kFixedSize +
           std::min<std::int64_t>(readU32(fixedPart.constData() + 12), kMaxHeaderSize) + 4;
}

std::optional<Header> parseHeader(const QByteArray &start, std::int64_t fileSize)
{
    std::optional<ParsedHeader> p = readHeader(start, fileSize);
    if (!p)
        return std::nullopt;
    return std::move(p->header);
}

std::optional<Step> parse(const QByteArray &bytes)
{
    try {
        return readStep(bytes);
    } catch (const std::bad_alloc &) {
        // A file within its bounds but larger than memory: not a step that can be applied.
        return std::nullopt;
    }
}

std::vector<std::uint64_t> surroundingsOf(const std::vector<RangeChange> &changes,
                                          std::int64_t tableSize, const TableReader &read)
{
    const auto windowStart = [&](std::size_t i) {
        return std::max<std::int64_t>(0, changes[i].offset - kSurroundingBytes);
    };
    const auto windowEnd = [&](std::size_t i) {
        return std::min<std::int64_t>(tableSize, changes[i].offset + changes[i].written.size() +
                                                     kSurroundingBytes);
    };
    std::vector<std::uint64_t> sums(changes.size());
    for (std::size_t first = 0; first < changes.size();) {
        // One piece for the changes whose windows lie close together.
        const std::int64_t start = windowStart(first);
        std::int64_t end = windowEnd(first);
        std::size_t last = first + 1;
        while (last < changes.size() && windowStart(last) <= end + kReadGap) {
            end = std::max(end, windowEnd(last));
            ++last;
        }
        if (end <= start)
            return {};
        QByteArray piece = read(start, end - start);
        if (piece.size() != end - start)
            return {};
        for (std::size_t i = first; i < last; ++i) {
            const RangeChange &c = changes[i];
            const std::int64_t at = c.offset - start;
            const std::int64_t n = std::min<std::int64_t>(c.written.size(), end - c.offset);
            if (at >= 0 && n > 0)
                std::memcpy(piece.data() + at, c.written.constData(), static_cast<std::size_t>(n));
        }
        for (std::size_t i = first; i < last; ++i) {
            const QByteArray window = QByteArray::fromRawData(
                piece.constData() + (windowStart(i) - start), windowEnd(i) - windowStart(i));
            sums[i] = TableIdentity::of(window, 0).checksum;
        }
        first = last;
    }
    return sums;
}

} // namespace stepfile
