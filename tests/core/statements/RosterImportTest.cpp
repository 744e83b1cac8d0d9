#include "core/statements/RosterImport.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

struct Player
{
    qint16 id;
    const char *name;
    const char *fName;
    qint16 team;
    qint16 rosterPos = 0;
    qint16 playable = -1;
    qint16 overall = 70;
};

void fill(PlayerArray &array, std::initializer_list<Player> players)
{
    std::size_t i = 0;
    for (const Player &p : players) {
        PlayerRecord &r = array[i++];
        r.InUse = true;
        r.PlayerId = p.id;
        r.Name = QString::fromUtf8(p.name);
        r.FName = QString::fromUtf8(p.fName);
        r.Team = p.team;
        r.RosterPos = p.rosterPos;
        r.IsPlayable = p.playable;
        r.OverAllRtg = p.overall;
    }
}

QString found(int rosterPos, int team, int playable, int id, const char *ratings = "")
{
    return QStringLiteral(
               "UPDATE players SET ROSTERPOS = %1,TEAM = %2, ISPLAYABLE = %3%4 WHERE PLAYERID=%5")
        .arg(rosterPos)
        .arg(team)
        .arg(playable)
        .arg(QLatin1String(ratings))
        .arg(id);
}

QString notFound(int id)
{
    return QStringLiteral("UPDATE players SET TEAM = 50, ISPLAYABLE = 0 WHERE PLAYERID=%1").arg(id);
}

// A small league with every case of the search side by side, NumIdMax 3061.
RosterModel league()
{
    RosterModel model;
    fill(model.NewPlayers(),
         {
             {10, "Rossi", "Ugo", 1},      // the old record stands further down
             {11, "Neri", "Al", 2},        // the old record stands above his new index
             {12, "Blu", "Ivo", 35},       // a special team: left alone
             {13, "Verdi", "Gino", 50},    // a free agent who signed in the old roster
             {3061, "Bianchi", "Ezio", 5}, // at NumIdMax: by id, whatever his name
             {3062, "Gialli", "Leo", 6},   // above: by name, whatever his id
             {3063, "Mori", "Teo", 7},     // above, and the old name differs in case
             {14, "Gatti", "Ada", 50},     // a free agent missing in the old roster
             {15, "Doppio", "Dino", 8},    // his id stands three times in the old roster
         });
    fill(model.OldPlayers(), {
                                 {11, "Neri", "Al", 20, 5, 0},
                                 {15, "Doppio", "Dino", 21, 6},
                                 {10, "Rossi", "Ugo", 12, 3},
                                 {13, "Verdi", "Gino", 4, 7, 1},
                                 {3061, "Bianco", "Ezio", 9, 0},
                                 {4000, "Gialli", "Leo", 10, 1, 0},
                                 {4001, "MORI", "Teo", 11},
                                 {12, "Blu", "Ivo", 13},
                                 {15, "Doppio", "Dino", 22, 8},
                                 {15, "Doppio", "Dino", 23, 9},
                             });
    return model;
}

ImportRequest request(double numIdMax = 3061, bool withRatings = false)
{
    ImportRequest r;
    r.numIdMax = numIdMax;
    r.withRatings = withRatings;
    return r;
}

TEST(ImportStatements, TradesOfEveryLeaguePlayerAndFreeAgent)
{
    const ImportPlan plan = ImportStatements(league(), request());
    const std::vector<QString> expected = {
        found(3, 12, 1, 10),
        found(5, 20, 0, 11),
        found(7, 4, 1, 13),
        found(0, 9, 1, 3061),
        found(1, 10, 0, 3062),
        notFound(3063),
        notFound(14),
        // From his own index upward the first record with his id wins, not the one above.
        found(8, 22, 1, 15),
    };
    EXPECT_EQ(plan.statements, expected);
    // Gatti is a free agent already: his statement locks him, and he is not counted
    // among the players made free agents.
    EXPECT_EQ(plan.notFound, 1);
}

