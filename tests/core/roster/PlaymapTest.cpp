#include "core/roster/Playmap.h"

#include "PlaymapFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaybookNames, ThirtyNamesInCodeOrder)
{
    ASSERT_EQ(PlaybookNames.size(), 30u);
    EXPECT_EQ(playbookCode("Rip Iso"), 10);
    EXPECT_EQ(playbookCode("Double Back Screen"), 17);
    EXPECT_EQ(playbookCode("Power PF"), 20);
    EXPECT_EQ(playbookCode("Highflyer SG"), 23);
}

TEST(PlaybookLists, StoredCodesAndTheCodesASaveWrites)
{
    EXPECT_EQ(playbookListIndex(0), 0);
    EXPECT_EQ(playbookListIndex(29), 29);
    EXPECT_EQ(playbookListIndex(30), -1);
    EXPECT_EQ(playbookListIndex(-1), -1);

    PlaymapEntry stored;
    stored.TEAMNUM = 5;
    stored.OFF = {1, 45, 2, -3};
    // A list the user left without a selection writes back what the row holds.
    EXPECT_EQ(playbookCodesToSave({4, -1, 6, -1}, stored), (std::array<int, 4>{4, 45, 6, -3}));
}

TEST(PlaybookTeams, ListTeamsWithANameAndKeepTheirRows)
{
    TeamTable teams{};
    const auto set = [&](std::size_t row, qint16 number, const char *name, const char *city) {
        teams[row][0].TEAMNUM = number;
        teams[row][0].TEAMNAME = QString::fromUtf8(name);
        teams[row][0].CITYNAME = QString::fromUtf8(city);
    };
    set(0, 3, "Aquile", "Borgo");
    set(1, 7, "", ""); // loaded, but nameless
    set(2, 9, "Lupi", "Lupi");
    set(3, 11, "", "Solo Città");
    const std::vector<PlaybookTeam> listed = playbookTeams(teams);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].label, QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(listed[1].row, 2);
    EXPECT_EQ(listed[1].TEAMNUM, 9);
    EXPECT_EQ(listed[1].label, QStringLiteral("Lupi"));
    EXPECT_EQ(listed[2].row, 3);
    EXPECT_EQ(listed[2].TEAMNUM, 11);
}

} // namespace
