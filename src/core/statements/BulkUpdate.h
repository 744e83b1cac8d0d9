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
    const char *label; // UTF-8
    qint16 PlayerRecord::*member;
};

// In list order: down the left half of the label table, then down the right half.
inline constexpr std::array<BulkRatingLabel, 37> BulkRatingLabels = {{
    {"Overall", &PlayerRecord::OverAllRtg},
    {"Player Value", &PlayerRecord::PlayRValue},
    {"Tiro da 2", &PlayerRecord::FGPBase},
    {"Tiro da 3", &PlayerRecord::ThreePtBas},
    {"Tiro Libero", &PlayerRecord::FTPBase},
    {"Schiacciata", &PlayerRecord::DNKAbility},
    {"Stoppata", &PlayerRecord::BLKAbility},
    {"Rimbalzo Offensivo", &PlayerRecord::OREAbility},
    {"Rimbalzo Difensivo", &PlayerRecord::DREAbility},
    {"Passaggio", &PlayerRecord::BALAbility},
    {"Capacità Offensiva", &PlayerRecord::OFFAbility},
    {"Capacità Difensiva", &PlayerRecord::DEFAbility},
    {"Rubare Palla", &PlayerRecord::STLAbility},
    {"Velocità", &PlayerRecord::Speed},
    {"Rapidità", &PlayerRecord::Quick},
    {"Salto", &PlayerRecord::Jump},
    {"Dribbling", &PlayerRecord::Dribble},
    {"Forza", &PlayerRecord::DStrength},
    {"Robustezza", &PlayerRecord::DHardy},
    {"Distanza Tiro", &PlayerRecord::DShootRang},
    {"Funzione Primaria", &PlayerRecord::Primacy},
    {"Fatica", &PlayerRecord::Fatigue},
    {"Inside Score", &PlayerRecord::InsideSc},
    {"ThreePTAtt", &PlayerRecord::ThreePTAtt},
    {"ThreePTSty", &PlayerRecord::ThreePTSty},
    {"Clutch", &PlayerRecord::Clutch},
    {"ScoreArea", &PlayerRecord::ScoreArea},
    {"DunkPack", &PlayerRecord::DunkPack},
    {"Alchimia", &PlayerRecord::ChemType},
    {"High Flyer", &PlayerRecord::SSTAR_HF},
    {"Play Maker", &PlayerRecord::SSTAR_PM},
    {"Power", &PlayerRecord::SSTAR_PW},
    {"Shooter", &PlayerRecord::SSTAR_SH},
    {"Inside Scorer", &PlayerRecord::SSTAR_SCI},
    {"Outside Scorer", &PlayerRecord::SSTAR_SCO},
    {"Inside Stopper", &PlayerRecord::SSTAR_STI},
    {"Outside Stopper", &PlayerRecord::SSTAR_STO},
}};

// One entry of the rating list: what it shows and the column it changes.
struct BulkRatingChoice
{
    QString label;
    QLatin1StringView column; // as the catalogue names it
};

// The 37 labels, then, for a players table with the hot-spot columns, the 14
// hot-spot columns under their own names.
std::vector<BulkRatingChoice> bulkRatingChoices(bool hasHotspots);

// The label the rating list shows for a column, so that what the window writes is
// named as the user chose it: "Velocità" for Speed. A hot spot, and a column the list
// does not hold, go by the column's name.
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

// Why the statement must not run, in Italian for the user; empty when it may. A
// proportion whose two original ends are equal would divide by zero.
QString bulkUpdateRefusal(const BulkUpdate &update);
