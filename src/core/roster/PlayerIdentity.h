#pragma once

#include "core/roster/PlayerRecord.h"

// Whether oldRecord is the old-roster counterpart of newRecord. numIdMax is the
// numeric value of NumIdMax: a new player whose PlayerId is at most numIdMax is the
// old player with the same PlayerId; above it, the one with the same FName and Name,
// compared exactly as stored (letter case and trailing blanks count).
bool isSamePlayer(const PlayerRecord &newRecord, const PlayerRecord &oldRecord, double numIdMax);
