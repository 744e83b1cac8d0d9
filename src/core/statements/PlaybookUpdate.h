#pragma once

#include "core/roster/Playmap.h"

#include <QString>

#include <array>

// "UPDATE playmap SET OFF_1 = c1,OFF_2 = c2,OFF_3 = c3,OFF_4 = c4 WHERE TEAMNUM=t":
// a blank on both sides of each "=" of the assignments, none after the commas and
// none after "TEAMNUM=".
QString playbookUpdateStatement(const std::array<int, ShownPlaybooks> &codes, int teamNum);
