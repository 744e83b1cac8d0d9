#pragma once

#include "core/roster/PlayerRecord.h"

#include <QLatin1StringView>
#include <QStringView>

#include <array>

// The 16-bit columns of players.dbf that a PlayerRecord holds, in record order: the
// loader reads them through this table, and every window that shows, saves, imports,
// updates or lists a player's numbers walks it too, so that a column is named once.
struct PlayerColumn
{
    enum Kind {
        Plain,
        NullReadsZero, // Number and RosterPos: a Null in the table reads as 0
        HotSpot,       // read only when the table has the 14 hot-spot columns
    };

    QLatin1StringView column; // as in players.dbf (the record calls CHEMTYPE ChemType)
    qint16 PlayerRecord::*member;
    Kind kind;

    constexpr bool isHotSpot() const { return kind == HotSpot; }
};

inline constexpr int HotSpotCount = 14;

inline constexpr std::array<PlayerColumn, 60> PlayerColumns = {{
    {QLatin1StringView("PlayerId"), &PlayerRecord::PlayerId, PlayerColumn::Plain},
    {QLatin1StringView("Number"), &PlayerRecord::Number, PlayerColumn::NullReadsZero},
    {QLatin1StringView("Position"), &PlayerRecord::Position, PlayerColumn::Plain},
    {QLatin1StringView("Position2"), &PlayerRecord::Position2, PlayerColumn::Plain},
    {QLatin1StringView("OverAllRtg"), &PlayerRecord::OverAllRtg, PlayerColumn::Plain},
    {QLatin1StringView("PlayRValue"), &PlayerRecord::PlayRValue, PlayerColumn::Plain},
    {QLatin1StringView("FGPBase"), &PlayerRecord::FGPBase, PlayerColumn::Plain},
    {QLatin1StringView("ThreePtBas"), &PlayerRecord::ThreePtBas, PlayerColumn::Plain},
    {QLatin1StringView("FTPBase"), &PlayerRecord::FTPBase, PlayerColumn::Plain},
    {QLatin1StringView("DNKAbility"), &PlayerRecord::DNKAbility, PlayerColumn::Plain},
    {QLatin1StringView("BLKAbility"), &PlayerRecord::BLKAbility, PlayerColumn::Plain},
    {QLatin1StringView("STLAbility"), &PlayerRecord::STLAbility, PlayerColumn::Plain},
    {QLatin1StringView("OREAbility"), &PlayerRecord::OREAbility, PlayerColumn::Plain},
    {QLatin1StringView("DREAbility"), &PlayerRecord::DREAbility, PlayerColumn::Plain},
    {QLatin1StringView("BALAbility"), &PlayerRecord::BALAbility, PlayerColumn::Plain},
    {QLatin1StringView("OFFAbility"), &PlayerRecord::OFFAbility, PlayerColumn::Plain},
    {QLatin1StringView("DEFAbility"), &PlayerRecord::DEFAbility, PlayerColumn::Plain},
    {QLatin1StringView("Speed"), &PlayerRecord::Speed, PlayerColumn::Plain},
    {QLatin1StringView("Quick"), &PlayerRecord::Quick, PlayerColumn::Plain},
    {QLatin1StringView("Jump"), &PlayerRecord::Jump, PlayerColumn::Plain},
    {QLatin1StringView("Dribble"), &PlayerRecord::Dribble, PlayerColumn::Plain},
    {QLatin1StringView("DStrength"), &PlayerRecord::DStrength, PlayerColumn::Plain},
    {QLatin1StringView("DHardy"), &PlayerRecord::DHardy, PlayerColumn::Plain},
    {QLatin1StringView("DShootRang"), &PlayerRecord::DShootRang, PlayerColumn::Plain},
    {QLatin1StringView("Fatigue"), &PlayerRecord::Fatigue, PlayerColumn::Plain},
    {QLatin1StringView("InsideSc"), &PlayerRecord::InsideSc, PlayerColumn::Plain},
    {QLatin1StringView("Primacy"), &PlayerRecord::Primacy, PlayerColumn::Plain},
    {QLatin1StringView("ScoreArea"), &PlayerRecord::ScoreArea, PlayerColumn::Plain},
    {QLatin1StringView("Team"), &PlayerRecord::Team, PlayerColumn::Plain},
    {QLatin1StringView("RosterPos"), &PlayerRecord::RosterPos, PlayerColumn::NullReadsZero},
    {QLatin1StringView("DunkPack"), &PlayerRecord::DunkPack, PlayerColumn::Plain},
    {QLatin1StringView("ThreePTAtt"), &PlayerRecord::ThreePTAtt, PlayerColumn::Plain},
    {QLatin1StringView("ThreePTSty"), &PlayerRecord::ThreePTSty, PlayerColumn::Plain},
    {QLatin1StringView("IsPlayable"), &PlayerRecord::IsPlayable, PlayerColumn::Plain},
    {QLatin1StringView("Superstar"), &PlayerRecord::Superstar, PlayerColumn::Plain},
    {QLatin1StringView("Validsstar"), &PlayerRecord::Validsstar, PlayerColumn::Plain},
    {QLatin1StringView("Clutch"), &PlayerRecord::Clutch, PlayerColumn::Plain},
    {QLatin1StringView("CHEMTYPE"), &PlayerRecord::ChemType, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_HF"), &PlayerRecord::SSTAR_HF, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_PM"), &PlayerRecord::SSTAR_PM, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_PW"), &PlayerRecord::SSTAR_PW, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_SCO"), &PlayerRecord::SSTAR_SCO, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_SCI"), &PlayerRecord::SSTAR_SCI, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_SH"), &PlayerRecord::SSTAR_SH, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_STO"), &PlayerRecord::SSTAR_STO, PlayerColumn::Plain},
    {QLatin1StringView("SSTAR_STI"), &PlayerRecord::SSTAR_STI, PlayerColumn::Plain},
    {QLatin1StringView("HOTSPOT_0"), &PlayerRecord::HOTSPOT_0, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_1"), &PlayerRecord::HOTSPOT_1, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_2"), &PlayerRecord::HOTSPOT_2, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_3"), &PlayerRecord::HOTSPOT_3, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_4"), &PlayerRecord::HOTSPOT_4, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_5"), &PlayerRecord::HOTSPOT_5, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_6"), &PlayerRecord::HOTSPOT_6, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_7"), &PlayerRecord::HOTSPOT_7, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_8"), &PlayerRecord::HOTSPOT_8, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_9"), &PlayerRecord::HOTSPOT_9, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_10"), &PlayerRecord::HOTSPOT_10, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_11"), &PlayerRecord::HOTSPOT_11, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_12"), &PlayerRecord::HOTSPOT_12, PlayerColumn::HotSpot},
    {QLatin1StringView("HOTSPOT_13"), &PlayerRecord::HOTSPOT_13, PlayerColumn::HotSpot},
}};

// The entry whose column is name (without regard to letter case), or nullptr.
const PlayerColumn *findPlayerColumn(QStringView name);

// The index in PlayerColumns of the entry for member, -1 when there is none. Usable in
// static_assert: an index, unlike a pointer into the table, compares in a constant
// expression under every compiler option (GCC's sanitizers included).
constexpr int playerColumnIndex(qint16 PlayerRecord::*member)
{
    for (std::size_t i = 0; i < PlayerColumns.size(); ++i) {
        if (PlayerColumns[i].member == member)
            return static_cast<int>(i);
    }
    return -1;
}
