#include "core/statements/TeamUpdate.h"

#include "core/roster/CodeTables.h"
#include "core/roster/TextValues.h"

#include <QStringList>

#include <cmath>

namespace {
constexpr int LastRosterPosition = 14; // "Injured 3"
}

QString teamUpdateStatement(int rosterPos, int team, int playable, QStringView playerId,
                            QStringView moreAssignments)
{
    QString text = QLatin1String("UPDATE players SET ROSTERPOS = ") + QString::number(rosterPos) +
                   QLatin1String(",TEAM = ") + QString::number(team) +
                   QLatin1String(", ISPLAYABLE = ") + QString::number(playable);
    text += moreAssignments;
    text += QLatin1String(" WHERE PLAYERID=");
    text += playerId;
    return text;
}

int rosterPositionCode(QStringView label)
{
    static const QStringList labels = rosterPositionListItems();
    const qsizetype code = labels.indexOf(trimBlanks(label));
    return code < 0 ? LastRosterPosition : static_cast<int>(code);
}

QString teamRowStatement(const TeamListRow &row)
{
    // The cell holds a whole number; its absolute value is the table's flag.
    const int playable = static_cast<int>(std::fabs(numericValue(row.enable)));
    const int rosterPos = row.rosterCode ? *row.rosterCode : rosterPositionCode(row.rosterPos);
    return teamUpdateStatement(rosterPos, row.team, playable, row.playerId);
}
