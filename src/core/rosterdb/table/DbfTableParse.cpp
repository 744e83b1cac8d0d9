#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTableImpl.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

// Every check on the header and the descriptors happens here, before any value is
// decoded, so that value() can trust offsets and lengths.

using namespace dbftable;

namespace {

// A field descriptor as stored, with its length byte.
struct Descriptor
{
    const char *p;
    int length;
};

// The user columns of the descriptors, and what they need beside them.
struct Layout
{
    std::vector<DbfField> columns;
    std::vector<int> descriptorNumbers; // of each user column, from 1
    int nullFlagsOffset = -1;
    int nullFlagsLength = 0;
};

QString fieldLabel(const DbfField &f, std::size_t index)
{
    return DbfTableText::tr("il campo %1 (n. %2)").arg(f.name).arg(index + 1);
}

// A terminator further on means the header length is too small for the descriptors;
// none at all means the descriptors are not ended.
[[noreturn]] void unterminatedDescriptors(const QByteArray &image, std::int64_t from,
                                          std::int64_t headerLength, const QString &name)
{
    for (std::int64_t q = from; q < image.size(); q += dbf::kDescriptorSize) {
        if (image.constData()[q] == dbf::kDescriptorTerminator)
            damaged(name,
                    DbfTableText::tr("la lunghezza dell'intestazione (%1) non basta per i campi")
                        .arg(headerLength));
    }
    damaged(name, DbfTableText::tr("manca il terminatore 0x0D dei campi entro la lunghezza "
                                   "dell'intestazione (%1)")
                      .arg(headerLength));
}

// Descriptors run from byte 32 up to the 0x0D terminator, inside the header length.
std::vector<Descriptor> descriptorsOf(const QByteArray &image, std::int64_t headerLength,
                                      const QString &name)
{
    const char *d = image.constData();
    std::vector<Descriptor> descriptors;
    std::int64_t pos = dbf::kHeaderFixedSize;
    while (pos >= headerLength || d[pos] != dbf::kDescriptorTerminator) {
        if (pos + dbf::kDescriptorSize >= headerLength)
            unterminatedDescriptors(image, pos, headerLength, name);
        descriptors.push_back(
            {d + pos, static_cast<std::uint8_t>(d[pos + dbf::kFieldLengthOffset])});
        pos += dbf::kDescriptorSize;
    }
    if (descriptors.empty())
        damaged(name, DbfTableText::tr("non ha nessun campo"));
    return descriptors;
}

// Some old writers keep the high byte of a long C length in the decimals byte;
// use it only when that makes the lengths add up to the record length.
bool keepsLongCharLengths(const std::vector<Descriptor> &descriptors, std::int64_t recordLength)
{
    std::int64_t plainSum = 0;
    std::int64_t longSum = 0;
    for (const Descriptor &r : descriptors) {
        plainSum += r.length;
        longSum += r.length;
        if (r.p[dbf::kFieldTypeOffset] == 'C')
            longSum += 256 * static_cast<std::uint8_t>(r.p[dbf::kFieldDecimalsOffset]);
    }
    return longSum != plainSum && longSum + 1 == recordLength;
}

// The name, type, length and decimals of a descriptor.
DbfField fieldOf(const Descriptor &descriptor, bool longChars)
{
    const char *p = descriptor.p;
    DbfField f;
    qsizetype nameLength = 0;
    while (nameLength < dbf::kFieldNameSize && p[nameLength] != '\0')
        ++nameLength;
    f.name = QString::fromLatin1(p, nameLength);
    f.type = p[dbf::kFieldTypeOffset];
    f.length = descriptor.length;
    f.decimals = static_cast<std::uint8_t>(p[dbf::kFieldDecimalsOffset]);
    if (f.type == 'C' && longChars) {
        f.length += 256 * f.decimals;
        f.decimals = 0;
    }
    return f;
}

// A field, system ones too, takes room in the record after the previous one.
void checkExtent(const DbfField &f, std::size_t index, int offset, std::int64_t recordLength,
                 const QString &name)
{
    if (f.length == 0)
        damaged(name, DbfTableText::tr("%1 ha lunghezza 0").arg(fieldLabel(f, index)));
    if (offset + f.length > recordLength)
        damaged(name, DbfTableText::tr("%1 va oltre la lunghezza del record (%2)")
                          .arg(fieldLabel(f, index))
                          .arg(recordLength));
}

// The length a type requires: 0 when any length will do, -1 for a type we do not know.
int requiredLength(char type, bool vfp)
{
    switch (type) {
    case 'C':
    case 'N':
    case 'F':
    case 'M':
    case 'G':
    case 'P':
    case 'W':
    case 'V':
    case 'Q':
        return 0;
    case 'B':
        return vfp ? dbf::kDoubleSize : 0; // a memo pointer in dBase tables
    case 'I':
        return dbf::kIntegerSize;
    case 'Y':
        return dbf::kCurrencySize;
    case 'T':
        return dbf::kDateTimeSize;
    case 'D':
        return dbf::kDateFieldSize;
    case 'L':
        return dbf::kLogicalSize;
    default:
        return -1;
    }
}

// A user column has a name, a type we know, and the length its type requires.
void checkUserField(const DbfField &f, const char *descriptor, std::size_t index, bool vfp,
                    const QString &name)
{
    if (f.name.isEmpty())
        damaged(name, DbfTableText::tr("il campo n. %1 non ha nome").arg(index + 1));
    const int expected = requiredLength(f.type, vfp);
    if (expected < 0)
        damaged(name, DbfTableText::tr("%1 ha il tipo sconosciuto %2")
                          .arg(fieldLabel(f, index),
                               bytesForMessage(descriptor + dbf::kFieldTypeOffset, 1)));
    if (expected != 0 && f.length != expected)
        damaged(name, DbfTableText::tr("%1 di tipo %2 è lungo %3 byte invece di %4")
                          .arg(fieldLabel(f, index), QString(QLatin1Char(f.type)))
                          .arg(f.length)
                          .arg(expected));
}

// The fields in record order: system columns (the hidden _NullFlags among them) take
// their room but are not user columns; V and Q fields, then nullable ones, take the
// next bits of _NullFlags.
Layout layoutOf(const std::vector<Descriptor> &descriptors, bool vfp, std::int64_t recordLength,
                const QString &name)
{
    const bool longChars = keepsLongCharLengths(descriptors, recordLength);
    Layout layout;
    int bit = 0;
    int offset = 1;
    std::optional<std::pair<int, int>> nullFlags; // the first _NullFlags: offset, length
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const char *p = descriptors[i].p;
        DbfField f = fieldOf(descriptors[i], longChars);
        const auto flags =
            vfp ? static_cast<std::uint8_t>(p[dbf::kFieldFlagsOffset]) : std::uint8_t(0);
        checkExtent(f, i, offset, recordLength, name);
        f.offset = offset;
        offset += f.length;

        if ((flags & dbf::kFieldSystem) || f.type == dbf::kNullFlagsType) {
            if (f.type == dbf::kNullFlagsType && !nullFlags)
                nullFlags.emplace(f.offset, f.length);
            continue;
        }
        checkUserField(f, p, i, vfp, name);
        f.binary = (flags & dbf::kFieldBinary) != 0 || f.type == 'Q';
        if (vfp && (f.type == 'V' || f.type == 'Q'))
            f.varLengthBit = bit++;
        if (vfp && (flags & dbf::kFieldNullable)) {
            f.nullable = true;
            f.nullBit = bit++;
        }
        layout.columns.push_back(f);
        layout.descriptorNumbers.push_back(static_cast<int>(i + 1));
    }

