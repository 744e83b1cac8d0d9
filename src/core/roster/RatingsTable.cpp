#include "core/roster/RatingsTable.h"

#include "core/roster/CodeTables.h"
#include "core/roster/PlayerColumns.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace {

// The two league entries, as the export's file names have them; the list shows them
// translated (TeamScopeEntry::caption).
const char LeagueText[] = QT_TRANSLATE_NOOP("TeamScopeEntry", "Tutte le squadre della lega");
const char LeagueAndFreeAgentsText[] =
    QT_TRANSLATE_NOOP("TeamScopeEntry", "Tutte le squadre della lega + free agents");

using L = QLatin1StringView;
using C = RatingsColumn;

// The columns before the hot spots. The list's order, which is not the record's.
constexpr std::array<RatingsColumn, RatingsColumnsWithoutHotSpots> BaseColumns = {{
    {L("Order PlayerId"), L("PlayerId"), 0, C::Number, &PlayerRecord::PlayerId},
    {L("Team"), L("Team"), 2000, C::Team},
    {L("Name"), L("Name"), 1000, C::Text, nullptr, &PlayerRecord::Name},
    {L("FName"), L("FName"), 1000, C::Text, nullptr, &PlayerRecord::FName},
    {L("Num"), L("Number"), 510, C::Number, &PlayerRecord::Number},
    {L("Pos"), L("Position"), 500, C::Position, &PlayerRecord::Position},
    {L("Pos2"), L("Position2"), 550, C::Position, &PlayerRecord::Position2},
    {L("Height"), L("Height"), 700, C::Text, nullptr, &PlayerRecord::Height},
    {L("Weight"), L("Weight"), 700, C::Number, &PlayerRecord::Weight},
    {L("OverAll"), L("OverAllRtg"), 700, C::Number, &PlayerRecord::OverAllRtg},
    {L("PValue"), L("PlayRValue"), 700, C::Number, &PlayerRecord::PlayRValue},
    {L("FG"), L("FGPBase"), 500, C::Number, &PlayerRecord::FGPBase},
    {L("3PT"), L("ThreePtBas"), 500, C::Number, &PlayerRecord::ThreePtBas},
    {L("FT"), L("FTPBase"), 500, C::Number, &PlayerRecord::FTPBase},
    {L("DNK"), L("DNKAbility"), 520, C::Number, &PlayerRecord::DNKAbility},
    {L("BLK"), L("BLKAbility"), 500, C::Number, &PlayerRecord::BLKAbility},
    {L("STL"), L("STLAbility"), 500, C::Number, &PlayerRecord::STLAbility},
    {L("ORE"), L("OREAbility"), 520, C::Number, &PlayerRecord::OREAbility},
    {L("DRE"), L("DREAbility"), 520, C::Number, &PlayerRecord::DREAbility},
    {L("BAL"), L("BALAbility"), 500, C::Number, &PlayerRecord::BALAbility},
    {L("OFF"), L("OFFAbility"), 500, C::Number, &PlayerRecord::OFFAbility},
    {L("DEF"), L("DEFAbility"), 500, C::Number, &PlayerRecord::DEFAbility},
    {L("Speed"), L("Speed"), 640, C::Number, &PlayerRecord::Speed},
    {L("Quick"), L("Quick"), 600, C::Number, &PlayerRecord::Quick},
    {L("Jump"), L("Jump"), 550, C::Number, &PlayerRecord::Jump},
    {L("Dribble"), L("Dribble"), 700, C::Number, &PlayerRecord::Dribble},
    {L("DStrength"), L("DStrength"), 900, C::Number, &PlayerRecord::DStrength},
    {L("DHardy"), L("DHardy"), 750, C::Number, &PlayerRecord::DHardy},
    {L("ShootRang"), L("DShootRang"), 1000, C::Number, &PlayerRecord::DShootRang},
    {L("Fatigue"), L("Fatigue"), 800, C::Number, &PlayerRecord::Fatigue},
    {L("InsideSc"), L("InsideSc"), 900, C::Number, &PlayerRecord::InsideSc},
    {L("Primacy"), L("Primacy"), 800, C::Number, &PlayerRecord::Primacy},
    {L("ScoreArea"), L("ScoreArea"), 1000, C::Number, &PlayerRecord::ScoreArea},
    {L("DPack"), L("DunkPack"), 700, C::Number, &PlayerRecord::DunkPack},
    {L("3PTAtt"), L("ThreePTAtt"), 700, C::Number, &PlayerRecord::ThreePTAtt},
    {L("3PTSty"), L("ThreePTSty"), 700, C::Number, &PlayerRecord::ThreePTSty},
    {L("Clutch"), L("Clutch"), 700, C::Number, &PlayerRecord::Clutch},
    // Wide enough for the header and for the largest flag set, 255.
    {L("Superstar"), L("Superstar"), 800, C::Number, &PlayerRecord::Superstar},
    {L("ValidStar"), L("ValidStar"), 800, C::Number, &PlayerRecord::Validsstar},
    {L(QT_TRANSLATE_NOOP("ListColumn", "Alchimia")), L("Alchimia"), 700, C::Number,
     &PlayerRecord::ChemType},
    {L("High Flyer"), L("High Flyer"), 700, C::Number, &PlayerRecord::SSTAR_HF},
    {L("Play Maker"), L("Play Maker"), 700, C::Number, &PlayerRecord::SSTAR_PM},
    {L("Power"), L("Power"), 700, C::Number, &PlayerRecord::SSTAR_PW},
    {L("Shooter"), L("Shooter"), 700, C::Number, &PlayerRecord::SSTAR_SH},
    {L("Stopper Outside"), L("Stopper Outside"), 700, C::Number, &PlayerRecord::SSTAR_STO},
    {L("Stopper Inside"), L("Stopper Inside"), 700, C::Number, &PlayerRecord::SSTAR_STI},
    {L("Scorer Outside"), L("Scorer Outside"), 700, C::Number, &PlayerRecord::SSTAR_SCO},
    {L("Scorer Inside"), L("Scorer Inside"), 700, C::Number, &PlayerRecord::SSTAR_SCI},
}};

