#include "core/roster/CodeTables.h"

#include "core/roster/TextValues.h"

#include <array>
#include <functional>

namespace {

constexpr qint16 LowestHeight = 63;
constexpr qint16 HighestHeight = 91;

constexpr std::array<QLatin1StringView, 5> PositionLabels = {{
    QLatin1StringView("C"),
    QLatin1StringView("PF"),
    QLatin1StringView("SF"),
    QLatin1StringView("SG"),
    QLatin1StringView("PG"),
}};

constexpr std::array<QLatin1StringView, 15> RosterPositionLabels = {{
    QLatin1StringView("Starting C"),
    QLatin1StringView("Starting PF"),
    QLatin1StringView("Starting SF"),
    QLatin1StringView("Starting SG"),
    QLatin1StringView("Starting PG"),
    QLatin1StringView("Bench 1"),
    QLatin1StringView("Bench 2"),
    QLatin1StringView("Bench 3"),
    QLatin1StringView("Bench 4"),
    QLatin1StringView("Bench 5"),
    QLatin1StringView("Bench 6"),
    QLatin1StringView("Bench 7"),
    QLatin1StringView("Injured 1"),
    QLatin1StringView("Injured 2"),
    QLatin1StringView("Injured 3"),
}};

template <std::size_t N>
QString labelOf(const std::array<QLatin1StringView, N> &labels, qint16 code)
{
    if (code < 0 || static_cast<std::size_t>(code) >= N)
        return QString();
    return QString(labels[static_cast<std::size_t>(code)]);
}

template <std::size_t N> QStringList itemsOf(const std::array<QLatin1StringView, N> &labels)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(N));
    for (QLatin1StringView label : labels)
        items.append(QString(label));
    return items;
}

} // namespace

QString HeightLabel(qint16 code)
{
    if (code < LowestHeight || code > HighestHeight)
        return QString();
    // Made once: the loader asks for a label per player.
    static const std::array<QString, HighestHeight - LowestHeight + 1> labels = [] {
        std::array<QString, HighestHeight - LowestHeight + 1> made;
        for (int c = LowestHeight; c <= HighestHeight; ++c) {
            made[static_cast<std::size_t>(c - LowestHeight)] =
                QStringLiteral("%1' %2\"").arg(c / 12).arg(c % 12, 2, 10, QLatin1Char('0'));
        }
        return made;
    }();
    return labels[static_cast<std::size_t>(code - LowestHeight)];
}

QString AssegnaPos(qint16 iPos)
{
    return labelOf(PositionLabels, iPos);
}

QString AssegnaRoosterPos(qint16 iPos)
{
    return labelOf(RosterPositionLabels, iPos);
}

QString AssegnaTeam(qint16 iPos, const TeamTable &teams)
{
    for (const auto &row : teams) {
        const TeamEntry &team = row[0];
        if (team.TEAMNUM == iPos)
            return teamLabel(team.CITYNAME, team.TEAMNAME);
    }
    return QString();
}

QString TornaValoreDec(const QString &cString)
{
    constexpr int Largest = 32767;
    const qsizetype n = cString.size();
    int value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (cString.at(i) != QLatin1Char('1'))
            continue;
        const qsizetype power = n - 1 - i;
        // Any bit from 2^15 up alone passes the 16-bit limit.
        if (power >= 15) {
            value = Largest;
            break;
        }
        value += 1 << power;
        if (value >= Largest) {
            value = Largest;
            break;
        }
    }
    return QString::number(value);
}

QString teamLabel(QStringView cityName, QStringView teamName)
{
    const QString city = trimBlanks(cityName);
    const QString name = trimBlanks(teamName);
    if (city == name)
        return name;
    return city + QLatin1Char(' ') + name;
}

QStringList positionListItems()
{
    QStringList items = itemsOf(PositionLabels);
    items.append(QStringLiteral("  "));
    return items;
}

QStringList rosterPositionListItems()
{
    return itemsOf(RosterPositionLabels);
}

QStringList superstarValueList()
{
    constexpr int Digits = 8;
    QStringList values;
    values.reserve(1 << Digits);
    QString digits;
    // Eight nested counts over 0 then 1, the outermost giving the first digit.
    std::function<void(int)> count = [&](int depth) {
        if (depth == Digits) {
            values.append(TornaValoreDec(digits));
            return;
        }
        for (QLatin1Char digit : {QLatin1Char('0'), QLatin1Char('1')}) {
            digits.append(digit);
            count(depth + 1);
            digits.chop(1);
        }
    };
    count(0);
    return values;
}
