#pragma once

#include "core/roster/PlayerRecord.h"

#include <QString>

#include <span>
#include <vector>

// An UPDATE of players carried out on records in memory, the way the table engine
// carries it out on players.dbf: parsed by the engine's parser, each expression
// evaluated by the engine's evaluator from the row's values before the statement,
// and each result stored as the roster's whole-number columns store it (rounded
// half away from zero). A preview computed here is what the write then does.

// Executes statement on players and returns the rows the WHERE matched, whether
// their values changed or not (the engine counts them all), in order. Throws DbError, with
// nothing changed, for a statement that is no UPDATE of players, a column the
// records do not hold, a division by zero or a result outside the 16-bit range.
std::vector<int> applyPlayersUpdate(std::span<PlayerRecord> players, const QString &statement);
