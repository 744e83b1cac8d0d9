#include "core/readers/PlayersStatement.h"
#include "core/roster/PlayerColumns.h"

#include <QStringList>

#include <gtest/gtest.h>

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
