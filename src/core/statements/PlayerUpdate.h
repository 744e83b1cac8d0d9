#pragma once

#include "core/roster/PlayerRecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// "Salva P1": the one UPDATE that writes player 1's values back to players.dbf.

// The assigned columns in statement order: 42 always, then the 14 hot spots when the
// table has them. Each assignment is the column's name in the rating catalogue
// (PlayerColumns) in capitals, followed by "=".
inline constexpr int PlayerUpdateBaseCount = 42;
inline constexpr std::array<qint16 PlayerRecord::*, 56> PlayerUpdateOrder = {{
    &PlayerRecord::Position,   &PlayerRecord::Position2,  &PlayerRecord::Number,
    &PlayerRecord::OverAllRtg, &PlayerRecord::PlayRValue, &PlayerRecord::FGPBase,
    &PlayerRecord::ThreePtBas, &PlayerRecord::FTPBase,    &PlayerRecord::DNKAbility,
    &PlayerRecord::STLAbility, &PlayerRecord::BLKAbility, &PlayerRecord::OREAbility,
    &PlayerRecord::DREAbility, &PlayerRecord::BALAbility, &PlayerRecord::OFFAbility,
    &PlayerRecord::DEFAbility, &PlayerRecord::Speed,      &PlayerRecord::Quick,
    &PlayerRecord::Jump,       &PlayerRecord::Dribble,    &PlayerRecord::DStrength,
    &PlayerRecord::DHardy,     &PlayerRecord::DShootRang, &PlayerRecord::Fatigue,
    &PlayerRecord::InsideSc,   &PlayerRecord::Primacy,    &PlayerRecord::ThreePTAtt,
    &PlayerRecord::ThreePTSty, &PlayerRecord::Clutch,     &PlayerRecord::Superstar,
    &PlayerRecord::Validsstar, &PlayerRecord::ScoreArea,  &PlayerRecord::DunkPack,
    &PlayerRecord::ChemType,   &PlayerRecord::SSTAR_HF,   &PlayerRecord::SSTAR_PW,
    &PlayerRecord::SSTAR_PM,   &PlayerRecord::SSTAR_SH,   &PlayerRecord::SSTAR_SCO,
    &PlayerRecord::SSTAR_SCI,  &PlayerRecord::SSTAR_STO,  &PlayerRecord::SSTAR_STI,
    &PlayerRecord::HOTSPOT_0,  &PlayerRecord::HOTSPOT_1,  &PlayerRecord::HOTSPOT_2,
    &PlayerRecord::HOTSPOT_3,  &PlayerRecord::HOTSPOT_4,  &PlayerRecord::HOTSPOT_5,
    &PlayerRecord::HOTSPOT_6,  &PlayerRecord::HOTSPOT_7,  &PlayerRecord::HOTSPOT_8,
    &PlayerRecord::HOTSPOT_9,  &PlayerRecord::HOTSPOT_10, &PlayerRecord::HOTSPOT_11,
    &PlayerRecord::HOTSPOT_12, &PlayerRecord::HOTSPOT_13,
}};

// How many of PlayerUpdateOrder a save writes.
constexpr int playerUpdateCount(bool hasHotspots)
{
    return hasHotspots ? static_cast<int>(PlayerUpdateOrder.size()) : PlayerUpdateBaseCount;
}

enum class PlayerValueCheck {
    Valid,
    Empty,
    NotANumber, // not an optional minus, digits, and optionally "." and digits
    OutOfRange, // a number, but not one of the game's 16-bit values once rounded
};

// Judges one value text, already trimmed. Beyond the decimal form, the value must
// round (halves to even, as the loader does) into -32768..32767: a larger number
// would be written, and the next load would refuse the whole roster.
PlayerValueCheck checkPlayerValue(QStringView value);

// "UPDATE players SET POSITION=<v1>,POSITION2=<v2>,... WHERE PLAYERID=<id>": values
// are the texts in PlayerUpdateOrder order, exactly playerUpdateCount(NewHasHotspots)
// of them, written as given (check them first). A wrong count throws
// std::invalid_argument.
QString BuildPlayerUpdate(const QStringList &values, bool NewHasHotspots, qint16 playerId);