TEST(ImportStatements, SearchesFromTheOwnIndexUpwardThenBelow)
{
    // The records below a player's index are searched only when none from it on matches.
    const RosterModel model = league();
    const int expected[] = {2, 0, 7, 3, 4, 5, -1, -1, 8};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(importCounterpart(model, i, 3061), expected[i]) << i;
}

TEST(ImportStatements, WithoutNumIdMaxEveryoneIsMatchedByName)
{
    RosterModel model;
    fill(model.NewPlayers(),
         {{10, "Rossi", "Ugo", 1}, {20, "Neri", "Al", 2}, {0, "Zero", "Zed", 3}});
    fill(model.OldPlayers(),
         {{10, "Rosi", "Ugo", 11}, {99, "Neri", "Al", 12}, {0, "Altro", "Zed", 13}});
    const ImportPlan plan = ImportStatements(model, request(0));
    // Id 0 is not above 0: still paired by id.
    const std::vector<QString> expected = {notFound(10), found(0, 12, 1, 20), found(0, 13, 1, 0)};
    EXPECT_EQ(plan.statements, expected);
    EXPECT_EQ(plan.notFound, 1);
}

TEST(ImportStatements, OnlyThePlayersOfLeagueTeamsAndFreeAgentsTakePart)
{
    RosterModel model;
    fill(model.NewPlayers(), {{1, "A", "A", 0},
                              {2, "B", "B", 29},
                              {3, "C", "C", 30},
                              {4, "D", "D", 35},
                              {5, "E", "E", 49},
                              {6, "F", "F", 50},
                              {7, "G", "G", 51},
                              {8, "H", "H", -1}});
    const ImportPlan plan = ImportStatements(model, request());
    const std::vector<QString> expected = {notFound(1), notFound(2), notFound(6), notFound(8)};
    EXPECT_EQ(plan.statements, expected);
    EXPECT_EQ(plan.notFound, 3); // not F, a free agent already
}

TEST(ImportStatements, PlayersAfterTheLastLoadedOneAreNotRead)
{
    RosterModel model;
    fill(model.NewPlayers(), {{1, "A", "A", 0}, {2, "B", "B", 0}});
    model.NewPlayers()[1].InUse = false;
    fill(model.OldPlayers(), {{1, "A", "A", 4}, {2, "B", "B", 5}});
    model.OldPlayers()[0].InUse = false; // the old roster ends before it begins
    const ImportPlan plan = ImportStatements(model, request());
    EXPECT_EQ(plan.statements, std::vector<QString>{notFound(1)});
}

RosterModel onePair(bool newHotSpots, bool oldHotSpots)
{
    RosterModel model;
    fill(model.NewPlayers(), {{812, "Rossi", "Ugo", 3}, {900, "Solo", "Nuovo", 4}});
    fill(model.OldPlayers(), {{812, "Rossi", "Ugo", 12, 3, -1, 77}});
    PlayerRecord &old = model.OldPlayers()[0];
    old.Position = 2;
    for (int n = 0; n < HotSpotCount; ++n)
        old.*(RatingBoxes[static_cast<std::size_t>(FirstHotSpotBox + n)].column->member) =
            static_cast<qint16>(20 + n);
    model.setNewHasHotspots(newHotSpots);
    model.setOldHasHotspots(oldHotSpots);
    return model;
}

ImportRequest ticking(std::initializer_list<int> boxes, bool withRatings = true)
{
    ImportRequest r = request(3061, withRatings);
    for (int box : boxes)
        r.ticked[static_cast<std::size_t>(box)] = true;
    return r;
}

std::initializer_list<int> hotSpotBoxes()
{
    static const std::initializer_list<int> boxes = {41, 42, 43, 44, 45, 46, 47,
                                                     48, 49, 50, 51, 52, 53, 54};
    return boxes;
}

