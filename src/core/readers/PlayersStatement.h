#pragma once

#include <QString>

// The statement that reads a roster's players: the 48 columns of the record, and the
// 14 hot-spot columns too when hasHotspots.
QString playersSelectStatement(bool hasHotspots);
