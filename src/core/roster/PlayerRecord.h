#pragma once

#include <QString>

#include <QtGlobal>

// One player of a roster: a players.dbf row and its appearance.dbf row. Every number
// is 16-bit as the game stores it; texts are kept exactly as the table returns them,
// trailing blanks included, because the identity rule compares them untrimmed.
struct PlayerRecord
{
    bool InUse = false;
    QString Name;
    QString FName;
    qint16 PlayerId = 0;
    qint16 Number = 0;
    qint16 Position = 0;
    qint16 Position2 = 0;
    QString Height; // the label of HeightLabel, not the inches
    qint16 Weight = 0;
    qint16 OverAllRtg = 0;
    qint16 PlayRValue = 0;
    qint16 FGPBase = 0;
    qint16 ThreePtBas = 0;
    qint16 FTPBase = 0;
    qint16 DNKAbility = 0;
    qint16 BLKAbility = 0;
    qint16 STLAbility = 0;
    qint16 OREAbility = 0;
    qint16 DREAbility = 0;
    qint16 BALAbility = 0;
    qint16 OFFAbility = 0;
    qint16 DEFAbility = 0;
    qint16 Speed = 0;
    qint16 Quick = 0;
    qint16 Jump = 0;
    qint16 Dribble = 0;
    qint16 DStrength = 0;
    qint16 DHardy = 0;
    qint16 DShootRang = 0;
    qint16 Fatigue = 0;
    qint16 InsideSc = 0;
    qint16 Primacy = 0;
    qint16 ScoreArea = 0;
    qint16 Team = 0; // TEAMNUM of the player's team
    qint16 RosterPos = 0;
    qint16 DunkPack = 0;
    qint16 ThreePTAtt = 0;
    qint16 ThreePTSty = 0;
    qint16 IsPlayable = 0;
    qint16 Superstar = 0;  // eight flags
    qint16 Validsstar = 0; // eight flags
    qint16 Clutch = 0;
    qint16 ChemType = 0; // column CHEMTYPE
    qint16 SSTAR_HF = 0;
    qint16 SSTAR_PM = 0;
    qint16 SSTAR_PW = 0;
    qint16 SSTAR_SCO = 0;
    qint16 SSTAR_SCI = 0;
    qint16 SSTAR_SH = 0;
    qint16 SSTAR_STO = 0;
    qint16 SSTAR_STI = 0;
    // Filled only when the roster's table has the hot-spot columns; 0 otherwise.
    qint16 HOTSPOT_0 = 0;
    qint16 HOTSPOT_1 = 0;
    qint16 HOTSPOT_2 = 0;
    qint16 HOTSPOT_3 = 0;
    qint16 HOTSPOT_4 = 0;
    qint16 HOTSPOT_5 = 0;
    qint16 HOTSPOT_6 = 0;
    qint16 HOTSPOT_7 = 0;
    qint16 HOTSPOT_8 = 0;
    qint16 HOTSPOT_9 = 0;
    qint16 HOTSPOT_10 = 0;
    qint16 HOTSPOT_11 = 0;
    qint16 HOTSPOT_12 = 0;
    qint16 HOTSPOT_13 = 0;

    friend bool operator==(const PlayerRecord &, const PlayerRecord &) = default;
};

// One teams.dbf row as the team lists show it; the names are stored trimmed.
struct TeamEntry
{
    qint16 Index = 0; // row in the teams row set, the same as the item in the team lists
    qint16 TEAMNUM = 0;
    QString TEAMNAME;
    QString CITYNAME;

    friend bool operator==(const TeamEntry &, const TeamEntry &) = default;
};
