#pragma once

#include <QtGlobal>

#include <optional>

// The conversion of a table value to the game's 16-bit numbers: rounded to the
// nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundHalfToEven(double value);

// The rounded value, or nullopt when it is not finite or falls outside -32768..32767.
std::optional<qint16> roundedToInt16(double value);

// The same; inline because the loader converts every number of a roster, and nearly
// all of them are whole already.
inline std::optional<qint16> toInt16(double value)
{
    if (value >= -32768.0 && value <= 32767.0) {
        const auto whole = static_cast<qint16>(value);
        if (whole == value)
            return whole;
    }
    return roundedToInt16(value);
}
