#pragma once

#include "core/roster/RosterModel.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <QtGlobal>

// The labels of the codes stored in the roster tables, and the superstar value list.
// Pure functions: no side effects, no widgets.

// The height label of a height in inches: 79 gives 6' 07" (feet, apostrophe, blank,
// two-digit inches, double quote). Codes outside 63..91 give the empty text.
QString HeightLabel(qint16 code);

// Position codes 0..4: "C", "PF", "SF", "SG", "PG"; any other code the empty text.
QString AssegnaPos(qint16 iPos);
// Roster-position codes 0..14: "Starting C" .. "Injured 3"; any other the empty text.
QString AssegnaRoosterPos(qint16 iPos);
// The label of the first team of Teams (slot 0) whose TEAMNUM is iPos; the empty text
// when none matches.
QString AssegnaTeam(qint16 iPos, const TeamTable &teams);
// The decimal text of a string of binary digits, first character most significant;
// any character other than "1" counts as 0, the empty string gives "0". The value is
// 16-bit: a string worth more than 32767 gives "32767".
QString TornaValoreDec(const QString &cString);

// The team label: trimmed city, a blank and trimmed name, or the trimmed name alone
// when the two trimmed texts are equal.
QString teamLabel(QStringView cityName, QStringView teamName);

// The items of the position lists: the five labels in code order, then "  " (two
// blanks) for no position, so that item index = code.
QStringList positionListItems();
// The 15 roster-position labels in code order.
QStringList rosterPositionListItems();
// "0" .. "255": each eight-digit binary string from all zeros to all ones through
// TornaValoreDec, so that an item's index equals its value.
QStringList superstarValueList();
