#include "ui/main/PlayerOneEditing.h"

#include "core/roster/CodeTables.h"
#include "core/roster/SuperstarFlags.h"
#include "core/roster/TextValues.h"
#include "core/write/RosterWrite.h"
#include "ui/common/Controls.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/Twips.h"
#include "ui/common/WaitCursor.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/FrmRating.h"
#include "ui/main/GridRows.h"
#include "ui/superstar/fSuperstar.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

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
    return QString::fromUtf8(GridRows[static_cast<std::size_t>(row)].caption);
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
        return QString::fromUtf8("Il valore di «%1» è vuoto: nessun valore è stato salvato.")
            .arg(row);
    case PlayerValueCheck::OutOfRange:
        return QString::fromUtf8(
                   "Il valore «%1» di «%2» è fuori dall'intervallo da -32768 a 32767: "
                   "nessun valore è stato salvato.")
            .arg(refused.text, row);
    default:
        return QString::fromUtf8(
                   "Il valore «%1» di «%2» non è un numero: nessun valore è stato salvato.")
            .arg(refused.text, row);
    }
}

bool FrmRating::savePlayerOne()
{
    const int item = m_cbPlayer[0]->currentIndex();
    if (item < 0 || item >= static_cast<int>(m_slotPlayers[0].entries.size()))
        return false;
    // A copy: the reload below replaces the slot's entries.
    const TeamPlayerEntry entry = m_slotPlayers[0].entries[static_cast<std::size_t>(item)];
    const PlayerRecord &stored = m_model.NewPlayers()[static_cast<std::size_t>(entry.recordIndex)];
    const bool hasHotspots = m_model.NewHasHotspots();

    const PlayerOneValues read = readPlayerOneValues(*m_grid, stored, hasHotspots);
    if (read.refused) {
        showMessage(this, refusedValueMessage(*read.refused));
        if (QLineEdit *cell = m_grid->textCell(read.refused->row, 0)) {
            cell->setFocus(Qt::OtherFocusReason);
            cell->selectAll();
        }
        return false;
    }

    const QString statement = BuildPlayerUpdate(read.values, hasHotspots, entry.PlayerId);
    const QString names = entry.Name + QLatin1Char(' ') + entry.FName;
    const QString folder = m_model.newRosterDir();
    WriteResult written;
    {
        WaitCursor wait;
        written = writeToRoster(newRosterWrite({statement}, QStringLiteral("Salva P1: ") + names));
    }
    if (!written.ok()) {
        // One statement: whatever failed, nothing was written.
        showMessage(this,
                    written.error + QStringLiteral("\n\n") +
                        QString::fromUtf8("I valori di %1 non sono stati salvati: le modifiche "
                                          "restano sullo schermo.")
                            .arg(names));
        return false;
    }
    if (written.rowsChanged.front() == 0) {
        // The table no longer holds the player that was loaded: saying "completato"
        // would report a write that did not happen.
        showMessage(this, QString::fromUtf8("Nella tabella players non c'è più il giocatore %1 "
                                            "(PlayerId %2): nessun valore è stato salvato.")
                              .arg(names)
                              .arg(entry.PlayerId));
        return false;
    }

    showMessage(this, QStringLiteral("Aggiornamento valori ") + names +
                          QStringLiteral(" completato") +
                          writtenFolderNote(folder, shownNewFolder()) + writeNotices(written));
    reloadAfterWrite(Selections::Keep);
    return true;
}

void FrmRating::resetPlayerOne()
{
    for (qint16 PlayerRecord::*field : ResetRows)
        m_grid->textCell(ComparisonGrid::rowOf(field), 0)->setText(QStringLiteral("0"));
    for (qint16 PlayerRecord::*list : {&P::Superstar, &P::Validsstar}) {
        QComboBox *combo = m_grid->comboCell(ComparisonGrid::rowOf(list), 0);
        combo->setCurrentIndex(combo->findText(QStringLiteral("0"), Qt::MatchExactly));
    }
}

void FrmRating::buildSuperstarButtons()
{
    // Shown beside the "Superstar" and "Valid Superstar" rows, so that the superstar
    // window can be reached.
    struct Opener
    {
        const char *name;
        const char *caption;
        int top;
        QLatin1StringView mode;
    };
    const Opener openers[] = {{"pSuperStar", "Superstar", 10260, SuperstarModeMin},
                              {"Command2", "Max Validsuperstar", 10575, SuperstarModeMax}};
    for (const Opener &o : openers) {
        QPushButton *b =
            controls::button(m_grid->rowArea(), o.name, o.caption,
                             ComparisonGrid::inRowArea(twipsRect(12180, o.top, 1485, 330)));
        const QString mode(o.mode);
        connect(b, &QPushButton::clicked, this, [this, mode] { openSuperstarEditor(mode); });
    }
}

void FrmRating::openSuperstarEditor(const QString &mode)
{
    QComboBox *superstar = m_grid->comboCell(ComparisonGrid::rowOf(&P::Superstar), 0);
    QComboBox *valid = m_grid->comboCell(ComparisonGrid::rowOf(&P::Validsstar), 0);
    if ((editsSuperstar(mode) ? superstar : valid)->currentText().isEmpty())
        return;
    SuperstarEditMode = mode;
    fSuperstar window(SuperstarEditMode, superstar->currentText(), valid->currentText(), this);
    if (window.exec() != QDialog::Accepted)
        return;
    QComboBox *edited = editsSuperstar(SuperstarEditMode) ? superstar : valid;
    edited->setCurrentIndex(edited->findText(window.newValue(), Qt::MatchExactly));
}
