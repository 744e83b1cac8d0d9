#include "core/roster/PlayerSelection.h"

#include "core/roster/PlayerIdentity.h"
#include "core/roster/TextValues.h"
#include "core/roster/WholeNumber.h"

#include <algorithm>

TeamPlayers teamPlayers(const RosterModel &model, qint16 teamNum)
{
    TeamPlayers list;
    const PlayerArray &players = model.NewPlayers();
    for (int i = 0; i < PlayerCapacity && players[static_cast<std::size_t>(i)].InUse; ++i) {
        const PlayerRecord &r = players[static_cast<std::size_t>(i)];
        if (r.Team != teamNum)
            continue;
        if (static_cast<int>(list.entries.size()) == SlotTeamPlayersCapacity) {
            ++list.leftOut;
            continue;
        }
        TeamPlayerEntry e;
        e.Index = static_cast<qint16>(list.entries.size());
        e.PlayerId = r.PlayerId;
        e.FName = trimBlanks(r.FName);
        e.Name = trimBlanks(r.Name);
        e.recordIndex = i;
        list.items << e.Name + QLatin1Char(' ') + e.FName;
        list.entries.push_back(std::move(e));
    }
    return list;
}

std::vector<int> oldCounterparts(const RosterModel &model, int newIndex, double numIdMax,
                                 double numIdMaxRex)
{
    const PlayerRecord &r = model.NewPlayers()[static_cast<std::size_t>(newIndex)];
    const PlayerArray &old = model.OldPlayers();
    const double rex = roundHalfToEven(numIdMaxRex);
    const int start =
        r.PlayerId > numIdMax
            ? static_cast<int>(std::clamp(rex, 0.0, static_cast<double>(PlayerCapacity)))
            : newIndex;

    const auto walk = [&](int from, int to) {
        std::vector<int> found;
        for (int i = from; i < to && old[static_cast<std::size_t>(i)].InUse; ++i) {
            if (isSamePlayer(r, old[static_cast<std::size_t>(i)], numIdMax))
                found.push_back(i);
        }
        return found;
    };
    std::vector<int> found = walk(start, PlayerCapacity);
    if (found.empty())
        found = walk(0, start);
    return found;
}
