#include "core/roster/EntryRules.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryKeyFilter, LetsThroughDigitsAndTheFiveEditingCodes)
{
    for (int code = 0; code < 0x3000; ++code) {
        const bool passes = (code >= '0' && code <= '9') || code == 32 || code == 8 || code == 46 ||
                            code == 27 || code == 13;
        EXPECT_EQ(EntryKeyFilter(code), passes ? code : 0) << code;
    }
}

TEST(EntryKeyFilter, PastedTextKeepsDigitsBlanksAndFullStops)
{
    struct Case
    {
        const char *text;
        const char *kept;
    };
    const Case cases[] = {
        {"-12", "12"},
        {"7 2.5", "7 2.5"},
        {"72\r\n", "72"}, // a copied cell's line end is no text
        {"\b\x1b"
         "4",
         "4"}, // nor are the editing codes
        {"1,5e3", "153"},
        {"abc", ""},
        {"\xd9\xa1\xd9\xa2", ""}, // digits of another script
        {"\xc3\xa9"
         "5",
         "5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(filterEntryText(QString::fromUtf8(c.text)), QString::fromUtf8(c.kept)) << c.text;
}

} // namespace
