#include "core/roster/PlayerSelection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct P
{
    int id;
    const char *name;
    const char *fname;
    int team = 1;
};

void fill(PlayerArray &players, const std::vector<P> &rows)
{
    int i = 0;
    for (const P &p : rows) {
        PlayerRecord &r = players[static_cast<std::size_t>(i++)];
        r.InUse = true;
        r.PlayerId = static_cast<qint16>(p.id);
        r.Name = QString::fromUtf8(p.name);
        r.FName = QString::fromUtf8(p.fname);
        r.Team = static_cast<qint16>(p.team);
    }
}

struct WalkCase
{
    const char *what;
    std::vector<P> newRoster;
    std::vector<P> oldRoster;
    int newIndex;
    double numIdMax;
    double numIdMaxRex;
    std::vector<int> shown;
};

void PrintTo(const WalkCase &c, std::ostream *os)
{
    *os << c.what;
}

class OldCounterparts : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(OldCounterparts, WalksTheOldRoster)
{
    const WalkCase &c = GetParam();
    RosterModel model;
    fill(model.NewPlayers(), c.newRoster);
    fill(model.OldPlayers(), c.oldRoster);
    EXPECT_EQ(oldCounterparts(model, c.newIndex, c.numIdMax, c.numIdMaxRex), c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OldCounterparts,
    ::testing::Values(
        WalkCase{"by id at the threshold, from his own index",
                 {{1, "A", "a"}, {3061, "B", "b"}},
                 {{7, "X", "x"}, {3061, "Other", "name"}},
                 1,
                 3061,
                 937,
                 {1}},
        WalkCase{"by name one above the threshold, from NumIdMaxRex",
                 {{1, "A", "a"}, {3062, "Rossi", "Ugo"}},
                 {{3062, "Bianchi", "Ugo"}, {9, "Rossi", "Ugo"}, {3062, "Rossi", "Ugo"}},
                 1,
                 3061,
                 1,
                 {1, 2}},
        WalkCase{"names compared exactly: case and trailing blanks count",
                 {{4000, "Rossi", "Ugo"}},
                 {{4000, "ROSSI", "Ugo"}, {4000, "Rossi ", "Ugo"}},
                 0,
                 3061,
                 0,
                 {}},
        WalkCase{"two matches: both shown, the second stays",
                 {{5, "A", "a"}},
                 {{5, "A", "a"}, {5, "Z", "z"}},
                 0,
                 3061,
                 0,
                 {0, 1}},
        WalkCase{"an earlier old record is found once the walk from the start finds none",
                 {{1, "A", "a"}, {2, "B", "b"}, {3, "C", "c"}},
                 {{3, "C", "c"}, {1, "A", "a"}},
                 2,
                 3061,
                 0,
                 {0}},
        WalkCase{"the earlier records are not walked when the start finds one",
                 {{1, "A", "a"}, {2, "B", "b"}},
                 {{2, "B", "b"}, {2, "B", "b"}},
                 1,
                 3061,
                 0,
                 {1}},
        WalkCase{"empty thresholds pair every positive id by name",
                 {{12, "Verdi", "Gino"}},
                 {{12, "Neri", "Gino"}, {99, "Verdi", "Gino"}},
                 0,
                 0,
                 0,
                 {1}},
        WalkCase{"NumIdMaxRex beyond the roster falls back to the whole roster",
                 {{4000, "Verdi", "Gino"}},
                 {{4000, "Verdi", "Gino"}},
                 0,
                 3061,
                 5000,
                 {0}}),
    [](const ::testing::TestParamInfo<WalkCase> &info) {
        return "case" + std::to_string(info.index);
    });

TEST(TeamPlayers, ListsTheTeamInTableOrderWithTheirRecords)
{
    RosterModel model;
    fill(model.NewPlayers(),
         {{1, "Rossi  ", " Ugo", 3}, {2, "Neri", "Al", 4}, {3, "Rossi", "Ugo", 3}});
    const TeamPlayers list = teamPlayers(model, 3);
    EXPECT_EQ(list.items, (QStringList{QStringLiteral("Rossi Ugo"), QStringLiteral("Rossi Ugo")}));
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].recordIndex, 0);
    EXPECT_EQ(list.entries[1].recordIndex, 2);
    EXPECT_EQ(list.entries[1].Index, 1);
    EXPECT_EQ(list.entries[0].Name, QStringLiteral("Rossi"));
    EXPECT_EQ(list.entries[0].FName, QStringLiteral("Ugo"));
    EXPECT_TRUE(teamPlayers(model, 9).entries.empty());
}

TEST(TeamPlayers, LeavesOutWhatDoesNotFit)
{
    RosterModel model;
    for (int i = 0; i < 1005; ++i) {
        PlayerRecord &r = model.NewPlayers()[static_cast<std::size_t>(i)];
        r.InUse = true;
        r.Team = 1;
    }
    const TeamPlayers list = teamPlayers(model, 1);
    EXPECT_EQ(list.entries.size(), static_cast<std::size_t>(SlotTeamPlayersCapacity));
    EXPECT_EQ(list.leftOut, 4);
}

} // namespace
