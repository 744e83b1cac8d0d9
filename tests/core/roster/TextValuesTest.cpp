#include "core/roster/TextValues.h"

#include <gtest/gtest.h>

TEST(TextValues, TrimBlanksRemovesOnlyBlanksAtBothEnds)
{
    const struct
    {
        const char *text;
        const char *trimmed;
    } cases[] = {
        {"  Aquile  ", "Aquile"}, {"Borgo Aquile", "Borgo Aquile"}, {"   ", ""}, {"", ""},
        {"\tLupi\t", "\tLupi\t"}, // a tab is no padding
    };
    for (const auto &c : cases)
        EXPECT_EQ(trimBlanks(QString::fromLatin1(c.text)), QString::fromLatin1(c.trimmed))
            << '"' << c.text << '"';
}

TEST(TextValues, JoinedNamesHaveOneBlankBetweenAndNoneAtTheEnds)
{
    const struct
    {
        const char *name;
        const char *fName;
        const char *joined;
    } cases[] = {
        {"Rossi     ", "Mario     ", "Rossi Mario"},
        {"Rossi", "", "Rossi"}, // no first name: no blank after the last name
        {"Rossi  ", "   ", "Rossi"},
        {"", "Mario", "Mario"},
        {"", "", ""},
        {"De Luca", "Gian Piero", "De Luca Gian Piero"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(joinedNames(QString::fromLatin1(c.name), QString::fromLatin1(c.fName)),
                  QString::fromLatin1(c.joined))
            << '"' << c.name << "\" \"" << c.fName << '"';
}

TEST(TextValues, NumericValueOfASettingText)
{
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        // clang-format off
        {"3061", 3061},
        {"  12abc", 12},
        {"\t 42", 42},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-5", -5},
        {"+7", 7},
        {"- 5", 0},
        {"12.5", 12.5},
        {"12.", 12},
        {".5", 0.5},
        {"1e3", 1},   // no exponent
        {"0x10", 0},  // no hexadecimal
        {"3 061", 3}, // the number ends at the blank
        {"007", 7},
        // clang-format on
    };
    for (const auto &c : cases)
        EXPECT_EQ(numericValue(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}
