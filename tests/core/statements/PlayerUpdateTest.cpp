#include "core/statements/PlayerUpdate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QStringList numbered(int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values.append(QString::number(i));
    return values;
}

TEST(CheckPlayerValue, AcceptsOnlyDecimalNumbersOfTheGamesRange)
{
    struct Case
    {
        const char *text;
        PlayerValueCheck expected;
    };
    const Case cases[] = {
        {"0", PlayerValueCheck::Valid},
        {"72", PlayerValueCheck::Valid},
        {"-5", PlayerValueCheck::Valid},
        {"007", PlayerValueCheck::Valid},
        {"5.5", PlayerValueCheck::Valid},
        {"-0.25", PlayerValueCheck::Valid},
        {"32767", PlayerValueCheck::Valid},
        {"-32768", PlayerValueCheck::Valid},
        {"32767.4", PlayerValueCheck::Valid},
        // Rounds half to even like the loader: 32767.5 would load as 32768.
        {"32767.5", PlayerValueCheck::OutOfRange},
        {"-32768.5", PlayerValueCheck::Valid},
        {"32768", PlayerValueCheck::OutOfRange},
        {"-32769", PlayerValueCheck::OutOfRange},
        {"99999999999999999999999999999", PlayerValueCheck::OutOfRange},
        {"", PlayerValueCheck::Empty},
        {"5.", PlayerValueCheck::NotANumber},
        {".5", PlayerValueCheck::NotANumber},
        {"1.2.3", PlayerValueCheck::NotANumber},
        {"7 2", PlayerValueCheck::NotANumber},
        {"-", PlayerValueCheck::NotANumber},
        {"+5", PlayerValueCheck::NotANumber},
        {"--5", PlayerValueCheck::NotANumber},
        {"5-", PlayerValueCheck::NotANumber},
        {"1,5", PlayerValueCheck::NotANumber},
        {"1e3", PlayerValueCheck::NotANumber},
        {"0x10", PlayerValueCheck::NotANumber},
        {"abc", PlayerValueCheck::NotANumber},
        // The caller trims blanks; anything left around the number is refused.
        {" 5", PlayerValueCheck::NotANumber},
        {"5\t", PlayerValueCheck::NotANumber},
        // Digits of other scripts are not the ASCII digits the engine reads.
        {"\xd9\xa5", PlayerValueCheck::NotANumber},
        {"\xef\xbc\x95", PlayerValueCheck::NotANumber},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkPlayerValue(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(BuildPlayerUpdate, WithoutHotSpotsEndsWithTheLastSuperstarRating)
{
    const QString statement = BuildPlayerUpdate(numbered(42), false, 1234);
    EXPECT_TRUE(statement.startsWith(
        QStringLiteral("UPDATE players SET POSITION=1,POSITION2=2,NUMBER=3,")));
    EXPECT_TRUE(
        statement.endsWith(QStringLiteral(",SSTAR_STO=41,SSTAR_STI=42 WHERE PLAYERID=1234")));
    EXPECT_FALSE(statement.contains(QStringLiteral("HOTSPOT")));
    // The assignments are joined by commas alone.
    EXPECT_EQ(statement.count(QLatin1Char(' ')), 5);
}

TEST(BuildPlayerUpdate, WithHotSpotsEndsWithTheLastHotSpot)
{
    const QString statement = BuildPlayerUpdate(numbered(56), true, 7);
    EXPECT_TRUE(statement.contains(QStringLiteral(",SSTAR_STI=42,HOTSPOT_0=43,HOTSPOT_1=44,")));
    EXPECT_TRUE(statement.endsWith(QStringLiteral(",HOTSPOT_13=56 WHERE PLAYERID=7")));
}

TEST(BuildPlayerUpdate, WritesTheValueTextsAsGivenAndTheIdInDecimal)
{
    QStringList values = numbered(42);
    values[3] = QStringLiteral("5.25");
    values[4] = QStringLiteral("-3");
    EXPECT_TRUE(BuildPlayerUpdate(values, false, -12)
                    .contains(QStringLiteral(",OVERALLRTG=5.25,PLAYRVALUE=-3,")));
    EXPECT_TRUE(
        BuildPlayerUpdate(values, false, -12).endsWith(QStringLiteral(" WHERE PLAYERID=-12")));
    EXPECT_TRUE(BuildPlayerUpdate(values, false, 32767).endsWith(QStringLiteral("=32767")));
}

TEST(BuildPlayerUpdate, RefusesAValueCountThatDoesNotMatchTheTable)
{
    EXPECT_THROW(BuildPlayerUpdate(numbered(56), false, 1), std::invalid_argument);
    EXPECT_THROW(BuildPlayerUpdate(numbered(42), true, 1), std::invalid_argument);
    EXPECT_THROW(BuildPlayerUpdate(QStringList(), false, 1), std::invalid_argument);
}

} // namespace