    if (bit > 0) {
        if (!nullFlags)
            damaged(name, DbfTableText::tr(
                              "ha campi che possono essere nulli ma manca il campo _NullFlags"));
        layout.nullFlagsOffset = nullFlags->first;
        layout.nullFlagsLength = nullFlags->second;
        if (layout.nullFlagsLength * 8 < bit)
            damaged(name,
                    DbfTableText::tr("il campo _NullFlags (%1 byte) è troppo corto per %2 bit")
                        .arg(layout.nullFlagsLength)
                        .arg(bit));
    }
    return layout;
}

// The record count against the size: records, then at most one 0x1A.
void checkRecordCount(const QByteArray &image, std::int64_t headerLength, std::int64_t recordLength,
                      std::int64_t recordCount, const QString &name)
{
    const std::int64_t size = image.size();
    const std::int64_t data = size - headerLength;
    const std::int64_t fits = data / recordLength;
    const std::int64_t clean = recordCount * recordLength;
    const bool exact = data == clean;
    const bool withEof = data == clean + 1 && image.constData()[size - 1] == dbf::kEndOfFile;
    if (exact || withEof)
        return;
    if (recordCount > fits)
        damaged(name, DbfTableText::tr("dichiara %1 record ma la sua lunghezza ne contiene solo %2")
                          .arg(recordCount)
                          .arg(fits));
    damaged(name, DbfTableText::tr("dichiara %1 record ma è lungo %2 byte invece di %3")
                      .arg(recordCount)
                      .arg(size)
                      .arg(headerLength + clean + 1));
}

