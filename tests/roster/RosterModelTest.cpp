#include "roster/RosterModel.h"
#include "roster/PlayerColumns.h"
#include "roster/PlayersStatement.h"
#include "roster/WholeNumber.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

// The column names a players statement selects, without the "players." prefix.
std::set<QString> selectedColumns(const QString &statement)
{
    const QString select = QStringLiteral("SELECT ");
    const QString from = QStringLiteral(" FROM players");
    EXPECT_TRUE(statement.startsWith(select) && statement.endsWith(from));
    const QString list =
        statement.mid(select.size(), statement.size() - select.size() - from.size());
    std::set<QString> columns;
    for (const QString &item : list.split(QLatin1Char(','))) {
        QString column = item.trimmed();
        EXPECT_TRUE(column.startsWith(QStringLiteral("players."))) << column.toStdString();
        columns.insert(column.mid(8));
    }
    return columns;
}

} // namespace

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

TEST(PlayersStatement, ExactText)
{
    EXPECT_EQ(playersSelectStatement(false),
              QStringLiteral(
                  "SELECT players.BALAbility, players.BLKAbility,players.DEFAbility,players.DHardy,"
                  "players.DNKAbility,players.STLAbility, players.DREAbility,players.Dribble,"
                  "players.DShootRang,players.DStrength,players.DunkPack, players.Fatigue,"
                  "players.FGPBase,players.FName,players.FTPBase,players.InsideSc, players.Jump,"
                  "players.Name,players.Number,players.OFFAbility,players.OREAbility, "
                  "players.OverAllRtg,players.PlayerId,players.PlayRValue,players.Position,"
                  "players.Position2, players.Primacy,players.Quick,players.RosterPos,"
                  "players.ScoreArea,players.Speed, players.Team,players.ThreePtBas,"
                  "players.ThreePTAtt,players.ThreePTSty,players.Clutch,players.IsPlayable,"
                  "players.Superstar,players.Validsstar, players.CHEMTYPE,players.SSTAR_HF,"
                  "players.SSTAR_PM,players.SSTAR_PW,players.SSTAR_SH, players.SSTAR_STO,"
                  "players.SSTAR_STI,players.SSTAR_SCO,players.SSTAR_SCI FROM players"));
    EXPECT_EQ(playersSelectStatement(true),
              QStringLiteral(
                  "SELECT players.BALAbility, players.BLKAbility,players.DEFAbility,players.DHardy,"
                  "players.DNKAbility,players.STLAbility, players.DREAbility,players.Dribble,"
                  "players.DShootRang,players.DStrength,players.DunkPack, players.Fatigue,"
                  "players.FGPBase,players.FName,players.FTPBase,players.InsideSc, players.Jump,"
                  "players.Name,players.Number,players.OFFAbility,players.OREAbility, "
                  "players.OverAllRtg,players.PlayerId,players.PlayRValue,players.Position,"
                  "players.Position2, players.Primacy,players.Quick,players.RosterPos,"
                  "players.ScoreArea,players.Speed, players.Team,players.ThreePtBas,"
                  "players.ThreePTAtt,players.ThreePTSty,players.Clutch,players.IsPlayable,"
                  "players.Superstar,players.Validsstar, players.CHEMTYPE,players.SSTAR_HF,"
                  "players.SSTAR_PM,players.SSTAR_PW,players.SSTAR_SH, players.SSTAR_STO,"
                  "players.SSTAR_STI,players.SSTAR_SCO,players.SSTAR_SCI, players.HOTSPOT_0,"
                  "players.HOTSPOT_1,players.HOTSPOT_2,players.HOTSPOT_3, players.HOTSPOT_4,"
                  "players.HOTSPOT_5,players.HOTSPOT_6,players.HOTSPOT_7, players.HOTSPOT_8,"
                  "players.HOTSPOT_9,players.HOTSPOT_10,players.HOTSPOT_11,players.HOTSPOT_12,"
                  "players.HOTSPOT_13 FROM players"));
}

// The loader reads what the catalogue lists out of what the statement selects: the
// two must name the same columns, or a load fails on a column never selected.
TEST(PlayerColumns, CatalogueMatchesThePlayersStatement)
{
    std::set<QString> plain{QStringLiteral("Name"), QStringLiteral("FName")};
    std::set<QString> hotSpots;
    const PlayerRecord sample;
    std::set<const qint16 *> members;
    std::set<QString> nullReadsZero;
    for (const PlayerColumn &c : PlayerColumns) {
        (c.isHotSpot() ? hotSpots : plain).insert(QString(c.column));
        members.insert(&(sample.*c.member));
        if (c.kind == PlayerColumn::NullReadsZero)
            nullReadsZero.insert(QString(c.column));
        EXPECT_EQ(findPlayerColumn(QString(c.column).toUpper()), &c);
    }
    EXPECT_EQ(plain.size(), 48u);
    EXPECT_EQ(hotSpots.size(), static_cast<std::size_t>(HotSpotCount));
    EXPECT_EQ(members.size(), PlayerColumns.size()); // no field read twice
    EXPECT_EQ(nullReadsZero,
              (std::set<QString>{QStringLiteral("Number"), QStringLiteral("RosterPos")}));
    EXPECT_EQ(findPlayerColumn(u"Height"), nullptr);

    EXPECT_EQ(selectedColumns(playersSelectStatement(false)), plain);
    std::set<QString> all = plain;
    all.insert(hotSpots.begin(), hotSpots.end());
    EXPECT_EQ(selectedColumns(playersSelectStatement(true)), all);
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
