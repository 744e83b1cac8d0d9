#pragma once

// Hand-built table images for byte-level tests: every byte is spelled out by the
// test, so that expected bytes can be worked out by hand.

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

struct FieldSpec
{
    const char *name;
    char type;
    int length;
    int decimals = 0;
    std::uint8_t flags = 0; // VFP: 0x01 system, 0x02 nullable, 0x04 binary
};

struct ImageSpec
{
    std::uint8_t version = 0x30;
    std::vector<FieldSpec> fields;
    std::vector<QByteArray> records; // each: deletion byte + field bytes
    std::uint8_t codePageMark = 0x03;
    std::uint8_t tableFlags = 0;
    std::uint8_t yearByte = 124; // 2024, counted from 1900
    bool backlink = true;        // VFP: 263 zero bytes after the terminator
    bool endOfFile = true;       // a trailing 0x1A
};

inline void putU16(QByteArray &b, int at, int v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void putU32(QByteArray &b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline QByteArray buildImage(const ImageSpec &s)
{
    int recordLength = 1;
    for (const FieldSpec &f : s.fields)
        recordLength += f.length;
    const int headerLength =
        32 + 32 * static_cast<int>(s.fields.size()) + 1 + (s.backlink ? 263 : 0);
    QByteArray b(headerLength, '\0');
    b[0] = static_cast<char>(s.version);
    b[1] = static_cast<char>(s.yearByte);
    b[2] = 3;
    b[3] = 14;
    putU32(b, 4, static_cast<std::uint32_t>(s.records.size()));
    putU16(b, 8, headerLength);
    putU16(b, 10, recordLength);
    b[28] = static_cast<char>(s.tableFlags);
    b[29] = static_cast<char>(s.codePageMark);
    int offset = 1;
    for (std::size_t i = 0; i < s.fields.size(); ++i) {
        const FieldSpec &f = s.fields[i];
        const int at = 32 + 32 * static_cast<int>(i);
        std::memcpy(b.data() + at, f.name, std::strlen(f.name));
        b[at + 11] = f.type;
        putU32(b, at + 12, static_cast<std::uint32_t>(offset));
        b[at + 16] = static_cast<char>(f.length);
        b[at + 17] = static_cast<char>(f.decimals);
        b[at + 18] = static_cast<char>(f.flags);
        offset += f.length;
    }
    b[32 + 32 * static_cast<int>(s.fields.size())] = 0x0D;
    for (const QByteArray &r : s.records) {
        if (r.size() != recordLength) {
            ADD_FAILURE() << "record of " << r.size() << " bytes for a record length of "
                          << recordLength;
            return QByteArray();
        }
        b.append(r);
    }
    if (s.endOfFile)
        b.append('\x1A');
    return b;
}

// Offset of record `row` in an image made by buildImage().
inline int recordOffset(const QByteArray &image, int row)
{
    const auto *u = reinterpret_cast<const unsigned char *>(image.constData());
    return (u[8] | (u[9] << 8)) + row * (u[10] | (u[11] << 8));
}

inline QByteArray le32(std::int32_t v)
{
    QByteArray b(4, '\0');
    putU32(b, 0, static_cast<std::uint32_t>(v));
    return b;
}

inline QByteArray le64(std::int64_t v)
{
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

inline QByteArray leDouble(double v)
{
    std::int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return le64(bits);
}
