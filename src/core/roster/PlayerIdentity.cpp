#include "core/roster/PlayerIdentity.h"

bool isSamePlayer(const PlayerRecord &newRecord, const PlayerRecord &oldRecord, double numIdMax)
{
    if (newRecord.PlayerId <= numIdMax)
        return oldRecord.PlayerId == newRecord.PlayerId;
    return oldRecord.FName == newRecord.FName && oldRecord.Name == newRecord.Name;
}
