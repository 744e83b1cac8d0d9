#pragma once

// Offsets, sizes and marks of the .dbf format, named once. Readers and the writer
// use these and nothing else.

#include <cstdint>
#include <cstring>

namespace dbf {

// Header.
inline constexpr int kHeaderFixedSize = 32;
inline constexpr int kVersionOffset = 0;
inline constexpr int kHeaderDateOffset = 1; // year, month, day
inline constexpr int kHeaderDateSize = 3;
inline constexpr int kRecordCountOffset = 4;
inline constexpr int kHeaderLengthOffset = 8;
inline constexpr int kRecordLengthOffset = 10;
inline constexpr int kTableFlagsOffset = 28;
inline constexpr int kCodePageOffset = 29;

// A year byte of 100 or more counts from 1900; below, it is the year modulo 100.
inline constexpr int kYearBase1900Threshold = 100;

// VFP table flags (header byte 28).
inline constexpr std::uint8_t kTableHasCdx = 0x01;
inline constexpr std::uint8_t kTableHasMemo = 0x02;

// Field descriptors.
inline constexpr int kDescriptorSize = 32;
inline constexpr int kFieldNameSize = 11; // name bytes 0-10, NUL-padded
inline constexpr int kFieldNameMaxLength = 10;
inline constexpr int kFieldTypeOffset = 11;
inline constexpr int kFieldOffsetOffset = 12; // VFP only
inline constexpr int kFieldLengthOffset = 16;
inline constexpr int kFieldDecimalsOffset = 17;
inline constexpr int kFieldFlagsOffset = 18; // VFP only
inline constexpr char kDescriptorTerminator = 0x0D;
inline constexpr int kBacklinkSize = 263; // VFP: after the terminator

// VFP field flags (descriptor byte 18).
inline constexpr std::uint8_t kFieldSystem = 0x01;
inline constexpr std::uint8_t kFieldNullable = 0x02;
inline constexpr std::uint8_t kFieldBinary = 0x04;

inline constexpr char kNullFlagsType = '0';
inline constexpr char kNullFlagsName[] = "_NullFlags";

// Records.
inline constexpr char kLiveMark = ' ';
inline constexpr char kDeletedMark = '*';
inline constexpr char kEndOfFile = 0x1A;

// Fixed widths of the binary types.
inline constexpr int kIntegerSize = 4;   // I
inline constexpr int kDoubleSize = 8;    // B (VFP)
inline constexpr int kCurrencySize = 8;  // Y
inline constexpr int kDateTimeSize = 8;  // T
inline constexpr int kDateFieldSize = 8; // D
inline constexpr int kLogicalSize = 1;   // L

inline constexpr int kCharMaxLength = 254;
inline constexpr int kNumericMaxLength = 20;
inline constexpr double kCurrencyScale = 10000.0;
inline constexpr std::int64_t kJulianDayOf1970 = 2440588;
inline constexpr std::int32_t kMillisecondsPerDay = 86400000;

// Version bytes.
inline constexpr std::uint8_t kVersionDBase3 = 0x03;
inline constexpr std::uint8_t kVersionVfp = 0x30;
inline constexpr std::uint8_t kVersionVfpAutoinc = 0x31;
inline constexpr std::uint8_t kVersionVfpVarchar = 0x32;

inline bool isKnownVersion(std::uint8_t v)
{
    switch (v) {
    case 0x03:
    case 0x83:
    case 0x8B:
    case 0xF5: // dBase III/IV, FoxPro 2.x
    case 0x30:
    case 0x31:
    case 0x32: // Visual FoxPro
    case 0x43:
    case 0x63:
    case 0xCB: // dBase IV SQL variants
        return true;
    default:
        return false;
    }
}

inline bool isVfpVersion(std::uint8_t v)
{
    return v == kVersionVfp || v == kVersionVfpAutoinc || v == kVersionVfpVarchar;
}

// Little-endian access without alignment assumptions.
inline std::uint16_t readU16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

inline std::uint32_t readU32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<std::uint32_t>(u[0]) | (static_cast<std::uint32_t>(u[1]) << 8) |
           (static_cast<std::uint32_t>(u[2]) << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

inline std::uint64_t readU64(const char *p)
{
    return static_cast<std::uint64_t>(readU32(p)) |
           (static_cast<std::uint64_t>(readU32(p + 4)) << 32);
}

inline void writeU16(char *p, std::uint16_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

inline void writeU32(char *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void writeU64(char *p, std::uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace dbf
