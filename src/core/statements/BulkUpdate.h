#pragma once

#include "core/roster/PlayerRecord.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// The bulk change of one rating column of players.dbf ("Modifiche Globali"): the
// window's fixed lists and the one UPDATE statement built from its choices. The
// database engine evaluates the statement row by row; nothing here reads a player.

// A label of the rating list and the record member whose players.dbf column it
// changes; the column name itself comes from the rating catalogue (PlayerColumns),
// so that "Alchimia" changes CHEMTYPE, the column every other window reads and saves.
struct BulkRatingLabel
{
    const char *label; // UTF-8, the source text; shown translated (bulkRatingLabel)
    qint16 PlayerRecord::*member;
};

// In list order: down the left half of the label table, then down the right half.
inline constexpr std::array<BulkRatingLabel, 37> BulkRatingLabels = {{
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Overall"), &PlayerRecord::OverAllRtg},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Player Value"), &PlayerRecord::PlayRValue},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Tiro da 2"), &PlayerRecord::FGPBase},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Tiro da 3"), &PlayerRecord::ThreePtBas},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Tiro Libero"), &PlayerRecord::FTPBase},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Schiacciata"), &PlayerRecord::DNKAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Stoppata"), &PlayerRecord::BLKAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Rimbalzo Offensivo"), &PlayerRecord::OREAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Rimbalzo Difensivo"), &PlayerRecord::DREAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Passaggio"), &PlayerRecord::BALAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Capacità Offensiva"), &PlayerRecord::OFFAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Capacità Difensiva"), &PlayerRecord::DEFAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Rubare Palla"), &PlayerRecord::STLAbility},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Velocità"), &PlayerRecord::Speed},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Rapidità"), &PlayerRecord::Quick},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Salto"), &PlayerRecord::Jump},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Dribbling"), &PlayerRecord::Dribble},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Forza"), &PlayerRecord::DStrength},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Robustezza"), &PlayerRecord::DHardy},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Distanza Tiro"), &PlayerRecord::DShootRang},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Funzione Primaria"), &PlayerRecord::Primacy},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Fatica"), &PlayerRecord::Fatigue},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Inside Score"), &PlayerRecord::InsideSc},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "ThreePTAtt"), &PlayerRecord::ThreePTAtt},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "ThreePTSty"), &PlayerRecord::ThreePTSty},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Clutch"), &PlayerRecord::Clutch},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "ScoreArea"), &PlayerRecord::ScoreArea},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "DunkPack"), &PlayerRecord::DunkPack},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Alchimia"), &PlayerRecord::ChemType},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "High Flyer"), &PlayerRecord::SSTAR_HF},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Play Maker"), &PlayerRecord::SSTAR_PM},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Power"), &PlayerRecord::SSTAR_PW},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Shooter"), &PlayerRecord::SSTAR_SH},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Inside Scorer"), &PlayerRecord::SSTAR_SCI},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Outside Scorer"), &PlayerRecord::SSTAR_SCO},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Inside Stopper"), &PlayerRecord::SSTAR_STI},
    {QT_TRANSLATE_NOOP("BulkRatingLabels", "Outside Stopper"), &PlayerRecord::SSTAR_STO},
}};

// One entry of the rating list: what it shows (in the user's language) and the column
// it changes.
struct BulkRatingChoice
{
    QString label;
    QLatin1StringView column; // as the catalogue names it
};

// The 37 labels, then, for a players table with the hot-spot columns, the 14
// hot-spot columns under their own names.
std::vector<BulkRatingChoice> bulkRatingChoices(bool hasHotspots);

// The label the rating list shows for a column, so that what the window writes is
// named as the user chose it: "Velocità" for Speed (in the user's language). A hot spot, and a
// column the list does not hold, go by the column's name.
QString bulkRatingLabel(QStringView column);

// "  " (no filter), then "C", "PF", "SF", "SG", "PG": entry p is position code p - 1.
QStringList bulkPositionFilterItems();
// -100 .. -1, 1 .. 100, each right-aligned in 4 characters: "-100", "  -1", "   1".
QStringList bulkValueItems();
// 1 .. 99, each right-aligned in 2 characters: " 1", "99".
QStringList bulkRangeItems();

inline constexpr int NoPositionFilter = -1;

// What the window chose. The texts are list entries, leading blanks included: they
// go into the statement unchanged.
struct BulkUpdate
{
    enum class Kind { Costante, Percentuale, Riproporzione };

    QString column; // written in capitals
    Kind kind = Kind::Costante;
    QString value;  // Costante and Percentuale
    QString minOri; // Riproporzione
    QString maxOri;
    QString minNew;
    QString maxNew;
    int position = NoPositionFilter;  // primary position code, or no filter
    int position2 = NoPositionFilter; // secondary position code, or no filter
};

// "UPDATE players SET C=..." with the optional " WHERE POSITION=p" and
// " AND POSITION2=q" (" WHERE POSITION2=q" alone).
QString bulkUpdateStatement(const BulkUpdate &update);

// The history's name of the update, the column by its label: "Modifiche Globali:
// Velocità +10 % (SG)"; a constant reads "Velocità -3", a proportion "Velocità da
// 40-99 a 50-99", the secondary position "2ª PG".
QString bulkUpdateLabel(const BulkUpdate &update);

// Why the statement must not run, for the user; empty when it may. A
// proportion whose two original ends are equal would divide by zero.
QString bulkUpdateRefusal(const BulkUpdate &update);