// The column lookup, sorted by hash. A statement names a column without regard to
// case: of two fields with one name, it would silently read and change the first.
std::vector<std::pair<std::uint64_t, int>> lookupOf(const std::vector<DbfField> &columns,
                                                    const std::vector<int> &descriptorNumbers,
                                                    const QString &name)
{
    std::vector<std::pair<std::uint64_t, int>> lookup;
    lookup.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        lookup.emplace_back(foldedHash(columns[i].name), static_cast<int>(i));
    std::stable_sort(lookup.begin(), lookup.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto a = lookup.begin(); a != lookup.end(); ++a) {
        for (auto b = std::next(a); b != lookup.end() && b->first == a->first; ++b) {
            const auto i = static_cast<std::size_t>(std::min(a->second, b->second));
            const auto j = static_cast<std::size_t>(std::max(a->second, b->second));
            if (QStringView(columns[i].name).compare(columns[j].name, Qt::CaseInsensitive) != 0)
                continue;
            throw DbError(
                DbfTableText::tr("Il file %1 non si può usare: due campi hanno il nome %2 "
                                 "(n. %3 «%4» e n. %5 «%6»; maiuscole e minuscole non "
                                 "contano).")
                    .arg(name, columns[i].name)
                    .arg(descriptorNumbers[i])
                    .arg(columns[i].name)
                    .arg(descriptorNumbers[j])
                    .arg(columns[j].name));
        }
    }
    return lookup;
}

} // namespace

void DbfTable::Impl::parse()
{
    readFixedHeader();
    Layout layout = layoutOf(descriptorsOf(image, headerLength, name), vfp, recordLength, name);
    columns = std::move(layout.columns);
    nullFlagsOffset = layout.nullFlagsOffset;
    nullFlagsLength = layout.nullFlagsLength;
    checkRecordCount(image, headerLength, recordLength, recordCount, name);
    checkRecordMarks();
    lookup = lookupOf(columns, layout.descriptorNumbers, name);
    indexUse.assign(columns.size(), QString());
}

// The version, the counts and lengths, the code page; the header inside the file.
void DbfTable::Impl::readFixedHeader()
{
    const char *d = image.constData();
    const std::int64_t size = image.size();
    if (size < dbf::kHeaderFixedSize)
        damaged(name,
                DbfTableText::tr("è lungo %1 byte, meno dei 32 di un'intestazione").arg(size));
    version = static_cast<std::uint8_t>(d[dbf::kVersionOffset]);
    if (!dbf::isKnownVersion(version))
        damaged(name,
                DbfTableText::tr("la versione 0x%1 non è quella di una tabella dBase o FoxPro")
                    .arg(version, 2, 16, QLatin1Char('0')));
    vfp = dbf::isVfpVersion(version);
    recordCount = dbf::readU32(d + dbf::kRecordCountOffset);
    headerLength = dbf::readU16(d + dbf::kHeaderLengthOffset);
    recordLength = dbf::readU16(d + dbf::kRecordLengthOffset);
    codePage = CodePage::forCodePage(
        CodePage::fromMark(static_cast<std::uint8_t>(d[dbf::kCodePageOffset])));
    if (!codePage)
        codePage = CodePage::forCodePage(1252);

    if (headerLength > size)
        damaged(name,
                DbfTableText::tr("la lunghezza dell'intestazione (%1) supera quella del file (%2)")
                    .arg(headerLength)
                    .arg(size));
}

// Each record starts with its deletion mark.
void DbfTable::Impl::checkRecordMarks() const
{
    for (std::int64_t row = 0; row < recordCount; ++row) {
        const char mark = record(row)[0];
        if (mark != dbf::kLiveMark && mark != dbf::kDeletedMark)
            damaged(name, DbfTableText::tr("il %1 inizia con %2 invece che con uno spazio o '*'")
                              .arg(recordLabel(row), bytesForMessage(&mark, 1)));
    }
}
