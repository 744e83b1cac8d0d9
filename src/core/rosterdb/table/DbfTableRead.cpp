#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTableImpl.h"
#include "core/rosterdb/table/FieldCodec.h"
#include "core/rosterdb/table/PlainFields.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>

// The values of the records, decoded from the image on each call. The row loops'
// decoders (fastNumber() and what it calls) are in this file, beside numbers(), so that
// they stay inlined there; plainValues() reads through PlainFields.h, inline wherever a
// row loop calls it.

using namespace dbftable;

namespace {

// "20260314", or "" when the date is before year 1.
QString civilDateFromJulian(std::int64_t julianDay)
{
    // Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
    const std::int64_t z = julianDay - dbf::kJulianDayOf1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    if (y < 1 || y > 9999)
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

bool allOf(const char *p, int length, std::initializer_list<char> set)
{
    for (int i = 0; i < length; ++i) {
        if (std::find(set.begin(), set.end(), p[i]) == set.end())
            return false;
    }
    return true;
}

} // namespace

bool DbfTable::isDeleted(std::int64_t row) const
{
    if (row < 0 || row >= d->recordCount)
        d->checkCell(row, 0);
    return d->record(row)[0] == dbf::kDeletedMark;
}

DbValue DbfTable::value(std::int64_t row, int column) const
{
    if (row < 0 || row >= d->recordCount || column < 0 ||
        column >= static_cast<int>(d->columns.size()))
        d->checkCell(row, column);
    const DbfField &f = d->columns[static_cast<std::size_t>(column)];
    const char *rec = d->record(row);
    const char *p = rec + f.offset;
    const auto bitSet = [&](int bit) { return d->nullBitSet(rec, bit); };
    if (f.nullBit >= 0 && bitSet(f.nullBit))
        return DbValue();

    const auto invalid = [&](const QString &what) -> DbValue {
        throw DbError(
            DbfTableText::tr("Il file %1 ha un valore non valido nel %2, colonna %3: %4 %5.")
                .arg(d->name, d->recordLabel(row), f.name, bytesForMessage(p, f.length), what));
    };

    switch (f.type) {
    case 'C':
        if (f.binary)
            return DbValue::text(QString::fromLatin1(p, f.length));
        // NUL padding: the value ends at the first NUL, as C strings of old writers do.
        {
            const void *nul = std::memchr(p, '\0', static_cast<std::size_t>(f.length));
            const qsizetype n = nul ? static_cast<const char *>(nul) - p : f.length;
            return DbValue::text(d->codePage->decode(p, n));
        }
    case 'V':
    case 'Q': {
        int n = f.length;
        if (f.varLengthBit >= 0 && bitSet(f.varLengthBit)) {
            n = static_cast<std::uint8_t>(p[f.length - 1]);
            if (n >= f.length)
                return invalid(DbfTableText::tr("(lunghezza %1 oltre il campo)").arg(n));
        }
        return DbValue::text(f.binary ? QString::fromLatin1(p, n) : d->codePage->decode(p, n));
    }
    case 'N':
    case 'F': {
        double v = 0;
        switch (fieldcodec::parseNumeric(p, f.length, v)) {
        case fieldcodec::Numeric::Blank:
            return DbValue();
        case fieldcodec::Numeric::Number:
            return DbValue::number(v);
        case fieldcodec::Numeric::Invalid:
            break;
        }
        // Some writers (GDAL among them) store Null as asterisks over the whole field.
        if (allOf(p, f.length, {'*'}))
            return DbValue();
        if (allOf(p, f.length, {'*', '.', ' '}))
            return invalid(DbfTableText::tr("(segno di valore troppo grande per il campo)"));
        return invalid(DbfTableText::tr("non è un numero"));
    }
    case 'I':
        return DbValue::number(static_cast<std::int32_t>(dbf::readU32(p)));
    case 'Y':
        return DbValue::number(static_cast<double>(static_cast<std::int64_t>(dbf::readU64(p))) /
                               dbf::kCurrencyScale);
    case 'B': {
        if (!d->vfp)
            return DbValue(); // dBase: a memo pointer
        const std::uint64_t bits = dbf::readU64(p);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return DbValue::number(v);
    }
    case 'L':
        switch (p[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
            return DbValue::number(1);
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return DbValue::number(0);
        case ' ':
        case '?':
        case '\0':
            return DbValue();
        default:
            return invalid(DbfTableText::tr("non è un valore logico"));
        }
    case 'D':
        if (allOf(p, f.length, {' ', '0', '\0'}))
            return DbValue();
        return DbValue::text(QString::fromLatin1(p, f.length));
    case 'T': {
        // Some writers leave a Null datetime blank, as a blank D field.
        if (allOf(p, f.length, {' '}))
            return DbValue();
        const auto day = static_cast<std::int32_t>(dbf::readU32(p));
        const auto ms = static_cast<std::int32_t>(dbf::readU32(p + 4));
        if (day == 0 && ms == 0)
            return DbValue();
        if (day < 0 || ms < 0 || ms >= dbf::kMillisecondsPerDay)
            return invalid(DbfTableText::tr("non è una data e ora"));
        // To the nearest second: writers store 10:00:00 as 35999999 ms as often as not.
        std::int64_t seconds = (static_cast<std::int64_t>(ms) + 500) / 1000;
        std::int64_t julian = day;
        if (seconds >= 86400) {
            seconds -= 86400;
            ++julian;
        }
        const QString date = civilDateFromJulian(julian);
        if (date.isEmpty())
            return invalid(DbfTableText::tr("non è una data e ora"));
        return DbValue::text(QStringLiteral("%1 %2:%3:%4")
                                 .arg(date)
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    }
    default: // M G P W: the memo file is never read
        return DbValue();
    }
}

namespace {

using plainfields::nonZeroBytes;

// The common N field: blanks, an optional minus, then digits to its end, at most 8
// bytes. The field is read as one 64-bit word, the 8 bytes that end with it (a field
// lies after the header, so they are in the image), and split without a branch on its
// bytes: fields of one row differ in their count of blanks, which a branch would guess
// wrong.
struct FieldWord
{
    enum class Shape { Blank, NoDigits, Digits };
    Shape shape = Shape::Blank;
    std::uint64_t word = 0;   // the field's last byte highest
    unsigned first = 0;       // bit of the first byte that is not a blank
    unsigned start = 0;       // bit of the first digit
    bool negative = false;    // a minus at `first`
    std::uint64_t digits = 0; // 0..9 per byte from `start` on, zeros before it
    bool digitsOnly = false;  // every byte from `start` a digit
};

inline FieldWord splitField(const char *p, int length) // length <= 8
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t high = 0x80 * ones;
    FieldWord f;
    std::memcpy(&f.word, p + length - 8, sizeof f.word);
    const std::uint64_t field = ~0ull << static_cast<unsigned>(8 * (8 - length));
    const std::uint64_t notBlank = nonZeroBytes(f.word ^ (0x20 * ones)) & field;
    if (notBlank == 0)
        return f;
    f.first = static_cast<unsigned>(std::countr_zero(notBlank)) & ~7u;
    f.negative = ((f.word >> f.first) & 0xFF) == '-';
    f.start = f.first + (f.negative ? 8u : 0u);
    if (f.start >= 64) {
        f.shape = FieldWord::Shape::NoDigits; // a minus alone
        return f;
    }
    f.shape = FieldWord::Shape::Digits;
    f.digits = (f.word ^ (0x30 * ones)) & (~0ull << f.start);
    f.digitsOnly = ((((f.digits & ~high) + 0x76 * ones) | f.digits) & high) == 0;
    return f;
}

// Anything but blanks, an optional minus and digits is left to parseNumeric(), which
// reads it the same way.
inline bool readWholeField(const char *p, int length, double &out)
{
    if (length > 8)
        return false;
    const FieldWord f = splitField(p, length);
    if (f.shape != FieldWord::Shape::Digits || !f.digitsOnly)
        return false;
    // Eight digits, the first byte the most significant, become one number: pairs,
    // quadruples, then the whole.
    std::uint64_t v = f.digits * 10 + (f.digits >> 8);
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    const auto whole = static_cast<double>(static_cast<std::uint32_t>(v));
    out = f.negative ? -whole : whole;
    return true;
}

} // namespace

// The numeric types straight from their bytes; false for a Null and for what value()
// alone reads (the other types, junk in an N field).
Q_ALWAYS_INLINE bool DbfTable::Impl::fastNumber(const char *rec, const DbfField &f,
                                                double &out) const
{
    if (f.nullBit >= 0 && nullBitSet(rec, f.nullBit))
        return false;
    const char *p = rec + f.offset;
    switch (f.type) {
    case 'N':
    case 'F':
        return readWholeField(p, f.length, out) ||
               fieldcodec::parseNumeric(p, f.length, out) == fieldcodec::Numeric::Number;
    case 'I':
        out = static_cast<std::int32_t>(dbf::readU32(p));
        return true;
    default:
        return false;
    }
}

bool DbfTable::number(std::int64_t row, int column, double &out) const
{
    if (row >= 0 && row < d->recordCount && column >= 0 &&
        column < static_cast<int>(d->columns.size()) &&
        d->fastNumber(d->record(row), d->columns[static_cast<std::size_t>(column)], out))
        return true;
    const DbValue v = value(row, column); // the other types, Null, junk and bad indexes
    out = v.toNumber();
    return v.isNumber();
}

bool DbfTable::numbers(std::int64_t row, const int *columns, std::size_t count, double *out) const
{
    if (row < 0 || row >= d->recordCount)
        return false;
    const char *rec = d->record(row);
    const auto columnCount = static_cast<int>(d->columns.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int c = columns[i];
        if (c < 0 || c >= columnCount ||
            !d->fastNumber(rec, d->columns[static_cast<std::size_t>(c)], out[i]))
            return false;
    }
    return true;
}

PlainValue plainfields::scanInteger(const char *p, int length)
{
    const char *begin = p;
    const char *end = p + length;
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    if (begin == end)
        return PlainValue{PlainValue::Kind::Null};
    // parseNumeric() reads these bytes as exactly this integer: at most 15 digits are
    // exact in a double.
    const char *digits = begin + (*begin == '-' ? 1 : 0);
    const auto count = end - digits;
    if (count == 0 || count > 15 || (*digits == '0' && (count > 1 || digits != begin)))
        return PlainValue{}; // "-", a leading zero, "-0", too long
    if (!std::all_of(digits, end, [](char c) { return c >= '0' && c <= '9'; }))
        return PlainValue{};
    return PlainValue{PlainValue::Kind::Integer, static_cast<int>(end - begin), begin};
}

PlainField DbfTable::Impl::plainField(std::size_t column) const
{
    PlainField plain;
    if (column >= columns.size())
        return plain; // Other: value() refuses it
    const DbfField &f = columns[column];
    plain.offset = f.offset;
    plain.length = f.length;
    if (f.nullBit >= 0) {
        plain.nullByte = nullFlagsOffset + f.nullBit / 8;
        plain.nullMask = static_cast<std::uint8_t>(1u << static_cast<unsigned>(f.nullBit % 8));
    }
    switch (f.type) {
    case 'N':
    case 'F':
        plain.shape =
            f.length <= 8 ? PlainField::Shape::ShortNumber : PlainField::Shape::LongNumber;
        break;
    case 'C':
        plain.shape = f.binary ? PlainField::Shape::Bytes : PlainField::Shape::Text;
        break;
    case 'D':
        plain.shape = PlainField::Shape::Date;
        break;
    default:
        break;
    }
    return plain;
}

std::vector<PlainField> DbfTable::plainFields(const int *columns, std::size_t count) const
{
    std::vector<PlainField> fields;
    fields.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        fields.push_back(d->plainField(static_cast<std::size_t>(columns[i])));
    return fields;
}

void DbfTable::plainValues(std::int64_t row, const int *columns, std::size_t count,
                           PlainValue *out) const
{
    if (row < 0 || row >= d->recordCount) {
        std::fill_n(out, count, PlainValue());
        return;
    }
    const char *rec = d->record(row);
    for (std::size_t i = 0; i < count; ++i) {
        // A negative column is past the end.
        out[i] = plainfields::read(rec, d->plainField(static_cast<std::size_t>(columns[i])));
    }
}

// Raw access, for callers that copy fields byte for byte.

QByteArrayView DbfTable::recordBytes(std::int64_t row) const
{
    if (row < 0 || row >= d->recordCount)
        d->checkCell(row, 0);
    return QByteArrayView(d->record(row), d->recordLength);
}

std::int64_t DbfTable::recordOffset(std::int64_t row) const
{
    return d->headerLength + row * d->recordLength;
}

std::int64_t DbfTable::recordLength() const
{
    return d->recordLength;
}

int DbfTable::nullFlagsOffset() const
{
    return d->nullFlagsLength > 0 ? d->nullFlagsOffset : -1;
}

int DbfTable::nullFlagsLength() const
{
    return d->nullFlagsLength;
}
