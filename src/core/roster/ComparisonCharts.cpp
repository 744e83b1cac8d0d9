#include "core/roster/ComparisonCharts.h"

#include "core/roster/CodeTables.h"
#include "core/roster/RatingsCsv.h"
#include "core/roster/TextValues.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using C = ComparisonColumn;

// The list's column of the new roster's team, -1 when it has none.
int newTeamColumn(const ComparisonList &list)
{
    for (int c = 0; c < list.columnCount(); ++c) {
        const ComparisonColumn &column = list.columns()[static_cast<std::size_t>(c)];
        if (column.content == C::Team && column.side == C::New)
            return c;
    }
    return -1;
}

struct TeamSums
{
    QString label;
    int players = 0;
    long long oldSum = 0;
    long long newSum = 0;
};

} // namespace

std::vector<int> chartColumns(const ComparisonList &list)
{
    std::vector<int> columns;
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.columns()[static_cast<std::size_t>(c)].content == C::Difference)
            columns.push_back(c);
    }
    return columns;
}

int defaultChartColumn(const ComparisonList &list)
{
    for (int c : chartColumns(list)) {
        if (list.columns()[static_cast<std::size_t>(c)].number == &PlayerRecord::OverAllRtg)
            return c;
    }
    return -1;
}

int ChangeHistogram::binOf(int change)
{
    return std::clamp(change, -Reach - 1, Reach + 1) + Reach + 1;
}

QString ChangeHistogram::binLabel(int bin)
{
    const int change = bin - Reach - 1;
    if (change < -Reach)
        return QStringLiteral("< -%1").arg(Reach);
    if (change > Reach)
        return QStringLiteral("> +%1").arg(Reach);
    return change > 0 ? QStringLiteral("+%1").arg(change) : QString::number(change);
}

int ChangeHistogram::binSign(int bin)
{
    const int change = bin - Reach - 1;
    return (change > 0) - (change < 0);
}

int ChangeHistogram::total() const
{
    int sum = 0;
    for (int n : counts)
        sum += n;
    return sum;
}

ComparisonCharts comparisonCharts(const ComparisonList &list, int column)
{
    ComparisonCharts charts;
    charts.column = column;
    const ComparisonColumn &c = list.columns()[static_cast<std::size_t>(column)];
    charts.rating = c.header;
    const int teamColumn = newTeamColumn(list);
    const PlayerArray &news = list.model().NewPlayers();
    std::map<qint16, TeamSums> sums;
    for (int r = 0; r < list.rowCount(); ++r) {
        // The difference as listed; the old value is the new one less it, so that both
        // figures stand on the list's own numbers.
        const std::optional<int> change = list.number(r, column);
        if (!change) {
            ++charts.withoutOldRecord;
            continue;
        }
        ++charts.histogram.counts[static_cast<std::size_t>(ChangeHistogram::binOf(*change))];
        const PlayerRecord &player = news[static_cast<std::size_t>(list.row(r).newIndex)];
        TeamSums &team = sums[player.Team];
        if (team.players == 0) {
            team.label = teamColumn >= 0 ? trimTrailingBlanks(list.text(r, teamColumn))
                                         : AssegnaTeam(player.Team, list.model().Teams());
        }
        ++team.players;
        const int newValue = player.*c.number;
        team.newSum += newValue;
        team.oldSum += newValue - *change;
    }
    std::vector<std::pair<qint16, TeamSums>> teams(sums.begin(), sums.end());
    // By the change, compared as fractions of whole sums, so that equal changes are
    // equal whatever the rounding of their averages.
    std::stable_sort(teams.begin(), teams.end(), [](const auto &a, const auto &b) {
        const long long left = (a.second.newSum - a.second.oldSum) * b.second.players;
        const long long right = (b.second.newSum - b.second.oldSum) * a.second.players;
        if (left != right)
            return left > right;
        return a.second.label.toCaseFolded() < b.second.label.toCaseFolded();
    });
    for (const auto &[num, team] : teams) {
        const double players = team.players;
        charts.teams.push_back({num, team.label, team.players,
                                static_cast<double>(team.oldSum) / players,
                                static_cast<double>(team.newSum) / players});
    }
    return charts;
}

QString teamChartName(const QString &scopeText, const QString &rating)
{
    return comparisonCsvName(scopeText) + QLatin1Char(' ') + rating + QStringLiteral(" squadre");
}

QString changeChartName(const QString &scopeText, const QString &rating)
{
    return comparisonCsvName(scopeText) + QLatin1Char(' ') + rating + QStringLiteral(" variazioni");
}

QStringList writeChartImages(const QString &dir, const std::vector<ChartImage> &images)
{
    std::vector<CsvFileContent> files;
    for (const ChartImage &image : images)
        files.push_back({image.name, [&image] { return image.png; }});
    return writeExportFiles(dir, files, QStringLiteral(".png"));
}
