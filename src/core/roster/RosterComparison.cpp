#include "core/roster/RosterComparison.h"

#include "core/roster/CodeTables.h"
#include "core/roster/PlayerSelection.h"
#include "core/roster/RatingsCsv.h"
#include "core/roster/RatingsTable.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

using C = ComparisonColumn;

// Wider than the ratings browser's: a name cut short is hard to tell apart.
constexpr int TeamWidth = 2400;
constexpr int NameWidth = 1500;

bool isDifferenceColumn(const RatingsColumn &c)
{
    // The numbers from "Weight" on: the id and the shirt number are no ratings.
    return c.content == RatingsColumn::Number && c.number != &PlayerRecord::PlayerId &&
           c.number != &PlayerRecord::Number;
}

bool hasTeam(std::span<const qint16> teamNums, qint16 team)
{
    return std::find(teamNums.begin(), teamNums.end(), team) != teamNums.end();
}

} // namespace

std::vector<ComparisonColumn> comparisonColumns(bool hotSpots)
{
    std::vector<ComparisonColumn> columns = {
        {QStringLiteral("Team"), QStringLiteral("Team"), TeamWidth, C::Team, C::New},
        {QStringLiteral(QT_TRANSLATE_NOOP("ListColumn", "Team Vecchio")),
         QStringLiteral("Team Vecchio"), TeamWidth, C::Team, C::Old},
        {QStringLiteral("Name"), QStringLiteral("Name"), NameWidth, C::Text, C::New, nullptr,
         &PlayerRecord::Name},
        {QStringLiteral("FName"), QStringLiteral("FName"), NameWidth, C::Text, C::New, nullptr,
         &PlayerRecord::FName},
    };
    for (const RatingsColumn &c : ratingsColumns(hotSpots)) {
        if (isDifferenceColumn(c))
            columns.push_back(
                {QString(c.header), QString(c.csvName), c.width, C::Difference, C::New, c.number});
    }
    return columns;
}

std::vector<ComparisonColumn> retiredColumns()
{
    return {
        {QStringLiteral(QT_TRANSLATE_NOOP("ListColumn", "Team Vecchio")),
         QStringLiteral("Team Vecchio"), TeamWidth, C::Team, C::Old},
        {QStringLiteral("Name"), QStringLiteral("Name"), NameWidth, C::Text, C::Old, nullptr,
         &PlayerRecord::Name},
        {QStringLiteral("FName"), QStringLiteral("FName"), NameWidth, C::Text, C::Old, nullptr,
         &PlayerRecord::FName},
        {QStringLiteral("Pos"), QStringLiteral("Position"), 500, C::Position, C::Old,
         &PlayerRecord::Position},
        {QStringLiteral("OverAll"), QStringLiteral("OverAllRtg"), 700, C::Number, C::Old,
         &PlayerRecord::OverAllRtg},
        {QStringLiteral("PlayerId"), QStringLiteral("PlayerId"), 800, C::Number, C::Old,
         &PlayerRecord::PlayerId},
    };
}

RosterComparison::RosterComparison(const RosterModel &model, double numIdMax, double numIdMaxRex)
    : m_model(model)
    , m_hotSpots(model.NewHasHotspots() && model.OldHasHotspots())
    , m_columns(comparisonColumns(m_hotSpots))
{
    const PlayerArray &news = model.NewPlayers();
    const PlayerArray &olds = model.OldPlayers();
    const int newCount = loadedPlayerCount(news);
    std::vector<bool> paired(static_cast<std::size_t>(loadedPlayerCount(olds)), false);
    m_players.reserve(static_cast<std::size_t>(newCount));
    for (int i = 0; i < newCount; ++i) {
        ComparisonRow row;
        row.newIndex = i;
        const std::vector<int> found = oldCounterparts(model, i, numIdMax, numIdMaxRex);
        for (int o : found)
            paired[static_cast<std::size_t>(o)] = true;
        if (found.empty()) {
            row.flags = Rookie;
            m_players.push_back(row);
            continue;
        }
        // The main window leaves the last one found on screen.
        row.oldIndex = found.back();
        const PlayerRecord &n = news[static_cast<std::size_t>(i)];
        const PlayerRecord &o = olds[static_cast<std::size_t>(row.oldIndex)];
        if (n.Team != o.Team)
            row.flags |= ChangedTeam;
        for (const ComparisonColumn &c : m_columns) {
            if (c.content == C::Difference && n.*c.number != o.*c.number) {
                row.flags |= ChangedRating;
                break;
            }
        }
        m_players.push_back(row);
    }
    for (std::size_t o = 0; o < paired.size(); ++o) {
        if (!paired[o])
            m_retired.push_back({-1, static_cast<int>(o), 0});
    }
}

