#include "core/roster/RosterModel.h"
#include "core/roster/PlayerColumns.h"
#include "core/roster/WholeNumber.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RosterModel, StartsZeroed)
{
    const RosterModel model;
    EXPECT_FALSE(model.NewHasHotspots());
    EXPECT_FALSE(model.OldHasHotspots());
    for (const PlayerArray *players : {&model.NewPlayers(), &model.OldPlayers()}) {
        for (const PlayerRecord &r : *players)
            ASSERT_EQ(r, PlayerRecord{});
        EXPECT_EQ(loadedPlayerCount(*players), 0);
    }
    for (const auto &row : model.Teams()) {
        ASSERT_EQ(row[0], TeamEntry{});
        ASSERT_EQ(row[1], TeamEntry{});
    }
}

TEST(RosterModel, MoveKeepsTheArraysAndCopyIsDeep)
{
    RosterModel model;
    model.NewPlayers()[0].InUse = true;
    model.NewPlayers()[0].Name = QStringLiteral("Zanzotto");
    model.setOldHasHotspots(true);
    const PlayerRecord *first = &model.NewPlayers()[0];

    RosterModel copy = model;
    copy.NewPlayers()[0].Name = QStringLiteral("Altro");
    EXPECT_EQ(model.NewPlayers()[0].Name, QStringLiteral("Zanzotto"));
    EXPECT_TRUE(copy.OldHasHotspots());

    RosterModel moved = std::move(model);
    EXPECT_EQ(&moved.NewPlayers()[0], first); // no copy of the arrays
    EXPECT_TRUE(moved.OldHasHotspots());

    RosterModel other;
    swap(moved, other);
    EXPECT_EQ(&other.NewPlayers()[0], first);
    EXPECT_FALSE(moved.OldHasHotspots());
}

TEST(RosterModel, LoadedPlayersEndAtTheFirstEntryNotInUse)
{
    RosterModel model;
    PlayerArray &players = model.NewPlayers();
    players[0].InUse = true;
    players[1].InUse = true;
    players[3].InUse = true; // after a gap: not reached by a walk from 0
    EXPECT_EQ(loadedPlayerCount(players), 2);
    for (PlayerRecord &r : players)
        r.InUse = true;
    EXPECT_EQ(loadedPlayerCount(players), PlayerCapacity);
}

TEST(WholeNumber, RoundsHalvesToEvenWithin16Bits)
{
    const struct
    {
        double value;
        std::optional<qint16> whole;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {2.4999, 2},
        {2.5001, 3},
        {-0.4, 0},
        {32767, 32767},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768, -32768},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {40000, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toInt16(c.value), c.whole) << c.value;
}

static_assert(playerColumnIndex(&PlayerRecord::PlayerId) == 0);
static_assert(playerColumnIndex(&PlayerRecord::HOTSPOT_13) ==
              static_cast<int>(PlayerColumns.size()) - 1);
static_assert(playerColumnIndex(&PlayerRecord::Weight) == -1); // from appearance, not players
