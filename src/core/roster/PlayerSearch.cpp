#include "core/roster/PlayerSearch.h"

#include "core/roster/CodeTables.h"
#include "core/roster/PlayerSelection.h"
#include "core/roster/TextValues.h"

#include <algorithm>

namespace {

// Accents once decomposed, and the punctuation a name may or may not be typed with:
// apostrophes, hyphens and dashes, dots.
bool isIgnored(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Punctuation_Dash:
        return true;
    default:
        break;
    }
    switch (c.unicode()) {
    case u'\'':
    case u'.':
    case u'\u2018': // ‘
    case u'\u2019': // ’
    case u'\u02BC': // ʼ
    case u'`':
    case u'\u00B4': // ´
        return true;
    default:
        return false;
    }
}

// The rows the loader filled hold their own index; the rows after them are zeroed.
int loadedTeamCount(const TeamTable &teams)
{
    int n = 1;
    while (n < TeamCapacity && teams[static_cast<std::size_t>(n)][0].Index == n)
        ++n;
    return n;
}

// The first team row of a number, as the team lists and AssegnaTeam find it.
int teamRowOf(const TeamTable &teams, int slot, qint16 teamNum)
{
    const int loaded = loadedTeamCount(teams);
    for (int r = 0; r < loaded; ++r) {
        if (teams[static_cast<std::size_t>(r)][static_cast<std::size_t>(slot)].TEAMNUM == teamNum)
            return r;
    }
    return -1;
}

} // namespace

QString searchKey(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!isIgnored(c))
            key.append(c);
    }
    return key.toCaseFolded().trimmed();
}

NameSearch::NameSearch(QStringView query)
    : m_key(searchKey(query))
{
}

bool NameSearch::matches(const PlayerRecord &player) const
{
    if (m_key.isEmpty())
        return false;
    const QString name = searchKey(player.Name);
    const QString fName = searchKey(player.FName);
    return name.contains(m_key) || fName.contains(m_key) ||
           (name + QLatin1Char(' ') + fName).contains(m_key) ||
           (fName + QLatin1Char(' ') + name).contains(m_key);
}

std::vector<PlayerMatch> searchPlayers(const RosterModel &model, const NameSearch &search)
{
    struct Found
    {
        QString name;
        QString fName;
        PlayerMatch match;
    };
    std::vector<Found> found;
    if (search.isEmpty())
        return {};
    const PlayerArray &players = model.NewPlayers();
    const int count = loadedPlayerCount(players);
    for (int i = 0; i < count; ++i) {
        const PlayerRecord &p = players[static_cast<std::size_t>(i)];
        if (!search.matches(p) || teamRowOf(model.Teams(), 0, p.Team) < 0)
            continue;
        const QString name = trimBlanks(p.Name);
        const QString fName = trimBlanks(p.FName);
        found.push_back({searchKey(name),
                         searchKey(fName),
                         {i, joinedNames(name, fName) + QString::fromUtf8(" — ") +
                                 AssegnaTeam(p.Team, model.Teams())}});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.name != b.name ? a.name < b.name : a.fName < b.fName;
    });
    std::vector<PlayerMatch> matches;
    matches.reserve(found.size());
    for (Found &f : found)
        matches.push_back(std::move(f.match));
    return matches;
}

std::optional<SlotChoice> slotChoiceOf(const RosterModel &model, int slot, int recordIndex)
{
    if (recordIndex < 0 || recordIndex >= loadedPlayerCount(model.NewPlayers()))
        return std::nullopt;
    const PlayerRecord &p = model.NewPlayers()[static_cast<std::size_t>(recordIndex)];
    const int teamRow = teamRowOf(model.Teams(), slot, p.Team);
    if (teamRow < 0)
        return std::nullopt;
    const TeamPlayers list = teamPlayers(
        model,
        model.Teams()[static_cast<std::size_t>(teamRow)][static_cast<std::size_t>(slot)].TEAMNUM);
    for (const TeamPlayerEntry &e : list.entries) {
        if (e.recordIndex == recordIndex)
            return SlotChoice{teamRow, e.Index};
    }
    return std::nullopt;
}
