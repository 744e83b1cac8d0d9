#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The 8-bit code pages of .dbf text, with tables of our own so that decoding does
// not depend on which converters the Qt build carries.
class CodePage
{
public:
    // The code page that header byte 29 names; 0 (no mark) and unknown marks read
    // as 1252, the platform code page of the game.
    static int fromMark(std::uint8_t mark);
    // The mark we write for a code page; nullopt when we have no table for it.
    static std::optional<std::uint8_t> markFor(int codePage);
    // nullopt when there is no table for that code page.
    static std::optional<CodePage> forCodePage(int codePage);

    int number() const { return m_number; }

    QString decode(const char *bytes, qsizetype size) const;
    // nullopt when a character has no byte in this code page.
    std::optional<QByteArray> encode(QStringView text) const;

private:
    CodePage(int number, const char16_t *upperHalf)
        : m_number(number)
        , m_upper(upperHalf)
    {
    }

    int m_number;
    const char16_t *m_upper; // bytes 0x80-0xFF; 0x00-0x7F are ASCII in every table
};
