#include "sql/RosterImport.h"

#include "roster/PlayerIdentity.h"
#include "sql/TeamUpdate.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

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

int importCounterpart(const RosterModel &model, int newIndex, double numIdMax)
{
    const PlayerArray &olds = model.OldPlayers();
    const PlayerRecord &wanted = model.NewPlayers()[static_cast<std::size_t>(newIndex)];
    const int oldCount = loadedPlayerCount(olds);
    for (int k = newIndex; k < oldCount; ++k) {
        if (isSamePlayer(wanted, olds[static_cast<std::size_t>(k)], numIdMax))
            return k;
    }
    for (int k = 0; k < std::min(newIndex, oldCount); ++k) {
        if (isSamePlayer(wanted, olds[static_cast<std::size_t>(k)], numIdMax))
            return k;
    }
    return -1;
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
    plan.statements.reserve(static_cast<std::size_t>(newCount));
    plan.steps.reserve(static_cast<std::size_t>(newCount));
    for (int i = 0; i < newCount; ++i) {
        const PlayerRecord &player = news[static_cast<std::size_t>(i)];
        if (!takesPartInImport(player))
            continue;
        const int o = importCounterpart(model, i, request.numIdMax);
        if (o < 0) {
            plan.statements.push_back(importNotFoundStatement(player.PlayerId));
            plan.steps.push_back({i, -1});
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