constexpr int HotSpotWidth = 700;

// The base columns, then the hot-spot columns of the rating catalogue under their
// table names.
std::vector<RatingsColumn> makeAllColumns()
{
    std::vector<RatingsColumn> columns(BaseColumns.begin(), BaseColumns.end());
    for (const PlayerColumn &c : PlayerColumns) {
        if (c.isHotSpot())
            columns.push_back({c.column, c.column, HotSpotWidth, C::Number, c.member});
    }
    return columns;
}

const std::vector<RatingsColumn> &allColumns()
{
    static const std::vector<RatingsColumn> columns = makeAllColumns();
    return columns;
}

// The ratings are small numbers: their texts are made once and shared by every row.
QString numberText(qint16 value)
{
    constexpr int Cached = 1000;
    static const std::vector<QString> cache = [] {
        std::vector<QString> texts;
        texts.reserve(Cached);
        for (int v = 0; v < Cached; ++v)
            texts.push_back(QString::number(v));
        return texts;
    }();
    if (value >= 0 && value < Cached)
        return cache[static_cast<std::size_t>(value)];
    return QString::number(value);
}

// "Team", "Name" and "FName" sort as they are; the others (and the hidden PlayerId)
// are right-aligned first.
bool sortsPadded(int column)
{
    return column == 1 || column >= 5;
}

constexpr int TeamColumn = 2;
constexpr int NameColumn = 3;

bool isLoadedTeamRow(const TeamTable &teams, int row)
{
    // Entries after the last loaded row are zeroed; a loaded row holds its own index.
    return row == 0 || teams[static_cast<std::size_t>(row)][0].Index == row;
}

} // namespace

std::span<const RatingsColumn> ratingsColumns(bool hotSpots)
{
    const std::vector<RatingsColumn> &columns = allColumns();
    return std::span<const RatingsColumn>(columns).first(static_cast<std::size_t>(
        hotSpots ? RatingsColumnsWithHotSpots : RatingsColumnsWithoutHotSpots));
}

QStringList ratingsRow(const PlayerRecord &player, const QString &teamText, bool hotSpots)
{
    const std::span<const RatingsColumn> columns = ratingsColumns(hotSpots);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(columns.size()));
    for (const RatingsColumn &c : columns) {
        switch (c.content) {
        case RatingsColumn::Number:
            texts.append(numberText(player.*c.number));
            break;
        case RatingsColumn::Position:
            texts.append(AssegnaPos(player.*c.number));
            break;
        case RatingsColumn::Text:
            texts.append(player.*c.text);
            break;
        case RatingsColumn::Team:
            texts.append(teamText);
            break;
        }
    }
    return texts;
}

QString TeamScopeEntry::caption() const
{
    if (teamRow >= 0)
        return text;
    return QCoreApplication::translate("TeamScopeEntry", text.toUtf8().constData());
}

std::vector<TeamScopeEntry> teamScopeEntries(const TeamTable &teams)
{
    std::vector<TeamScopeEntry> entries;
    entries.push_back({QString::fromUtf8(LeagueText), -1});
    entries.push_back({QString::fromUtf8(LeagueAndFreeAgentsText), -1});
    for (int r = 0; r < TeamCapacity; ++r) {
        const TeamEntry &team = teams[static_cast<std::size_t>(r)][0];
        if (team.TEAMNAME.isEmpty() && team.CITYNAME.isEmpty())
            continue;
        entries.push_back({teamLabel(team.CITYNAME, team.TEAMNAME), r});
    }
    return entries;
}