std::vector<ComparisonRow> RosterComparison::shownPlayers(std::span<const qint16> teamNums,
                                                          unsigned flags) const
{
    std::vector<ComparisonRow> rows;
    for (const ComparisonRow &r : m_players) {
        const qint16 team = m_model.NewPlayers()[static_cast<std::size_t>(r.newIndex)].Team;
        if (hasTeam(teamNums, team) && (flags == 0 || (r.flags & flags) != 0))
            rows.push_back(r);
    }
    return rows;
}

std::vector<ComparisonRow> RosterComparison::shownRetired(std::span<const qint16> teamNums) const
{
    std::vector<ComparisonRow> rows;
    for (const ComparisonRow &r : m_retired) {
        if (hasTeam(teamNums, m_model.OldPlayers()[static_cast<std::size_t>(r.oldIndex)].Team))
            rows.push_back(r);
    }
    return rows;
}

std::vector<qint16> teamNumbersOf(const TeamTable &teams, std::span<const int> teamRows)
{
    std::vector<qint16> nums;
    for (int r : teamRows) {
        if (r >= 0 && r < TeamCapacity)
            nums.push_back(teams[static_cast<std::size_t>(r)][0].TEAMNUM);
    }
    return nums;
}

ComparisonList::ComparisonList(const RosterModel &model, std::vector<ComparisonColumn> columns)
    : m_model(model)
    , m_columns(std::move(columns))
{
    // One label per team number, as AssegnaTeam gives it, made once for the list.
    for (const PlayerArray *players : {&model.NewPlayers(), &model.OldPlayers()}) {
        for (const PlayerRecord &p : *players) {
            if (!p.InUse)
                break;
            if (!m_teamLabels.contains(p.Team))
                m_teamLabels.insert(p.Team, AssegnaTeam(p.Team, model.Teams()));
        }
    }
}

const PlayerRecord *ComparisonList::record(const ComparisonRow &row,
                                           ComparisonColumn::Side side) const
{
    const int index = side == C::New ? row.newIndex : row.oldIndex;
    if (index < 0)
        return nullptr;
    const PlayerArray &players = side == C::New ? m_model.NewPlayers() : m_model.OldPlayers();
    return &players[static_cast<std::size_t>(index)];
}

std::optional<int> ComparisonList::number(int r, int column) const
{
    const ComparisonColumn &c = m_columns[static_cast<std::size_t>(column)];
    const ComparisonRow &shown = row(r);
    if (c.content == C::Difference) {
        const PlayerRecord *n = record(shown, C::New);
        const PlayerRecord *o = record(shown, C::Old);
        if (!n || !o)
            return std::nullopt;
        return int(n->*c.number) - int(o->*c.number);
    }
    if (c.content == C::Number) {
        if (const PlayerRecord *p = record(shown, c.side))
            return int(p->*c.number);
    }
    return std::nullopt;
}

QString ComparisonList::text(int r, int column) const
{
    const ComparisonColumn &c = m_columns[static_cast<std::size_t>(column)];
    if (c.content == C::Number || c.content == C::Difference) {
        const std::optional<int> value = number(r, column);
        return value ? QString::number(*value) : QString();
    }
    const PlayerRecord *p = record(row(r), c.side);
    if (!p)
        return QString();
    switch (c.content) {
    case C::Team:
        return m_teamLabels.value(p->Team);
    case C::Text:
        return p->*c.text;
    case C::Position:
        return AssegnaPos(p->*c.number);
    case C::Number:
    case C::Difference:
        break;
    }
    return QString();
}