TEST(ImportStatements, RatingsAreCopiedOnlyThroughThePlusRatingsItem)
{
    const QString hotSpots = QStringLiteral(
        ",HOTSPOT_0=20,HOTSPOT_1=21,HOTSPOT_2=22,HOTSPOT_3=23,HOTSPOT_4=24,HOTSPOT_5=25,"
        "HOTSPOT_6=26,HOTSPOT_7=27,HOTSPOT_8=28,HOTSPOT_9=29,HOTSPOT_10=30,HOTSPOT_11=31,"
        "HOTSPOT_12=32,HOTSPOT_13=33");
    struct Case
    {
        const char *name;
        ImportRequest request;
        bool newHotSpots;
        bool oldHotSpots;
        QString ratings;
    };
    const Case cases[] = {
        {"only Overall", ticking({2}), true, true, QStringLiteral(",OVERALLRTG=77")},
        {"in box order", ticking({2, 0}), false, false,
         QStringLiteral(",POSITION=2,OVERALLRTG=77")},
        {"trades only", ticking({0, 2}, false), true, true, QString()},
        {"no box ticked", ticking({}), true, true, QString()},
        {"hot spots of both rosters", ticking(hotSpotBoxes()), true, true, hotSpots},
        // Hot spots never read from the old roster are zeros: they are not written.
        {"old roster without hot spots", ticking(hotSpotBoxes()), true, false, QString()},
        {"new roster without hot spots", ticking(hotSpotBoxes()), false, true, QString()},
        {"Overall and hot spots, old without", ticking({2, 41}), true, false,
         QStringLiteral(",OVERALLRTG=77")},
    };
    for (const Case &c : cases) {
        const ImportPlan plan = ImportStatements(onePair(c.newHotSpots, c.oldHotSpots), c.request);
        const std::vector<QString> expected = {
            QStringLiteral(
                "UPDATE players SET ROSTERPOS = 3,TEAM = 12, ISPLAYABLE = 1%1 WHERE PLAYERID=812")
                .arg(c.ratings),
            // Nothing of a player who is not found comes from the ratings.
            notFound(900),
        };
        EXPECT_EQ(plan.statements, expected) << c.name;
    }
}

