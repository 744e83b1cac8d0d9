#include "ui/main/PlayerOneEditing.h"

#include "core/roster/CodeTables.h"
#include "core/roster/TextValues.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/GridRows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

using P = PlayerRecord;

const std::array<qint16 PlayerRecord::*, 51> ResetRows = {
    &P::OverAllRtg, &P::PlayRValue, &P::FGPBase,    &P::ThreePtBas, &P::ThreePTAtt, &P::ThreePTSty,
    &P::Clutch,     &P::FTPBase,    &P::DNKAbility, &P::STLAbility, &P::BLKAbility, &P::OREAbility,
    &P::DREAbility, &P::BALAbility, &P::OFFAbility, &P::DEFAbility, &P::Speed,      &P::Quick,
    &P::Jump,       &P::Dribble,    &P::DStrength,  &P::DHardy,     &P::DShootRang, &P::Fatigue,
    &P::InsideSc,   &P::Primacy,    &P::ChemType,   &P::SSTAR_HF,   &P::SSTAR_PW,   &P::SSTAR_PM,
    &P::SSTAR_SH,   &P::SSTAR_STO,  &P::SSTAR_STI,  &P::SSTAR_SCO,  &P::SSTAR_SCI,  &P::HOTSPOT_0,
    &P::HOTSPOT_1,  &P::HOTSPOT_2,  &P::HOTSPOT_3,  &P::HOTSPOT_4,  &P::HOTSPOT_5,  &P::HOTSPOT_6,
    &P::HOTSPOT_7,  &P::HOTSPOT_8,  &P::HOTSPOT_9,  &P::HOTSPOT_10, &P::HOTSPOT_11, &P::HOTSPOT_12,
    &P::HOTSPOT_13, &P::ScoreArea,  &P::DunkPack,
};

namespace {

// The grid row of each value of the save, in statement order.
const std::array<int, PlayerUpdateOrder.size()> &saveRows()
{
    static const std::array<int, PlayerUpdateOrder.size()> rows = [] {
        std::array<int, PlayerUpdateOrder.size()> r{};
        for (std::size_t i = 0; i < PlayerUpdateOrder.size(); ++i)
            r[i] = ComparisonGrid::rowOf(PlayerUpdateOrder[i]);
        return r;
    }();
    return rows;
}

QString cellValue(const ComparisonGrid &grid, int row, qint16 stored)
{
    switch (GridRows[static_cast<std::size_t>(row)].cell) {
    case GridCell::Position: {
        const int item = grid.comboCell(row, 0)->currentIndex();
        return QString::number(item < 0 ? stored : item);
    }
    case GridCell::Superstar: {
        const QComboBox *list = grid.comboCell(row, 0);
        return list->currentIndex() < 0 ? QString::number(stored) : list->currentText();
    }
    default:
        return grid.textCell(row, 0)->text();
    }
}

QString caption(int row)
{
    return rowCaption(GridRows[static_cast<std::size_t>(row)]);
}

} // namespace

PlayerOneValues readPlayerOneValues(const ComparisonGrid &grid, const PlayerRecord &stored,
                                    bool hasHotspots)
{
    PlayerOneValues result;
    const int count = playerUpdateCount(hasHotspots);
    for (int i = 0; i < count; ++i) {
        const int row = saveRows()[static_cast<std::size_t>(i)];
        const QString text =
            cellValue(grid, row, stored.*PlayerUpdateOrder[static_cast<std::size_t>(i)]);
        const QString value = trimBlanks(text);
        const PlayerValueCheck check = checkPlayerValue(value);
        if (check != PlayerValueCheck::Valid) {
            result.refused = RefusedValue{row, text, check};
            return result;
        }
        result.values.append(value);
    }
    return result;
}

QString refusedValueMessage(const RefusedValue &refused)
{
    const QString row = caption(refused.row);
    switch (refused.cause) {
    case PlayerValueCheck::Empty:
        return QCoreApplication::translate(
                   "PlayerOneEditing", "Il valore di «%1» è vuoto: nessun valore è stato salvato.")
            .arg(row);
    case PlayerValueCheck::OutOfRange:
        return QCoreApplication::translate(
                   "PlayerOneEditing",
                   "Il valore «%1» di «%2» è fuori dall'intervallo da -32768 a 32767: "
                   "nessun valore è stato salvato.")
            .arg(refused.text, row);
    default:
        return QCoreApplication::translate(
                   "PlayerOneEditing",
                   "Il valore «%1» di «%2» non è un numero: nessun valore è stato salvato.")
            .arg(refused.text, row);
    }
}
