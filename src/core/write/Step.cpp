#include "core/write/Step.h"

#include "core/rosterdb/table/Journal.h"

#include <QDataStream>
#include <QIODevice>

#include <cstring>

namespace stepfile {

namespace {

constexpr char kMagic[8] = {'Q', 'S', 'T', 'O', 'R', 'I', 'A', '1'};
constexpr std::int64_t kMaxHeaderSize = 1 << 20;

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

std::int64_t readI64(const char *p)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return static_cast<std::int64_t>(v);
}

struct Header
{
    StepInfo info;
    std::vector<std::uint32_t> rangeCounts;
    std::vector<std::int64_t> tableSizes;
    std::vector<std::uint32_t> layouts;
    qsizetype end = 0; // offset of the body
};

std::optional<Header> parseHeader(const QByteArray &bytes)
{
    if (bytes.size() < kFixedSize || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    if (readU32(bytes.constData() + 8) != kVersion)
        return std::nullopt;
    const std::int64_t headerSize = readU32(bytes.constData() + 12);
    if (headerSize > kMaxHeaderSize || bytes.size() < kFixedSize + headerSize + 4)
        return std::nullopt;
    const auto crcAt = static_cast<qsizetype>(kFixedSize + headerSize);
    if (readU32(bytes.constData() + crcAt) != crcOf(bytes, crcAt))
        return std::nullopt;

    Header h;
    QDataStream in(bytes.sliced(kFixedSize, static_cast<qsizetype>(headerSize)));
    prepare(in);
    qint64 timeMs = 0;
    qint32 rows = 0;
    quint32 tableCount = 0;
    in >> h.info.folder >> h.info.label >> timeMs >> rows >> tableCount;
    if (in.status() != QDataStream::Ok || tableCount > 1000)
        return std::nullopt;
    for (quint32 t = 0; t < tableCount; ++t) {
        QString name;
        qint64 size = 0;
        quint32 layout = 0;
        quint32 ranges = 0;
        in >> name >> size >> layout >> ranges;
        h.info.tables.push_back(name);
        h.tableSizes.push_back(size);
        h.layouts.push_back(layout);
        h.rangeCounts.push_back(ranges);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    h.info.time = QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC);
    h.info.rowsChanged = rows;
    h.end = crcAt + 4;
    return h;
}

} // namespace

QByteArray serialize(const Step &step)
{
    QByteArray header;
    {
        QDataStream out(&header, QIODevice::WriteOnly);
        prepare(out);
        out << step.info.folder << step.info.label
            << static_cast<qint64>(step.info.time.toMSecsSinceEpoch())
            << static_cast<qint32>(step.info.rowsChanged)
            << static_cast<quint32>(step.tables.size());
        for (const StepTable &t : step.tables)
            out << t.fileName << static_cast<qint64>(t.tableSize) << t.layout
                << static_cast<quint32>(t.changes.size());
    }
    qsizetype bodySize = 0;
    for (const StepTable &t : step.tables) {
        for (const RangeChange &c : t.changes)
            bodySize += 12 + c.original.size() + c.written.size();
    }

    QByteArray bytes;
    bytes.reserve(kFixedSize + header.size() + 4 + bodySize + 4);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    prepare(out);
    out.writeRawData(kMagic, sizeof kMagic);
    out << kVersion << static_cast<quint32>(header.size());
    out.writeRawData(header.constData(), static_cast<int>(header.size()));
    out << crcOf(bytes, bytes.size());
    for (const StepTable &t : step.tables) {
        for (const RangeChange &c : t.changes) {
            out << static_cast<qint64>(c.offset) << static_cast<quint32>(c.original.size());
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

std::optional<StepInfo> parseInfo(const QByteArray &start)
{
    std::optional<Header> h = parseHeader(start);
    if (!h)
        return std::nullopt;
    return std::move(h->info);
}

std::optional<Step> parse(const QByteArray &bytes)
{
    std::optional<Header> h = parseHeader(bytes);
    if (!h || bytes.size() < h->end + 4)
        return std::nullopt;
    const qsizetype crcAt = bytes.size() - 4;
    if (readU32(bytes.constData() + crcAt) != crcOf(bytes, crcAt))
        return std::nullopt;

    Step step;
    step.info = h->info;
    qsizetype at = h->end;
    const auto take = [&](qsizetype n) -> const char * {
        if (n < 0 || crcAt - at < n)
            return nullptr;
        const char *p = bytes.constData() + at;
        at += n;
        return p;
    };
    for (std::size_t t = 0; t < h->rangeCounts.size(); ++t) {
        StepTable table{
            h->info.tables[static_cast<qsizetype>(t)], h->tableSizes[t], h->layouts[t], {}};
        table.changes.reserve(h->rangeCounts[t]);
        for (std::uint32_t r = 0; r < h->rangeCounts[t]; ++r) {
            const char *fixed = take(12);
            if (!fixed)
                return std::nullopt;
            const std::int64_t offset = readI64(fixed);
            const qsizetype length = readU32(fixed + 8);
            const char *original = take(length);
            const char *written = take(length);
            if (!original || !written || offset < 0)
                return std::nullopt;
            table.changes.push_back(
                {offset, QByteArray(original, length), QByteArray(written, length)});
        }
        step.tables.push_back(std::move(table));
    }
    if (at != crcAt)
        return std::nullopt;
    return step;
}

} // namespace stepfile