std::vector<int> teamScopeRows(const std::vector<TeamScopeEntry> &entries, int selected,
                               const TeamTable &teams)
{
    if (selected > LeagueAndFreeAgentsEntry) {
        if (selected >= static_cast<int>(entries.size()))
            return {};
        return {entries[static_cast<std::size_t>(selected)].teamRow};
    }
    std::vector<int> rows;
    for (int r = 0; r < LeagueTeamRows; ++r) {
        if (isLoadedTeamRow(teams, r))
            rows.push_back(r);
    }
    if (selected == LeagueAndFreeAgentsEntry && isLoadedTeamRow(teams, FreeAgentsTeamRow))
        rows.push_back(FreeAgentsTeamRow);
    return rows;
}

bool PositionFilter::isShown(int slot, int code) const
{
    return m_shown[static_cast<std::size_t>(slot)][static_cast<std::size_t>(code)];
}

void PositionFilter::setShown(int slot, int code, bool shown)
{
    m_shown[static_cast<std::size_t>(slot)][static_cast<std::size_t>(code)] = shown;
}

bool PositionFilter::passes(qint16 position, qint16 position2) const
{
    const auto cleared = [this](int slot, qint16 code) {
        return code >= 0 && code < Codes && !isShown(slot, code);
    };
    return !cleared(0, position) && !cleared(1, position2);
}

RatingsList::RatingsList(bool hotSpots)
    : m_hotSpots(hotSpots)
{
}

void RatingsList::clear()
{
    m_rows.clear();
}

void RatingsList::addTeam(const RosterModel &model, int teamRow, const PositionFilter &filter,
                          const NameSearch &search)
{
    if (teamRow < 0 || teamRow >= TeamCapacity)
        return;
    const qint16 teamNum = model.Teams()[static_cast<std::size_t>(teamRow)][0].TEAMNUM;
    // Every player added here has this team number, so one label serves them all.
    const QString teamText = AssegnaTeam(teamNum, model.Teams());
    for (const PlayerRecord &p : model.NewPlayers()) {
        if (!p.InUse)
            break;
        if (p.Team == teamNum && filter.passes(p.Position, p.Position2) &&
            (search.isEmpty() || search.matches(p)))
            m_rows.push_back(ratingsRow(p, teamText, m_hotSpots));
    }
}

void RatingsList::appendTeamRows(const RosterModel &model, int teamRow, bool clearFirst,
                                 const PositionFilter &filter)
{
    if (clearFirst)
        m_rows.clear();
    addTeam(model, teamRow, filter);
    sortRows(clearFirst ? NameColumn : TeamColumn, Order::Ascending, false);
}

void RatingsList::listTeamRows(const RosterModel &model, std::span<const int> teamRows,
                               const PositionFilter &filter, const NameSearch &search)
{
    m_rows.clear();
    m_order = Order::Ascending;
    if (teamRows.empty())
        return;
    addTeam(model, teamRows.front(), filter, search);
    sortRows(NameColumn, Order::Ascending, false);
    if (teamRows.size() == 1)
        return;
    // A stable sort of the whole after each append orders by team and keeps the
    // earlier order among equals, exactly as one stable sort of all appended rows.
    for (int teamRow : teamRows.subspan(1))
        addTeam(model, teamRow, filter, search);
    sortRows(TeamColumn, Order::Ascending, false);
}

void RatingsList::sortOnColumn(int column)
{
    if (column < 1 || column > columnCount())
        return;
    sortRows(column, m_order == Order::Ascending ? Order::Descending : Order::Ascending,
             sortsPadded(column));
}

void RatingsList::sortRows(int column, Order order, bool padded)
{
    m_sortColumn = column;
    m_order = order;
    const qsizetype c = column - 1;
    // One key per row, folded once, so that the comparisons are plain code-unit
    // comparisons. Padding blanks fold to themselves and sort before any character.
    // Only the keys are padded: the rows keep their texts as they are.
    std::vector<QString> keys;
    keys.reserve(m_rows.size());
    for (const QStringList &r : m_rows) {
        const QString &t = r[c];
        if (padded && t.size() < SortFieldWidth)
            keys.push_back(
                (QString(SortFieldWidth - t.size(), QLatin1Char(' ')) + t).toCaseFolded());
        else
            keys.push_back(t.toCaseFolded());
    }
    std::vector<std::size_t> index(m_rows.size());
    std::iota(index.begin(), index.end(), std::size_t{0});
    if (order == Order::Ascending)
        std::stable_sort(index.begin(), index.end(),
                         [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(index.begin(), index.end(),
                         [&keys](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
    std::vector<QStringList> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t i : index)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);
}
