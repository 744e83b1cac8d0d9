#include "rosterdb/DbError.h"
#include "rosterdb/DbfFormat.h"
#include "rosterdb/DbfTableImpl.h"

#include <algorithm>
#include <iterator>

using namespace dbftable;

// Every check on the header and the descriptors happens here, before any value is
// decoded, so that value() can trust offsets and lengths.
void DbfTable::Impl::parse()
{
    const char *d = image.constData();
    const std::int64_t size = image.size();
    if (size < dbf::kHeaderFixedSize)
        damaged(name, QStringLiteral("è lungo %1 byte, meno dei 32 di un'intestazione").arg(size));
    version = static_cast<std::uint8_t>(d[dbf::kVersionOffset]);
    if (!dbf::isKnownVersion(version))
        damaged(name, QStringLiteral("la versione 0x%1 non è quella di una tabella dBase o FoxPro")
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
                QStringLiteral("la lunghezza dell'intestazione (%1) supera quella del file (%2)")
                    .arg(headerLength)
                    .arg(size));

    // Descriptors run from byte 32 up to the 0x0D terminator, inside the header length.
    struct Raw
    {
        const char *p;
        int length;
    };
    std::vector<Raw> raw;
    std::int64_t pos = dbf::kHeaderFixedSize;
    while (pos >= headerLength || d[pos] != dbf::kDescriptorTerminator) {
        if (pos + dbf::kDescriptorSize >= headerLength) {
            // A terminator further on means the header length is too small for the
            // descriptors; none at all means the descriptors are not ended.
            for (std::int64_t q = pos; q < size; q += dbf::kDescriptorSize) {
                if (d[q] == dbf::kDescriptorTerminator)
                    damaged(name, QStringLiteral(
                                      "la lunghezza dell'intestazione (%1) non basta per i campi")
                                      .arg(headerLength));
            }
            damaged(name, QStringLiteral("manca il terminatore 0x0D dei campi entro la lunghezza "
                                         "dell'intestazione (%1)")
                              .arg(headerLength));
        }
        raw.push_back({d + pos, static_cast<std::uint8_t>(d[pos + dbf::kFieldLengthOffset])});
        pos += dbf::kDescriptorSize;
    }
    if (raw.empty())
        damaged(name, QStringLiteral("non ha nessun campo"));

    // Some old writers keep the high byte of a long C length in the decimals byte;
    // use it only when that makes the lengths add up to the record length.
    std::int64_t plainSum = 0;
    std::int64_t longSum = 0;
    for (const Raw &r : raw) {
        plainSum += r.length;
        longSum += r.length;
        if (r.p[dbf::kFieldTypeOffset] == 'C')
            longSum += 256 * static_cast<std::uint8_t>(r.p[dbf::kFieldDecimalsOffset]);
    }
    const bool longChars = longSum != plainSum && longSum + 1 == recordLength;

    int bit = 0;
    int offset = 1;
    std::vector<int> descriptorNumbers;               // of each user column, from 1
    std::vector<std::pair<int, int>> hiddenNullFlags; // offset, length
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char *p = raw[i].p;
        DbfField f;
        qsizetype nameLength = 0;
        while (nameLength < dbf::kFieldNameSize && p[nameLength] != '\0')
            ++nameLength;
        f.name = QString::fromLatin1(p, nameLength);
        f.type = p[dbf::kFieldTypeOffset];
        f.length = raw[i].length;
        f.decimals = static_cast<std::uint8_t>(p[dbf::kFieldDecimalsOffset]);
        if (f.type == 'C' && longChars) {
            f.length += 256 * f.decimals;
            f.decimals = 0;
        }
        const auto flags =
            vfp ? static_cast<std::uint8_t>(p[dbf::kFieldFlagsOffset]) : std::uint8_t(0);
        const auto label = [&] {
            return QStringLiteral("il campo %1 (n. %2)").arg(f.name).arg(i + 1);
        };
        if (f.length == 0)
            damaged(name, QStringLiteral("%1 ha lunghezza 0").arg(label()));
        if (offset + f.length > recordLength)
            damaged(name, QStringLiteral("%1 va oltre la lunghezza del record (%2)")
                              .arg(label())
                              .arg(recordLength));
        f.offset = offset;
        offset += f.length;

        if ((flags & dbf::kFieldSystem) || f.type == dbf::kNullFlagsType) {
            if (f.type == dbf::kNullFlagsType)
                hiddenNullFlags.emplace_back(f.offset, f.length);
            continue; // system columns are not user columns
        }
        if (f.name.isEmpty())
            damaged(name, QStringLiteral("il campo n. %1 non ha nome").arg(i + 1));
        int expected = 0;
        switch (f.type) {
        case 'C':
        case 'N':
        case 'F':
        case 'M':
        case 'G':
        case 'P':
        case 'W':
        case 'V':
        case 'Q':
            break;
        case 'B':
            expected = vfp ? dbf::kDoubleSize : 0; // a memo pointer in dBase tables
            break;
        case 'I':
            expected = dbf::kIntegerSize;
            break;
        case 'Y':
            expected = dbf::kCurrencySize;
            break;
        case 'T':
            expected = dbf::kDateTimeSize;
            break;
        case 'D':
            expected = dbf::kDateFieldSize;
            break;
        case 'L':
            expected = dbf::kLogicalSize;
            break;
        default:
            damaged(name, QStringLiteral("%1 ha il tipo sconosciuto %2")
                              .arg(label(), bytesForMessage(p + dbf::kFieldTypeOffset, 1)));
        }
        if (expected != 0 && f.length != expected)
            damaged(name, QStringLiteral("%1 di tipo %2 è lungo %3 byte invece di %4")
                              .arg(label(), QString(QLatin1Char(f.type)))
                              .arg(f.length)
                              .arg(expected));
        f.binary = (flags & dbf::kFieldBinary) != 0 || f.type == 'Q';
        if (vfp && (f.type == 'V' || f.type == 'Q'))
            f.varLengthBit = bit++;
        if (vfp && (flags & dbf::kFieldNullable)) {
            f.nullable = true;
            f.nullBit = bit++;
        }
        columns.push_back(f);
        descriptorNumbers.push_back(static_cast<int>(i + 1));
    }

    if (bit > 0) {
        if (hiddenNullFlags.empty())
            damaged(name, QStringLiteral(
                              "ha campi che possono essere nulli ma manca il campo _NullFlags"));
        nullFlagsOffset = hiddenNullFlags.front().first;
        nullFlagsLength = hiddenNullFlags.front().second;
        if (nullFlagsLength * 8 < bit)
            damaged(name, QStringLiteral("il campo _NullFlags (%1 byte) è troppo corto per %2 bit")
                              .arg(nullFlagsLength)
                              .arg(bit));
    }

    // The record count against the size: records, then at most one 0x1A.
    const std::int64_t data = size - headerLength;
    const std::int64_t fits = data / recordLength;
    const std::int64_t clean = recordCount * recordLength;
    const bool exact = data == clean;
    const bool withEof = data == clean + 1 && d[size - 1] == dbf::kEndOfFile;
    if (!exact && !withEof) {
        if (recordCount > fits)
            damaged(name,
                    QStringLiteral("dichiara %1 record ma la sua lunghezza ne contiene solo %2")
                        .arg(recordCount)
                        .arg(fits));
        damaged(name, QStringLiteral("dichiara %1 record ma è lungo %2 byte invece di %3")
                          .arg(recordCount)
                          .arg(size)
                          .arg(headerLength + clean + 1));
    }
    for (std::int64_t row = 0; row < recordCount; ++row) {
        const char mark = record(row)[0];
        if (mark != dbf::kLiveMark && mark != dbf::kDeletedMark)
            damaged(name, QStringLiteral("il %1 inizia con %2 invece che con uno spazio o '*'")
                              .arg(recordLabel(row), bytesForMessage(&mark, 1)));
    }

    lookup.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        lookup.emplace_back(foldedHash(columns[i].name), static_cast<int>(i));
    std::stable_sort(lookup.begin(), lookup.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // A statement names a column without regard to case: of two fields with one
    // name, it would silently read and change the first.
    for (auto a = lookup.begin(); a != lookup.end(); ++a) {
        for (auto b = std::next(a); b != lookup.end() && b->first == a->first; ++b) {
            const auto i = static_cast<std::size_t>(std::min(a->second, b->second));
            const auto j = static_cast<std::size_t>(std::max(a->second, b->second));
            if (QStringView(columns[i].name).compare(columns[j].name, Qt::CaseInsensitive) != 0)
                continue;
            throw DbError(QStringLiteral("Il file %1 non si può usare: due campi hanno il nome %2 "
                                         "(n. %3 «%4» e n. %5 «%6»; maiuscole e minuscole non "
                                         "contano).")
                              .arg(name, columns[i].name)
                              .arg(descriptorNumbers[i])
                              .arg(columns[i].name)
                              .arg(descriptorNumbers[j])
                              .arg(columns[j].name));
        }
    }
    indexUse.assign(columns.size(), QString());
}