QStringList ComparisonList::rowTexts(int r) const
{
    QStringList texts;
    texts.reserve(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        texts.append(text(r, c));
    return texts;
}

QStringList ComparisonList::csvHeader() const
{
    QStringList header;
    for (const ComparisonColumn &c : m_columns)
        header.append(c.csvName);
    return header;
}

void ComparisonList::setRows(std::vector<ComparisonRow> rows, int column)
{
    m_rows = std::move(rows);
    sortRows(column, Order::Ascending);
}

void ComparisonList::sortOnColumn(int column)
{
    if (column < 1 || column > columnCount())
        return;
    sortRows(column, m_order == Order::Ascending ? Order::Descending : Order::Ascending);
}

void ComparisonList::sortRows(int column, Order order)
{
    m_order = order;
    if (column < 1 || column > columnCount())
        return;
    m_sortColumn = column;
    const int c = column - 1;
    const ComparisonColumn::Content content = m_columns[static_cast<std::size_t>(c)].content;
    const bool numeric = content == C::Number || content == C::Difference;
    // One key per row, made once, so that the comparisons are cheap.
    std::vector<QString> texts;
    std::vector<int> numbers;
    if (numeric) {
        numbers.reserve(m_rows.size());
        for (int r = 0; r < rowCount(); ++r)
            numbers.push_back(number(r, c).value_or(std::numeric_limits<int>::min()));
    } else {
        texts.reserve(m_rows.size());
        for (int r = 0; r < rowCount(); ++r)
            texts.push_back(text(r, c).toCaseFolded());
    }
    const auto less = [&](std::size_t a, std::size_t b) {
        return numeric ? numbers[a] < numbers[b] : texts[a] < texts[b];
    };
    std::vector<std::size_t> index(m_rows.size());
    std::iota(index.begin(), index.end(), std::size_t{0});
    if (order == Order::Ascending)
        std::stable_sort(index.begin(), index.end(), less);
    else
        std::stable_sort(index.begin(), index.end(),
                         [&less](std::size_t a, std::size_t b) { return less(b, a); });
    std::vector<ComparisonRow> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t i : index)
        sorted.push_back(m_rows[i]);
    m_rows = std::move(sorted);
}

QByteArray comparisonCsv(const ComparisonList &players, int codePage)
{
    const PlayerArray &news = players.model().NewPlayers();
    const QStringList header =
        QStringList{QStringLiteral("PlayerId"), QStringLiteral("Rookie")} + players.csvHeader();
    return csvFile(
        header, players.rowCount(),
        [&](int r) {
            const ComparisonRow &row = players.row(r);
            const PlayerRecord &p = news[static_cast<std::size_t>(row.newIndex)];
            return QStringList{QString::number(p.PlayerId), (row.flags & Rookie) != 0
                                                                ? QStringLiteral("1")
                                                                : QStringLiteral("0")} +
                   players.rowTexts(r);
        },
        codePage);
}

QByteArray retiredCsv(const ComparisonList &retired, int codePage)
{
    return csvFile(
        retired.csvHeader(), retired.rowCount(), [&retired](int r) { return retired.rowTexts(r); },
        codePage);
}

QString comparisonCsvName(const QString &scopeText)
{
    return QStringLiteral("Confronto ") + scopeText;
}

QString retiredCsvName(const QString &scopeText)
{
    return comparisonCsvName(scopeText) + QStringLiteral(" ritirati");
}

QStringList writeComparisonCsv(const QString &dir, const QString &scopeText,
                               const ComparisonList &players, const ComparisonList &retired,
                               int codePage)
{
    return writeCsvFiles(dir, {{comparisonCsvName(scopeText),
                                [&players, codePage] { return comparisonCsv(players, codePage); }},
                               {retiredCsvName(scopeText),
                                [&retired, codePage] { return retiredCsv(retired, codePage); }}});
}
