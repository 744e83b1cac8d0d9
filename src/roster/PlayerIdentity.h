#pragma once

#include "roster/PlayerRecord.h"

#include <QStringView>

// The numeric value of a setting text such as NumIdMax: the number the text begins
// with after leading blanks and tabs, 0 when it begins with none. A sign and a decimal
// fraction belong to the number ("-5" is -5, "12.7abc" is 12.7); an exponent or a
// hexadecimal prefix does not ("1e3" is 1). Empty text is 0.
double numericValue(QStringView text);

// Whether oldRecord is the old-roster counterpart of newRecord. numIdMax is the
// numeric value of NumIdMax: a new player whose PlayerId is at most numIdMax is the
// old player with the same PlayerId; above it, the one with the same FName and Name,
// compared exactly as stored (letter case and trailing blanks count).
bool isSamePlayer(const PlayerRecord &newRecord, const PlayerRecord &oldRecord, double numIdMax);
