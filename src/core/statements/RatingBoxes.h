#pragma once

#include "core/roster/PlayerColumns.h"
#include "core/settings/SettingsKeys.h"

#include <QString>
#include <QStringView>

#include <array>
#include <string_view>

// The ratings that the import from the old roster can copy, one check box each: the
// team editor builds its boxes from this table and the import writes from it.
struct RatingBox
{
    const char *caption;        // UTF-8, as the box shows it
    const PlayerColumn *column; // players.dbf column and PlayerRecord member copied
};

namespace RatingBoxDetail {
consteval const PlayerColumn *column(std::string_view name)
{
    for (const PlayerColumn &c : PlayerColumns) {
        if (std::string_view(c.column.data(), static_cast<std::size_t>(c.column.size())) == name)
            return &c;
    }
    throw "not a column of PlayerColumns";
}
} // namespace RatingBoxDetail

// In box order. "Alchimia" copies CHEMTYPE, the chemistry column that the program
// reads and that the main window saves for the same rating.
inline constexpr std::array<RatingBox, Settings::RatingImportBoxes> RatingBoxes = {{
    {"Posizione", RatingBoxDetail::column("Position")},
    {"2 Posizione", RatingBoxDetail::column("Position2")},
    {"Overall", RatingBoxDetail::column("OverAllRtg")},
    {"Player Value", RatingBoxDetail::column("PlayRValue")},
    {"Tiro da 2", RatingBoxDetail::column("FGPBase")},
    {"Tiro da 3", RatingBoxDetail::column("ThreePtBas")},
    {"Tiro Libero", RatingBoxDetail::column("FTPBase")},
    {"Schiacciata", RatingBoxDetail::column("DNKAbility")},
    {"Rubare Palla", RatingBoxDetail::column("STLAbility")},
    {"Stoppata", RatingBoxDetail::column("BLKAbility")},
    {"Rimbalzo offens.", RatingBoxDetail::column("OREAbility")},
    {"Rimbazlo Difen.", RatingBoxDetail::column("DREAbility")},
    {"Passaggio", RatingBoxDetail::column("BALAbility")},
    {"Capacità Offen.", RatingBoxDetail::column("OFFAbility")},
    {"Capacità difens.", RatingBoxDetail::column("DEFAbility")},
    {"Velocità", RatingBoxDetail::column("Speed")},
    {"Rapidità", RatingBoxDetail::column("Quick")},
    {"Salto", RatingBoxDetail::column("Jump")},
    {"Dribbling", RatingBoxDetail::column("Dribble")},
    {"Forza", RatingBoxDetail::column("DStrength")},
    {"Robustezza", RatingBoxDetail::column("DHardy")},
    {"Distanza Tiro", RatingBoxDetail::column("DShootRang")},
    {"Fatica", RatingBoxDetail::column("Fatigue")},
    {"Inside Score", RatingBoxDetail::column("InsideSc")},
    {"Funz. Primaria", RatingBoxDetail::column("Primacy")},
    {"ThreePTAtt", RatingBoxDetail::column("ThreePTAtt")},
    {"ThreePTSty", RatingBoxDetail::column("ThreePTSty")},
    {"Superstar", RatingBoxDetail::column("Superstar")},
    {"Valid Superstar", RatingBoxDetail::column("Validsstar")},
    {"Clutch", RatingBoxDetail::column("Clutch")},
    {"ScoreArea", RatingBoxDetail::column("ScoreArea")},
    {"DunkPack", RatingBoxDetail::column("DunkPack")},
    {"Alchimia", RatingBoxDetail::column("CHEMTYPE")},
    {"High Flyer", RatingBoxDetail::column("SSTAR_HF")},
    {"Play Maker", RatingBoxDetail::column("SSTAR_PM")},
    {"Power", RatingBoxDetail::column("SSTAR_PW")},
    {"Shooter", RatingBoxDetail::column("SSTAR_SH")},
    {"Scorer Outside", RatingBoxDetail::column("SSTAR_SCO")},
    {"Scorer Inside", RatingBoxDetail::column("SSTAR_SCI")},
    {"Stopper Outside", RatingBoxDetail::column("SSTAR_STO")},
    {"Stopper Inside", RatingBoxDetail::column("SSTAR_STI")},
    {"HOT SPOT 0", RatingBoxDetail::column("HOTSPOT_0")},
    {"HOT SPOT 1", RatingBoxDetail::column("HOTSPOT_1")},
    {"HOT SPOT 2", RatingBoxDetail::column("HOTSPOT_2")},
    {"HOT SPOT 3", RatingBoxDetail::column("HOTSPOT_3")},
    {"HOT SPOT 4", RatingBoxDetail::column("HOTSPOT_4")},
    {"HOT SPOT 5", RatingBoxDetail::column("HOTSPOT_5")},
    {"HOT SPOT 6", RatingBoxDetail::column("HOTSPOT_6")},
    {"HOT SPOT 7", RatingBoxDetail::column("HOTSPOT_7")},
    {"HOT SPOT 8", RatingBoxDetail::column("HOTSPOT_8")},
    {"HOT SPOT 9", RatingBoxDetail::column("HOTSPOT_9")},
    {"HOT SPOT 10", RatingBoxDetail::column("HOTSPOT_10")},
    {"HOT SPOT 11", RatingBoxDetail::column("HOTSPOT_11")},
    {"HOT SPOT 12", RatingBoxDetail::column("HOTSPOT_12")},
    {"HOT SPOT 13", RatingBoxDetail::column("HOTSPOT_13")},
}};

// The hot-spot boxes close the table; the import copies them only when both rosters
// have those columns.
inline constexpr int FirstHotSpotBox = 41;

constexpr bool hotSpotBoxesCloseTheTable()
{
    for (int j = 0; j < static_cast<int>(RatingBoxes.size()); ++j) {
        if (RatingBoxes[static_cast<std::size_t>(j)].column->isHotSpot() != (j >= FirstHotSpotBox))
            return false;
    }
    return true;
}
static_assert(hotSpotBoxesCloseTheTable());

// The box's assignment name in an UPDATE: the column in capitals and "=", "OVERALLRTG=".
QString ratingSqlName(const RatingBox &box);

// The value of each box: 0 clear, 1 ticked, 2 grey. Any value but 0 counts as ticked.
using RatingBoxValues = std::array<int, Settings::RatingImportBoxes>;

// The boxes as the SetRating text stores them: one piece per box, split at the
// commas. A missing piece ticks its box, as does a piece that is not a whole number
// (an empty piece between two commas, say); 0 clears it, 2 greys it and any other
// whole number ticks it. Pieces after the last box are ignored.
RatingBoxValues parseSetRating(QStringView text);

// "1" for each box that counts as ticked and "0" for the others, joined by commas:
// always one entry per box.
QString formatSetRating(const RatingBoxValues &values);
