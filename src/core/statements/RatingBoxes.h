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
    const char *caption;        // UTF-8, the source text of what the box shows
    const PlayerColumn *column; // players.dbf column and PlayerRecord member copied
};

// What the box shows: its caption in the user's language.
QString ratingBoxCaption(const RatingBox &box);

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
    {QT_TRANSLATE_NOOP("RatingBoxes", "Posizione"), RatingBoxDetail::column("Position")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "2 Posizione"), RatingBoxDetail::column("Position2")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Overall"), RatingBoxDetail::column("OverAllRtg")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Player Value"), RatingBoxDetail::column("PlayRValue")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Tiro da 2"), RatingBoxDetail::column("FGPBase")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Tiro da 3"), RatingBoxDetail::column("ThreePtBas")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Tiro Libero"), RatingBoxDetail::column("FTPBase")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Schiacciata"), RatingBoxDetail::column("DNKAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Rubare Palla"), RatingBoxDetail::column("STLAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Stoppata"), RatingBoxDetail::column("BLKAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Rimbalzo offens."), RatingBoxDetail::column("OREAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Rimbazlo Difen."), RatingBoxDetail::column("DREAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Passaggio"), RatingBoxDetail::column("BALAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Capacità Offen."), RatingBoxDetail::column("OFFAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Capacità difens."), RatingBoxDetail::column("DEFAbility")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Velocità"), RatingBoxDetail::column("Speed")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Rapidità"), RatingBoxDetail::column("Quick")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Salto"), RatingBoxDetail::column("Jump")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Dribbling"), RatingBoxDetail::column("Dribble")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Forza"), RatingBoxDetail::column("DStrength")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Robustezza"), RatingBoxDetail::column("DHardy")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Distanza Tiro"), RatingBoxDetail::column("DShootRang")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Fatica"), RatingBoxDetail::column("Fatigue")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Inside Score"), RatingBoxDetail::column("InsideSc")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Funz. Primaria"), RatingBoxDetail::column("Primacy")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "ThreePTAtt"), RatingBoxDetail::column("ThreePTAtt")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "ThreePTSty"), RatingBoxDetail::column("ThreePTSty")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Superstar"), RatingBoxDetail::column("Superstar")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Valid Superstar"), RatingBoxDetail::column("Validsstar")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Clutch"), RatingBoxDetail::column("Clutch")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "ScoreArea"), RatingBoxDetail::column("ScoreArea")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "DunkPack"), RatingBoxDetail::column("DunkPack")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Alchimia"), RatingBoxDetail::column("CHEMTYPE")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "High Flyer"), RatingBoxDetail::column("SSTAR_HF")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Play Maker"), RatingBoxDetail::column("SSTAR_PM")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Power"), RatingBoxDetail::column("SSTAR_PW")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Shooter"), RatingBoxDetail::column("SSTAR_SH")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Scorer Outside"), RatingBoxDetail::column("SSTAR_SCO")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Scorer Inside"), RatingBoxDetail::column("SSTAR_SCI")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Stopper Outside"), RatingBoxDetail::column("SSTAR_STO")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "Stopper Inside"), RatingBoxDetail::column("SSTAR_STI")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 0"), RatingBoxDetail::column("HOTSPOT_0")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 1"), RatingBoxDetail::column("HOTSPOT_1")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 2"), RatingBoxDetail::column("HOTSPOT_2")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 3"), RatingBoxDetail::column("HOTSPOT_3")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 4"), RatingBoxDetail::column("HOTSPOT_4")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 5"), RatingBoxDetail::column("HOTSPOT_5")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 6"), RatingBoxDetail::column("HOTSPOT_6")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 7"), RatingBoxDetail::column("HOTSPOT_7")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 8"), RatingBoxDetail::column("HOTSPOT_8")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 9"), RatingBoxDetail::column("HOTSPOT_9")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 10"), RatingBoxDetail::column("HOTSPOT_10")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 11"), RatingBoxDetail::column("HOTSPOT_11")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 12"), RatingBoxDetail::column("HOTSPOT_12")},
    {QT_TRANSLATE_NOOP("RatingBoxes", "HOT SPOT 13"), RatingBoxDetail::column("HOTSPOT_13")},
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