TEST(ImportStatements, EveryBoxCopiesItsOwnRating)
{
    // Each number is the field's place in the record, so that a box reading another
    // field shows.
    RosterModel model;
    fill(model.NewPlayers(), {{812, "Rossi", "Ugo", 3}});
    fill(model.OldPlayers(), {{812, "Rossi", "Ugo", 34, 35, -39, 10}});
    PlayerRecord &o = model.OldPlayers()[0];
    o.Position = 6;
    o.Position2 = 7;
    o.Weight = 9;
    o.PlayRValue = 11;
    o.FGPBase = 12;
    o.ThreePtBas = 13;
    o.FTPBase = 14;
    o.DNKAbility = 15;
    o.BLKAbility = 16;
    o.STLAbility = 17;
    o.OREAbility = 18;
    o.DREAbility = 19;
    o.BALAbility = 20;
    o.OFFAbility = 21;
    o.DEFAbility = 22;
    o.Speed = 23;
    o.Quick = 24;
    o.Jump = 25;
    o.Dribble = 26;
    o.DStrength = 27;
    o.DHardy = 28;
    o.DShootRang = 29;
    o.Fatigue = 30;
    o.InsideSc = 31;
    o.Primacy = 32;
    o.ScoreArea = 33;
    o.DunkPack = 36;
    o.ThreePTAtt = 37;
    o.ThreePTSty = 38;
    o.Superstar = 40;
    o.Validsstar = 41;
    o.Clutch = 42;
    o.ChemType = 43;
    o.SSTAR_HF = 44;
    o.SSTAR_PM = 45;
    o.SSTAR_PW = 46;
    o.SSTAR_SCO = 47;
    o.SSTAR_SCI = 48;
    o.SSTAR_SH = 49;
    o.SSTAR_STO = 50;
    o.SSTAR_STI = 51;
    o.HOTSPOT_0 = 52;
    o.HOTSPOT_1 = 53;
    o.HOTSPOT_2 = 54;
    o.HOTSPOT_3 = 55;
    o.HOTSPOT_4 = 56;
    o.HOTSPOT_5 = 57;
    o.HOTSPOT_6 = 58;
    o.HOTSPOT_7 = 59;
    o.HOTSPOT_8 = 60;
    o.HOTSPOT_9 = 61;
    o.HOTSPOT_10 = 62;
    o.HOTSPOT_11 = 63;
    o.HOTSPOT_12 = 64;
    o.HOTSPOT_13 = 65;
    model.setNewHasHotspots(true);
    model.setOldHasHotspots(true);
    ImportRequest all = request(3061, true);
    all.ticked.fill(true);
    const ImportPlan plan = ImportStatements(model, all);
    ASSERT_EQ(plan.statements.size(), 1u);
    EXPECT_EQ(plan.statements[0],
              QStringLiteral(
                  "UPDATE players SET ROSTERPOS = 35,TEAM = 34, ISPLAYABLE = 39,POSITION=6,"
                  "POSITION2=7,OVERALLRTG=10,PLAYRVALUE=11,FGPBASE=12,THREEPTBAS=13,FTPBASE=14,"
                  "DNKABILITY=15,STLABILITY=17,BLKABILITY=16,OREABILITY=18,DREABILITY=19,"
                  "BALABILITY=20,OFFABILITY=21,DEFABILITY=22,SPEED=23,QUICK=24,JUMP=25,"
                  "DRIBBLE=26,DSTRENGTH=27,DHARDY=28,DSHOOTRANG=29,FATIGUE=30,INSIDESC=31,"
                  "PRIMACY=32,THREEPTATT=37,THREEPTSTY=38,SUPERSTAR=40,VALIDSSTAR=41,CLUTCH=42,"
                  "SCOREAREA=33,DUNKPACK=36,CHEMTYPE=43,SSTAR_HF=44,SSTAR_PM=45,SSTAR_PW=46,"
                  "SSTAR_SH=49,SSTAR_SCO=47,SSTAR_SCI=48,SSTAR_STO=50,SSTAR_STI=51,"
                  "HOTSPOT_0=52,HOTSPOT_1=53,HOTSPOT_2=54,HOTSPOT_3=55,HOTSPOT_4=56,"
                  "HOTSPOT_5=57,HOTSPOT_6=58,HOTSPOT_7=59,HOTSPOT_8=60,HOTSPOT_9=61,"
                  "HOTSPOT_10=62,HOTSPOT_11=63,HOTSPOT_12=64,HOTSPOT_13=65 WHERE PLAYERID=812"));
}

TEST(ImportStatements, AShiftedOldRosterKeepsItsPlayers)
{
    // The old release lacks 20 players (this season's rookies) and has 20 others at
    // its end (since retired): every player after the first rookie stands at a lower
    // old index than his new one, and is found all the same.
    RosterModel model;
    PlayerArray &news = model.NewPlayers();
    PlayerArray &olds = model.OldPlayers();
    constexpr int League = 300;
    int k = 0;
    for (int i = 0; i < League; ++i) {
        PlayerRecord &n = news[static_cast<std::size_t>(i)];
        n.InUse = true;
        n.PlayerId = static_cast<qint16>(100 + i);
        n.Team = static_cast<qint16>(i % 30);
        if (i % 15 == 7)
            continue;
        PlayerRecord &o = olds[static_cast<std::size_t>(k++)];
        o = n;
        o.Team = static_cast<qint16>((i + 1) % 30);
    }
    for (int r = 0; r < 20; ++r) {
        PlayerRecord &retired = olds[static_cast<std::size_t>(k++)];
        retired.InUse = true;
        retired.PlayerId = static_cast<qint16>(2000 + r);
    }
    const ImportPlan plan = ImportStatements(model, request());
    EXPECT_EQ(plan.notFound, 20);
    ASSERT_EQ(plan.statements.size(), static_cast<std::size_t>(League));
    EXPECT_EQ(plan.statements[7], notFound(107));
    EXPECT_EQ(plan.statements[299], found(0, 0, 0, 399));
}

} // namespace
