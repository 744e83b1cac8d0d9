#include "core/readers/PlayersStatement.h"

#include <QLatin1StringView>

#include <array>

QString playersSelectStatement(bool hasHotspots)
{
    static constexpr std::array<QLatin1StringView, 10> Columns = {{
        QLatin1StringView("SELECT players.BALAbility, "),
        QLatin1StringView("players.BLKAbility,players.DEFAbility,players.DHardy,"
                          "players.DNKAbility,players.STLAbility, "),
        QLatin1StringView("players.DREAbility,players.Dribble,players.DShootRang,"
                          "players.DStrength,players.DunkPack, "),
        QLatin1StringView("players.Fatigue,players.FGPBase,players.FName,players.FTPBase,"
                          "players.InsideSc, "),
        QLatin1StringView("players.Jump,players.Name,players.Number,players.OFFAbility,"
                          "players.OREAbility, "),
        QLatin1StringView("players.OverAllRtg,players.PlayerId,players.PlayRValue,"
                          "players.Position,players.Position2, "),
        QLatin1StringView("players.Primacy,players.Quick,players.RosterPos,players.ScoreArea,"
                          "players.Speed, "),
        QLatin1StringView("players.Team,players.ThreePtBas,players.ThreePTAtt,"
                          "players.ThreePTSty,players.Clutch,players.IsPlayable,"
                          "players.Superstar,players.Validsstar, "),
        QLatin1StringView("players.CHEMTYPE,players.SSTAR_HF,players.SSTAR_PM,"
                          "players.SSTAR_PW,players.SSTAR_SH, "),
        QLatin1StringView("players.SSTAR_STO,players.SSTAR_STI,players.SSTAR_SCO,"
                          "players.SSTAR_SCI"),
    }};
    static constexpr std::array<QLatin1StringView, 3> HotSpots = {{
        QLatin1StringView(", players.HOTSPOT_0,players.HOTSPOT_1,players.HOTSPOT_2,"
                          "players.HOTSPOT_3, "),
        QLatin1StringView("players.HOTSPOT_4,players.HOTSPOT_5,players.HOTSPOT_6,"
                          "players.HOTSPOT_7, "),
        QLatin1StringView("players.HOTSPOT_8,players.HOTSPOT_9,players.HOTSPOT_10,"
                          "players.HOTSPOT_11,players.HOTSPOT_12,players.HOTSPOT_13"),
    }};
    QString statement;
    for (QLatin1StringView piece : Columns)
        statement += piece;
    if (hasHotspots) {
        for (QLatin1StringView piece : HotSpots)
            statement += piece;
    }
    statement += QLatin1StringView(" FROM players");
    return statement;
}
