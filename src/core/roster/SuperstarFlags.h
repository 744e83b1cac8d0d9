#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The eight superstar flags of a player as the superstar window shows them. Pure
// functions; the window adds the messages.

// SuperstarEditMode: "Min" edits the superstar flags within the valid ones, "Max"
// the valid flags outside the superstar ones.
inline constexpr QLatin1StringView SuperstarModeMin("Min");
inline constexpr QLatin1StringView SuperstarModeMax("Max");
inline constexpr int StarFlags = 8;

// Whether the mode edits the superstar list; any mode other than "Min" edits the
// valid-superstar list.
bool editsSuperstar(QStringView mode);

// A whole number written in decimal (blanks around it allowed) as binary digits,
// most significant first, without leading zeros: "6" gives "110", "0" gives "0".
// Nothing for any other text, negative and fractional numbers included, and for a
// number beyond 64 bits.
std::optional<QString> decimalToBits(QStringView decimalText);

// Binary digits, most significant first, as decimal text; the empty text when no
// digit is 1 (so "00000000" gives ""). Nothing when a character is neither "0" nor
// "1", or the value needs more than 64 bits.
std::optional<QString> bitsToDecimal(QStringView bitText);

// The last eight digits of the bits with zeros put in front: bit 7 first.
QString eightBits(const QString &bits);

struct StarBox
{
    bool checked = false;
    bool enabled = true;
};

// The boxes, indexed by bit, for the edited and the reference flags as eight digits
// (bit 7 first): a box is checked when its edited bit is set; in mode "Min" it is
// disabled when the reference lacks the bit, otherwise when the reference has it.
std::array<StarBox, StarFlags> starBoxes(QStringView mode, QStringView edited,
                                         QStringView reference);

// Eight digits, bit 7 first, from the boxes' check marks indexed by bit.
QString starBits(const std::array<bool, StarFlags> &checked);
