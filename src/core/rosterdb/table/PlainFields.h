#pragma once

#include "core/rosterdb/table/DbValue.h"

#include <bit>
#include <cstdint>
#include <cstring>

// How DbfTable::plainValues() reads a column, laid out once for a statement's columns
// (DbfTable::plainFields()), and that reading, inline: a reader that walks many rows
// (the shell) decodes each value straight from its record's bytes, with one switch on
// the field's shape and no look at its descriptor.
struct PlainField
{
    enum class Shape : std::uint8_t {
        Other,       // value() reads it (I, B, Y, L, T, V, Q, memos)
        ShortNumber, // N or F of at most 8 bytes, read as one word
        LongNumber,  // N or F of more
        Text,        // C: the bytes up to the first NUL
        Bytes,       // C with no code-page translation: every byte
        Date,        // D
    };
    Shape shape = Shape::Other;
    std::uint8_t nullMask = 0; // the field's Null bit in the byte at nullByte
    int offset = 0;            // in the record; the deletion mark is at 0
    int length = 0;
    int nullByte = -1; // where the Null bit is in the record; -1 when the field has none
};

namespace plainfields {

// A mask with 0x80 in each byte of x that is not zero, exactly (no borrow between bytes).
constexpr std::uint64_t nonZeroBytes(std::uint64_t x)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return (((x & low7) + low7) | x) & ~low7;
}

inline bool isNull(const char *record, const PlainField &f)
{
    return f.nullByte >= 0 && (static_cast<std::uint8_t>(record[f.nullByte]) & f.nullMask) != 0;
}

// The common N field, of at most 8 bytes: blanks, an optional minus, then digits to its
// end. It is read as one word, the 8 bytes that end with it (a field lies after the
// header, so they are always readable), and checked without a branch on its bytes:
// fields of one row differ in their count of blanks, which a branch would guess wrong.
// fieldBytes() marks the field's bytes in that word, the highest ones.
inline std::uint64_t fieldBytes(int length)
{
    return ~0ull << static_cast<unsigned>(8 * (8 - length));
}

inline std::uint64_t wordEndingWith(const char *p, int length)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p + length - 8, sizeof word);
    return word;
}

// Integer: `spelled` holds the `size` bytes that print it, the first lowest, and zeros
// above them. Null: blanks only. Other: anything else, which scanInteger() reads.
inline PlainValue::Kind shortInteger(std::uint64_t word, std::uint64_t fieldBytes,
                                     std::uint64_t &spelled, unsigned &size)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t low7 = 0x7F * ones;
    constexpr std::uint64_t high = 0x80 * ones;
    const std::uint64_t blanks = word ^ (0x20 * ones);
    const std::uint64_t notBlank = (((blanks & low7) + low7) | blanks) & fieldBytes & high;
    if (notBlank == 0)
        return PlainValue::Kind::Null;
    const unsigned first = static_cast<unsigned>(std::countr_zero(notBlank)) & ~7u;
    const std::uint64_t text = word >> first; // zeros above the field's end
    size = 8 - first / 8;
    const bool negative = (text & 0xFF) == '-';
    // Every byte of the field from the first after the minus a digit (0..9 after the
    // xor): the high bits of those bytes, the field's `size` lowest of `text`.
    const std::uint64_t digits = text ^ (0x30 * ones);
    const std::uint64_t checked = (high >> first) & ~std::uint64_t(negative ? 0x80 : 0);
    const bool junk = ((((digits & low7) + 0x76 * ones) | digits) & checked) != 0;
    // A minus alone, a leading zero, "-0": not as the number prints.
    const bool zeroFirst = ((text >> (negative ? 8u : 0u)) & 0xFF) == '0';
    if (junk || (negative && size == 1) || (zeroFirst && (negative || size > 1)))
        return PlainValue::Kind::Other;
    spelled = text;
    return PlainValue::Kind::Integer;
}

inline PlainValue::Kind shortInteger(const char *p, int length, std::uint64_t &spelled,
                                     unsigned &size)
{
    return shortInteger(wordEndingWith(p, length), fieldBytes(length), spelled, size);
}

// An N or F field of any length holding an integer as it prints, blanks around it:
// Integer, Null for blanks only, Other for the rest (value() reads it). Out of line:
// fields longer than 8 bytes and blanks after the digits are rare.
PlainValue scanInteger(const char *p, int length);

inline bool isAscii(const char *p, int length)
{
    std::uint64_t any = 0;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, sizeof word);
        any |= word;
    }
    for (; i < length; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// A text whose bytes are ASCII: every code page reads those as themselves.
inline PlainValue asciiText(const char *p, int length)
{
    return isAscii(p, length) ? PlainValue{PlainValue::Kind::Text, length, p} : PlainValue{};
}

inline bool onlyBlanksZerosAndNuls(const char *p, int length)
{
    for (int i = 0; i < length; ++i) {
        if (p[i] != ' ' && p[i] != '0' && p[i] != '\0')
            return false;
    }
    return true;
}

// The field of a record as DbfTable::plainValues() hands it out.
inline PlainValue read(const char *record, const PlainField &f)
{
    if (isNull(record, f))
        return PlainValue{PlainValue::Kind::Null};
    const char *p = record + f.offset;
    switch (f.shape) {
    case PlainField::Shape::ShortNumber: {
        std::uint64_t spelled = 0;
        unsigned size = 0;
        switch (shortInteger(p, f.length, spelled, size)) {
        case PlainValue::Kind::Integer:
            return PlainValue{PlainValue::Kind::Integer, static_cast<int>(size),
                              p + f.length - size};
        case PlainValue::Kind::Null:
            return PlainValue{PlainValue::Kind::Null};
        default:
            return scanInteger(p, f.length);
        }
    }
    case PlainField::Shape::LongNumber:
        return scanInteger(p, f.length);
    case PlainField::Shape::Text: {
        // As value() reads it: up to the first NUL.
        const void *nul = std::memchr(p, '\0', static_cast<std::size_t>(f.length));
        return asciiText(p, nul ? static_cast<int>(static_cast<const char *>(nul) - p) : f.length);
    }
    case PlainField::Shape::Bytes:
        return asciiText(p, f.length);
    case PlainField::Shape::Date:
        return onlyBlanksZerosAndNuls(p, f.length) ? PlainValue{PlainValue::Kind::Null}
                                                   : asciiText(p, f.length);
    case PlainField::Shape::Other:
        break;
    }
    return PlainValue{};
}

} // namespace plainfields
