#include "core/roster/SuperstarFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(SuperstarFlags, DecimalToBitsAndBack)
{
    struct Case
    {
        const char *decimal;
        const char *bits; // nullptr: not a whole number
    };
    const Case toBits[] = {
        {"0", "0"},       {"1", "1"},          {"2", "10"},
        {"6", "110"},     {"255", "11111111"}, {"256", "100000000"},
        {" 5 ", "101"},   {"", nullptr},       {"-1", nullptr},
        {"2.5", nullptr}, {"abc", nullptr},    {"99999999999999999999999", nullptr},
    };
    for (const Case &c : toBits) {
        const std::optional<QString> bits = decimalToBits(QString::fromLatin1(c.decimal));
        if (c.bits)
            EXPECT_EQ(bits, std::optional<QString>(QLatin1String(c.bits))) << c.decimal;
        else
            EXPECT_FALSE(bits) << c.decimal;
    }
    struct BitsCase
    {
        const char *bits;
        const char *decimal; // nullptr: a digit other than 0 and 1
    };
    const BitsCase toDecimal[] = {
        {"00000110", "6"}, {"1", "1"},        {"11111111", "255"}, {"00000000", ""},
        {"", ""},          {"0012", nullptr}, {"1 1", nullptr},
    };
    for (const BitsCase &c : toDecimal) {
        const std::optional<QString> decimal = bitsToDecimal(QString::fromLatin1(c.bits));
        if (c.decimal)
            EXPECT_EQ(decimal, std::optional<QString>(QLatin1String(c.decimal))) << c.bits;
        else
            EXPECT_FALSE(decimal) << c.bits;
    }
    EXPECT_EQ(eightBits(QStringLiteral("101")), QStringLiteral("00000101"));
    EXPECT_EQ(eightBits(QStringLiteral("100000001")), QStringLiteral("00000001"));
}

} // namespace
