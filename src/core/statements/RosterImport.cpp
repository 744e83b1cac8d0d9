#include "core/statements/RosterImport.h"

#include "core/statements/TeamUpdate.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QStringList &sqlNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const RatingBox &box : RatingBoxes)
            list.append(ratingSqlName(box));
        return list;
    }();
    return names;
}

} // namespace

bool takesPartInImport(const PlayerRecord &player)
{
    return player.Team < LeagueTeamsEnd || player.Team == FreeAgentsTeam;
}

namespace {

// Where each old player is, by id and by name, so that the search for each new
// player reads no records: the first one the same from newIndex on, else the
// first one the same from the top (what isSamePlayer decides, record by record).
class OldPlayerIndex
{
public:
    explicit OldPlayerIndex(const PlayerArray &olds)
    {
        const int oldCount = loadedPlayerCount(olds);
        for (int k = 0; k < oldCount; ++k) {
            const PlayerRecord &p = olds[static_cast<std::size_t>(k)];
            m_byId[p.PlayerId].push_back(k);
            m_byName[{p.FName, p.Name}].push_back(k);
        }
    }

    int find(const PlayerRecord &wanted, int newIndex, double numIdMax) const
    {
        const std::vector<int> *places = nullptr;
        if (wanted.PlayerId <= numIdMax) {
            if (const auto it = m_byId.find(wanted.PlayerId); it != m_byId.end())
                places = &it->second;
        } else if (const auto it = m_byName.find({wanted.FName, wanted.Name});
                   it != m_byName.end()) {
            places = &it.value();
        }
        if (!places)
            return -1;
        const auto at = std::lower_bound(places->begin(), places->end(), newIndex);
        return at != places->end() ? *at : places->front();
    }

private:
    std::unordered_map<qint16, std::vector<int>> m_byId;
    QHash<std::pair<QString, QString>, std::vector<int>> m_byName;
};

} // namespace

int importCounterpart(const RosterModel &model, int newIndex, double numIdMax)
{
    return OldPlayerIndex(model.OldPlayers())
        .find(model.NewPlayers()[static_cast<std::size_t>(newIndex)], newIndex, numIdMax);
}

QString importFoundStatement(const PlayerRecord &oldPlayer, qint16 newPlayerId,
                             const QString &assignments)
{
    // int, so that the absolute value of -32768 is written as it is.
    const int playable = std::abs(static_cast<int>(oldPlayer.IsPlayable));
    return teamUpdateStatement(oldPlayer.RosterPos, oldPlayer.Team, playable,
                               QString::number(newPlayerId), assignments);
}

QString importNotFoundStatement(qint16 newPlayerId)
{
    return QLatin1String("UPDATE players SET TEAM = 50, ISPLAYABLE = 0 WHERE PLAYERID=") +
           QString::number(newPlayerId);
}

QString importRatingAssignments(const PlayerRecord &oldPlayer, const ImportRequest &request,
                                bool hotSpotsApply)
{
    QString text;
    text.reserve(1024);
    const int boxes = hotSpotsApply ? static_cast<int>(RatingBoxes.size()) : FirstHotSpotBox;
    for (int j = 0; j < boxes; ++j) {
        const auto box = static_cast<std::size_t>(j);
        if (!request.ticked[box])
            continue;
        text += QLatin1Char(',');
        text += sqlNames()[j];
        text += QString::number(oldPlayer.*(RatingBoxes[box].column->member));
    }
    return text;
}

ImportPlan ImportStatements(const RosterModel &model, const ImportRequest &request)
{
    bool anyRating = false;
    for (bool ticked : request.ticked)
        anyRating = anyRating || ticked;
    const bool withRatings = request.withRatings && anyRating;
    const bool hotSpotsApply = model.NewHasHotspots() && model.OldHasHotspots();

    ImportPlan plan;
    const PlayerArray &news = model.NewPlayers();
    const int newCount = loadedPlayerCount(news);
    const OldPlayerIndex olds(model.OldPlayers());
    plan.statements.reserve(static_cast<std::size_t>(newCount));
    plan.steps.reserve(static_cast<std::size_t>(newCount));
    for (int i = 0; i < newCount; ++i) {
        const PlayerRecord &player = news[static_cast<std::size_t>(i)];
        if (!takesPartInImport(player))
            continue;
        const int o = olds.find(player, i, request.numIdMax);
        if (o < 0) {
            plan.statements.push_back(importNotFoundStatement(player.PlayerId));
            plan.steps.push_back({i, -1});
            if (player.Team != FreeAgentsTeam)
                ++plan.notFound;
            continue;
        }
        const PlayerRecord &old = model.OldPlayers()[static_cast<std::size_t>(o)];
        plan.statements.push_back(importFoundStatement(
            old, player.PlayerId,
            withRatings ? importRatingAssignments(old, request, hotSpotsApply) : QString()));
        plan.steps.push_back({i, o});
    }
    return plan;
}
