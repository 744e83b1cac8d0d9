#pragma once

#include "core/merge/RosterMerge.h"
#include "core/statements/WritePreview.h"

#include <QString>
#include <QStringList>

// The words in which the command line, the window and the preview of a merge or a
// patch tell the user what it does, so that all three say the same.

// A count of cells or rows as a text: "1 cella", "2 celle"; "1 riga", "2 righe".
QString cellsText(qsizetype n);
QString rowsText(qsizetype n);

// A player as "Rossi Niccolò (PlayerId 1, Valdimare Aironi)", a team as "Valdimare
// Aironi (squadra 0)".
QString entryText(const RosterMerge &merge, int entry);

// A player as the lists show him, "Rossi Niccolò"; a team's row as its label.
QString entryName(const MergeEntry &entry);

// What each kind of unmatched row is called in a count: "nuovo nell'altro", "tolto
// dall'altro", …; for a patch "non trovato nel roster".
QString unmatchedKindName(const RosterMerge &merge, MergeUnmatched::Kind kind, int count);

// The unmatched rows of one table counted by kind, in the order of the kinds: "1 nuovo
// nell'altro, 2 tolti dall'altro"; empty when there are none.
QString unmatchedCounts(const RosterMerge &merge, RosterTable table);

// One table's line of the summary: "players.dbf: 400 celle dall'altro, 3 tenute come
// nel mio, 1 conflitto; 2001 righe appaiate", or why the table was left out.
QString summaryLine(const RosterMerge &merge, const MergeTableSummary &summary);

// The cells kept as Mio has them: changed only there, or alike in both.
int cellsKeptAsMio(const MergeTableSummary &summary);

// What the write will change, with the choices as they stand, for the preview window:
// the cells and rows per table, the conflicts settled each way, the rows left out, and
// one line per cell.
WritePreview mergePreview(const RosterMerge &merge);
