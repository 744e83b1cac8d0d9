#include "core/rosterdb/table/CdxKeys.h"

#include "core/rosterdb/table/DbfFormat.h"

#include <QCoreApplication>

#include <cstdint>
#include <set>

namespace {

// The texts of this file, in the translations' context CdxKeys.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CdxKeys)
};

} // namespace

namespace cdx {

namespace {

constexpr std::int64_t kNodeSize = 512;
constexpr std::int64_t kHeaderSize = 1024;
constexpr std::int64_t kExpressionPool = 512; // inside a tag header
constexpr int kKeyLengthOffset = 12;
constexpr int kOptionsOffset = 14;
constexpr std::uint8_t kOptionHasFor = 0x08;
constexpr std::uint8_t kOptionCompact = 0x20;
constexpr std::uint8_t kOptionCompound = 0x40;
constexpr std::uint16_t kNodeLeaf = 0x02;
constexpr int kInteriorEntries = 12;
constexpr int kLeafEntries = 24;
constexpr int kMaxNodes = 4096; // a directory of thousands of tags is not an index

std::uint32_t readBigU32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (static_cast<std::uint32_t>(u[0]) << 24) | (static_cast<std::uint32_t>(u[1]) << 16) |
           (static_cast<std::uint32_t>(u[2]) << 8) | static_cast<std::uint32_t>(u[3]);
}

QString trimmedName(const QByteArray &key)
{
    qsizetype end = key.size();
    while (end > 0 && (key[end - 1] == '\0' || key[end - 1] == ' '))
        --end;
    return QString::fromLatin1(key.constData(), end);
}

class Reader
{
public:
    Reader(const QByteArray &bytes, QString *error)
        : m_bytes(bytes)
        , m_error(error)
    {
    }

    std::optional<std::vector<Tag>> run()
    {
        const char *d = m_bytes.constData();
        if (m_bytes.size() < kHeaderSize)
            return fail(Text::tr("è più corto dell'intestazione di un indice"));
        const auto options = static_cast<std::uint8_t>(d[kOptionsOffset]);
        if ((options & (kOptionCompact | kOptionCompound)) != (kOptionCompact | kOptionCompound))
            return fail(Text::tr("non è un indice composto compatto"));
        m_keyLength = dbf::readU16(d + kKeyLengthOffset);
        if (m_keyLength == 0 || m_keyLength > 240)
            return fail(
                Text::tr("la lunghezza delle chiavi della directory dei tag (%1) non è valida")
                    .arg(m_keyLength));
        std::vector<std::pair<QString, std::int64_t>> entries;
        if (!walk(dbf::readU32(d), entries, 0))
            return std::nullopt;
        std::vector<Tag> tags;
        for (const auto &[name, offset] : entries) {
            std::optional<Tag> tag = readTag(name, offset);
            if (!tag)
                return std::nullopt;
            tags.push_back(*tag);
        }
        return tags;
    }

private:
    std::nullopt_t fail(const QString &cause)
    {
        if (m_error && m_error->isEmpty())
            *m_error = cause;
        return std::nullopt;
    }

    bool nodeInFile(std::int64_t offset) const
    {
        return offset >= kHeaderSize && offset % kNodeSize == 0 &&
               offset <= m_bytes.size() - kNodeSize;
    }

    bool walk(std::int64_t offset, std::vector<std::pair<QString, std::int64_t>> &out, int depth)
    {
        if (!nodeInFile(offset)) {
            fail(Text::tr("un nodo della directory dei tag è fuori dal file (posizione %1)")
                     .arg(offset));
            return false;
        }
        if (depth > 16 || !m_seen.insert(offset).second || m_seen.size() > kMaxNodes) {
            fail(Text::tr("la directory dei tag contiene un ciclo"));
            return false;
        }
        const char *node = m_bytes.constData() + offset;
        const std::uint16_t attributes = dbf::readU16(node);
        const int keys = dbf::readU16(node + 2);
        if (attributes & kNodeLeaf)
            return readLeaf(node, keys, out);

        const int entrySize = m_keyLength + 8;
        if (keys * entrySize > kNodeSize - kInteriorEntries) {
            fail(Text::tr("un nodo della directory dei tag dichiara troppe chiavi (%1)").arg(keys));
            return false;
        }
        for (int i = 0; i < keys; ++i) {
            const char *entry = node + kInteriorEntries + i * entrySize;
            if (!walk(readBigU32(entry + m_keyLength + 4), out, depth + 1))
                return false;
        }
        return true;
    }

