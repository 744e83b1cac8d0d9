#include "core/statements/PlayerUpdate.h"

#include "core/roster/PlayerColumns.h"
#include "core/roster/WholeNumber.h"

#include <stdexcept>

namespace {

QString assignmentOf(qint16 PlayerRecord::*member)
{
    for (const PlayerColumn &c : PlayerColumns) {
        if (c.member == member)
            return QString(c.column).toUpper() + QLatin1Char('=');
    }
    throw std::logic_error("a column of the save is missing from PlayerColumns");
}

const QStringList &assignments()
{
    static const QStringList list = [] {
        QStringList l;
        for (qint16 PlayerRecord::*member : PlayerUpdateOrder)
            l.append(assignmentOf(member));
        return l;
    }();
    return list;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An optional minus, one or more digits, optionally a full stop and one or more
// digits; nothing else.
bool isDecimalNumber(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == QLatin1Char('-'))
        ++i;
    const qsizetype intStart = i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    if (i == intStart)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != QLatin1Char('.'))
        return false;
    const qsizetype fracStart = ++i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    return i > fracStart && i == text.size();
}

} // namespace

PlayerValueCheck checkPlayerValue(QStringView value)
{
    if (value.isEmpty())
        return PlayerValueCheck::Empty;
    if (!isDecimalNumber(value))
        return PlayerValueCheck::NotANumber;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !toInt16(number))
        return PlayerValueCheck::OutOfRange;
    return PlayerValueCheck::Valid;
}

QString BuildPlayerUpdate(const QStringList &values, bool NewHasHotspots, qint16 playerId)
{
    const int count = playerUpdateCount(NewHasHotspots);
    if (values.size() != count)
        throw std::invalid_argument("BuildPlayerUpdate: wrong number of values");
    QString statement = QStringLiteral("UPDATE players SET ");
    const QStringList &names = assignments();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            statement += QLatin1Char(',');
        statement += names[i];
        statement += values[i];
    }
    statement += QStringLiteral(" WHERE PLAYERID=");
    statement += QString::number(playerId);
    return statement;
}
