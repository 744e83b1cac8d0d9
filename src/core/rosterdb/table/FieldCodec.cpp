#include "core/rosterdb/table/FieldCodec.h"

#include "core/rosterdb/table/DbfFormat.h"

#include <QCoreApplication>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// The texts of this file, in the translations' context FieldCodec.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(FieldCodec)
};

} // namespace

namespace fieldcodec {

namespace {

// The magnitude of a double as decimal digits, rounded to a number of places.
struct Decimal
{
    bool negative = false;
    std::array<char, 400> digits; // integer digits then `places` fraction digits
    int intDigits = 0;
    int places = 0;

    int size() const { return intDigits + places; }
    bool isZero() const
    {
        for (int i = 0; i < size(); ++i) {
            if (digits[static_cast<std::size_t>(i)] != '0')
                return false;
        }
        return true;
    }
};

// A whole number below 2^53 (most values written): its digits as they are, then
// `places` zeros, which is what the rounding below gives for it.
bool wholeDecimal(double value, int places, Decimal &d)
{
    constexpr double Exact = 9007199254740992.0; // 2^53
    if (!(std::fabs(value) < Exact) || std::trunc(value) != value ||
        places + 17 > static_cast<int>(d.digits.size()))
        return false;
    const auto whole = static_cast<std::int64_t>(value);
    d.negative = whole < 0;
    const auto res =
        std::to_chars(d.digits.data(), d.digits.data() + 17, d.negative ? -whole : whole);
    d.intDigits = static_cast<int>(res.ptr - d.digits.data());
    std::memset(res.ptr, '0', static_cast<std::size_t>(places));
    d.places = places;
    return true;
}

// Rounds half away from zero at `places` fraction digits, starting from the
// shortest round-trip form: that is the number as the user or the statement wrote
// it, where the binary value of 1.005 is a hair below it. Returns false for values
// whose digits do not fit the buffer (never for a field of at most 254 bytes).
bool roundDecimal(double value, int places, Decimal &d)
{
    if (wholeDecimal(value, places, d))
        return true;
    std::array<char, 400> text; // to_chars fills what it reports
    const auto res =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return false;
    const char *p = text.data();
    const char *end = res.ptr;
    d.negative = false;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    const char *dot =
        static_cast<const char *>(std::memchr(p, '.', static_cast<std::size_t>(end - p)));
    const char *intEnd = dot ? dot : end;
    const char *frac = dot ? dot + 1 : end;
    const auto intCount = static_cast<int>(intEnd - p);
    const auto fracCount = static_cast<int>(end - frac);
    if (intCount + places + 1 > static_cast<int>(d.digits.size()))
        return false;

    // Leading '0' slot for a carry out of the top digit.
    int n = 0;
    d.digits[static_cast<std::size_t>(n++)] = '0';
    for (const char *q = p; q < intEnd; ++q)
        d.digits[static_cast<std::size_t>(n++)] = *q;
    for (int i = 0; i < places; ++i)
        d.digits[static_cast<std::size_t>(n++)] = i < fracCount ? frac[i] : '0';
    if (fracCount > places && frac[places] >= '5') {
        int i = n - 1;
        while (d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        ++d.digits[static_cast<std::size_t>(i)];
    }
    // Drop leading zeros of the integer part, keeping one digit before the point.
    int skip = 0;
    const int intTotal = intCount + 1;
    while (skip < intTotal - 1 && d.digits[static_cast<std::size_t>(skip)] == '0')
        ++skip;
    if (skip > 0) {
        std::memmove(d.digits.data(), d.digits.data() + skip, static_cast<std::size_t>(n - skip));
        n -= skip;
    }
    d.intDigits = intTotal - skip;
    d.places = places;
    if (d.isZero())
        d.negative = false; // never "-0.00"
    return true;
}

// A field without fraction digits: the value rounded half away from zero, its digits
// written straight into the field. Below 2^52 every half is a double of its own, so
// that the value and its shortest decimal form lie on the same side of it and round
// alike; beyond, the general path below.
bool encodeWhole(int length, double value, char *out, EncodeResult &result)
{
    constexpr double Exact = 4503599627370496.0; // 2^52
    if (!(std::fabs(value) < Exact))
        return false;
    // Below 2^52 the fraction is exact: what the cast drops is all of it.
    auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    const bool negative = whole < 0; // -0.4 gives 0: "0", never "-0"
    auto magnitude = static_cast<std::uint64_t>(negative ? -whole : whole);
    std::array<char, 20> digits;
    int n = 0;
    do {
        digits[static_cast<std::size_t>(n++)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const int width = n + (negative ? 1 : 0);
    if (width > length) {
        result = EncodeResult::TooWide;
        return true;
    }
    char *p = out + length;
    for (int i = 0; i < n; ++i)
        *--p = digits[static_cast<std::size_t>(i)];
    if (negative)
        *--p = '-';
    while (p > out)
        *--p = ' ';
    result = EncodeResult::Ok;
    return true;
}

EncodeResult encodeAscii(const DbfField &field, double value, char *out)
{
    if (EncodeResult result{}; field.decimals == 0 && encodeWhole(field.length, value, out, result))
        return result;
    Decimal d;
    if (!roundDecimal(value, field.decimals, d))
        return EncodeResult::TooWide;
    const int width = (d.negative ? 1 : 0) + d.intDigits + (d.places > 0 ? 1 + d.places : 0);
    if (width > field.length)
        return EncodeResult::TooWide;
    char *p = out;
    std::memset(p, ' ', static_cast<std::size_t>(field.length - width));
    p += field.length - width;
    if (d.negative)
        *p++ = '-';
    std::memcpy(p, d.digits.data(), static_cast<std::size_t>(d.intDigits));
    p += d.intDigits;
    if (d.places > 0) {
        *p++ = '.';
        std::memcpy(p, d.digits.data() + d.intDigits, static_cast<std::size_t>(d.places));
    }
    return EncodeResult::Ok;
}

EncodeResult encodeCurrency(double value, char *out)
{
    Decimal d;
    if (!roundDecimal(value, 4, d) || d.size() > 19)
        return EncodeResult::OutOfRange;
    std::uint64_t magnitude = 0;
    for (int i = 0; i < d.size(); ++i)
        magnitude = magnitude * 10 +
                    static_cast<std::uint64_t>(d.digits[static_cast<std::size_t>(i)] - '0');
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
        (d.negative ? 1u : 0u);
    if (magnitude > limit)
        return EncodeResult::OutOfRange;
    const std::uint64_t stored = d.negative ? ~magnitude + 1 : magnitude;
    dbf::writeU64(out, stored);
    return EncodeResult::Ok;
}

} // namespace

EncodeResult encodeNumber(const DbfField &field, bool vfp, double value, char *out)
{
    if (!std::isfinite(value))
        return EncodeResult::NotFinite;
    switch (field.type) {
    case 'N':
    case 'F':
        return encodeAscii(field, value, out);
    case 'I': {
        // A fraction stored into an integer rounds half away from zero, like N.
        const double r = std::round(value);
        if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
            r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
            return EncodeResult::OutOfRange;
        dbf::writeU32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(r)));
        return EncodeResult::Ok;
    }
    case 'Y':
        return encodeCurrency(value, out);
    case 'B': {
        if (!vfp) // a memo pointer in dBase tables
            return EncodeResult::NotNumericColumn;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        dbf::writeU64(out, bits);
        return EncodeResult::Ok;
    }
    case 'L':
        out[0] = value != 0.0 ? 'T' : 'F';
        return EncodeResult::Ok;
    default:
        return EncodeResult::NotNumericColumn;
    }
}

QString typeLabel(const DbfField &field)
{
    const QChar type = QLatin1Char(field.type);
    switch (field.type) {
    case 'N':
    case 'F':
        return QStringLiteral("%1(%2,%3)").arg(type).arg(field.length).arg(field.decimals);
    case 'C':
    case 'V':
    case 'Q':
        return QStringLiteral("%1(%2)").arg(type).arg(field.length);
    default:
        return QString(type);
    }
}

QString formatNumber(double value)
{
    std::array<char, 64> text{};
    const auto res = std::to_chars(text.data(), text.data() + text.size(), value);
    if (res.ec != std::errc())
        return QStringLiteral("?");
    return QString::fromLatin1(text.data(), res.ptr - text.data());
}

QString describe(EncodeResult result, const DbfField &field, double value)
{
    const QString v = formatNumber(value);
    switch (result) {
    case EncodeResult::Ok:
        return QString();
    case EncodeResult::NotFinite:
        return Text::tr("il valore %1 non è un numero finito").arg(v);
    case EncodeResult::TooWide:
        return Text::tr("il valore %1 non entra nella colonna %2 di tipo %3")
            .arg(v, field.name, typeLabel(field));
    case EncodeResult::OutOfRange:
        return Text::tr("il valore %1 è fuori dall'intervallo della colonna %2 di tipo %3")
            .arg(v, field.name, typeLabel(field));
    case EncodeResult::NotNumericColumn:
        return Text::tr("la colonna %1 è di tipo %2 e non accetta il numero %3")
            .arg(field.name, typeLabel(field), v);
    }
    return QString();
}

Numeric parseNumeric(const char *bytes, int length, double &out)
{
    const char *p = bytes;
    const char *end = bytes + length;
    while (p < end && (*p == ' ' || *p == '\0'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
    if (p == end)
        return Numeric::Blank;

    // Fast path: [-+]digits[.digits] with at most 15 significant digits, so that the
    // mantissa and the power of ten are exact and one division rounds correctly.
    static constexpr std::array<double, 16> kPow10 = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *q = p;
    bool negative = false;
    if (*q == '-' || *q == '+') {
        negative = *q == '-';
        ++q;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int places = 0;
    bool dot = false;
    bool simple = true;
    for (; q < end; ++q) {
        const char c = *q;
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (mantissa != 0 || digits != 0)
                ++digits;
            if (dot)
                ++places;
            if (digits > 15 || places > 15) {
                simple = false;
                break;
            }
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            simple = false;
            break;
        }
    }
    if (simple) {
        bool anyDigit = false;
        for (const char *r = p; r < end; ++r)
            anyDigit = anyDigit || (*r >= '0' && *r <= '9');
        if (!anyDigit)
            return Numeric::Invalid; // "-", "."
        const double magnitude =
            static_cast<double>(mantissa) / kPow10[static_cast<std::size_t>(places)];
        out = negative ? -magnitude : magnitude;
        return Numeric::Number;
    }

    // Long numbers and the scientific notation some writers fall back to.
    const char *s = p;
    if (*s == '+')
        ++s;
    const char *first = *s == '-' ? s + 1 : s;
    if (first >= end || !((*first >= '0' && *first <= '9') || *first == '.'))
        return Numeric::Invalid; // also keeps "inf" and "nan" out
    double value = 0;
    const auto res = std::from_chars(s, end, value);
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value))
        return Numeric::Invalid;
    out = value;
    return Numeric::Number;
}

} // namespace fieldcodec