    bool readLeaf(const char *node, int keys, std::vector<std::pair<QString, std::int64_t>> &out)
    {
        const std::uint32_t recordMask = dbf::readU32(node + 14);
        const auto dupMask = static_cast<std::uint8_t>(node[18]);
        const auto trailMask = static_cast<std::uint8_t>(node[19]);
        const int recordBits = static_cast<std::uint8_t>(node[20]);
        const int dupBits = static_cast<std::uint8_t>(node[21]);
        const int entryBytes = static_cast<std::uint8_t>(node[23]);
        if (entryBytes < 1 || entryBytes > 8 || recordBits > 32 || dupBits > 8 ||
            recordBits + dupBits > 8 * entryBytes || keys * entryBytes > kNodeSize - kLeafEntries) {
            fail(Text::tr("un nodo foglia della directory dei tag non è valido"));
            return false;
        }
        QByteArray previous(m_keyLength, ' ');
        int keyEnd = static_cast<int>(kNodeSize);
        const int entriesEnd = kLeafEntries + keys * entryBytes;
        for (int i = 0; i < keys; ++i) {
            std::uint64_t packed = 0;
            for (int b = entryBytes - 1; b >= 0; --b)
                packed = (packed << 8) |
                         static_cast<unsigned char>(node[kLeafEntries + i * entryBytes + b]);
            const auto record = static_cast<std::uint32_t>(packed) & recordMask;
            const int dup = static_cast<int>((packed >> recordBits) & dupMask);
            const int trail = static_cast<int>((packed >> (recordBits + dupBits)) & trailMask);
            const int fresh = m_keyLength - dup - trail;
            if (fresh < 0 || keyEnd - fresh < entriesEnd) {
                fail(Text::tr("una chiave della directory dei tag non è valida"));
                return false;
            }
            keyEnd -= fresh;
            QByteArray key = previous.left(dup);
            key.append(node + keyEnd, fresh);
            key.append(QByteArray(trail, ' '));
            out.emplace_back(trimmedName(key), static_cast<std::int64_t>(record));
            previous = key;
        }
        return true;
    }

    std::optional<Tag> readTag(const QString &name, std::int64_t offset)
    {
        if (offset < kHeaderSize || offset > m_bytes.size() - kHeaderSize) {
            fail(Text::tr("l'intestazione del tag %1 è fuori dal file").arg(name));
            return std::nullopt;
        }
        const char *header = m_bytes.constData() + offset;
        const char *pool = header + kExpressionPool;
        const auto options = static_cast<std::uint8_t>(header[kOptionsOffset]);
        qsizetype keyEnd = 0;
        while (keyEnd < kExpressionPool && pool[keyEnd] != '\0')
            ++keyEnd;
        Tag tag;
        tag.name = name;
        tag.keyExpression = QString::fromLatin1(pool, keyEnd).trimmed();
        if (tag.keyExpression.isEmpty()) {
            fail(Text::tr("il tag %1 non ha un'espressione chiave leggibile").arg(name));
            return std::nullopt;
        }
        if (options & kOptionHasFor) {
            qsizetype forStart = keyEnd + 1;
            qsizetype forEnd = forStart;
            while (forEnd < kExpressionPool && pool[forEnd] != '\0')
                ++forEnd;
            if (forStart < forEnd)
                tag.forExpression =
                    QString::fromLatin1(pool + forStart, forEnd - forStart).trimmed();
        }
        return tag;
    }

    const QByteArray &m_bytes;
    QString *m_error;
    int m_keyLength = 0;
    std::set<std::int64_t> m_seen;
};

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}

bool isNamePart(QChar c)
{
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

std::optional<std::vector<Tag>> readTags(const QByteArray &bytes, QString *error)
{
    return Reader(bytes, error).run();
}

QStringList identifiers(const QString &expression)
{
    QStringList names;
    const qsizetype n = expression.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = expression[i];
        // FoxPro string literals: '...', "..." and [...].
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = expression.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (isNameStart(c)) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(expression[end]))
                ++end;
            names.append(expression.mid(i, end - i));
            i = end;
        } else if (c.isDigit()) {
            while (i < n && (expression[i].isDigit() || expression[i] == QLatin1Char('.')))
                ++i;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace cdx
