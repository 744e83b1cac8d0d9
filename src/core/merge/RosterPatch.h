#pragma once

#include "core/merge/CellValues.h"
#include "core/merge/RosterMerge.h"
#include "core/merge/RosterTables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// A roster patch: what one roster changed since its base, cell by cell, as a folder
// that travels without the rosters themselves:
//
//   NAME.qpatch/manifest.ini     [QPATCH] Formato=1, Nome, Descrizione, Creato, Base,
//                                Modificato, NumIdMax, Tabelle=players,teams; [Base] with
//                                one line per table of the base, players.dbf=<size>
//                                <SHA-256>; then per changed table a section with
//                                File=players.csv, Righe=<changed rows>, Celle=<cells>
//   NAME.qpatch/players.csv      one CSV per changed table, in the highlighter diff
//                                format (PatchCsv.h): "@@" and the key columns
//                                (PlayerId, Name, FName; TEAMNUM for teams and
//                                playmap; appearance rows by their player's key), then
//                                the changed columns; one "->" row per changed row, its
//                                changed cells "before->after", the others their value.
//
// A patch carries values as text (CellValues.h: C, N, F, I, L and D columns), which
// give the same bytes back in a column of the same kind. Applying one is a merge whose
// base is the patch's "before" and whose other side is its "after": a cell that still
// holds "before" takes "after", one that holds "after" already stays, any other is a
// conflict. A patch row finds its record by the players' identity rule (the id up to
// NumIdMax, else FName and Name, without the blanks that pad them: a patch may meet
// a table of other widths) or by TEAMNUM, among all the roster's rows; none or
// several leave it out, listed.

inline constexpr int PatchFormat = 1;
inline constexpr char PatchSuffix[] = ".qpatch";

struct PatchChange
{
    int column = 0; // into PatchTable::columns
    CellText before;
    CellText after;
};

// A cell of a changed row that did not change, shown with its value for whoever reads
// the file; applying the patch does not look at it.
struct PatchValue
{
    int column = 0; // into PatchTable::columns
    CellText value;
};

struct PatchRow
{
    int line = 0; // in its CSV file, from 1; 0 for a patch not read from files
    qint16 playerId = 0;
    QString name;  // without the blanks that pad it
    QString fName; // the same
    qint16 teamNum = 0;
    std::vector<PatchChange> changes;
    std::vector<PatchValue> unchanged;
};

struct PatchTable
{
    RosterTable table = RosterTable::Players;
    QStringList columns; // the changed ones, after the key columns
    std::vector<PatchRow> rows;

    QString fileName() const; // "players.csv"
    int cellCount() const;
};

// A table file of the base the patch was made on, as it was: a roster that holds the
// very same files is that base.
struct PatchBaseTable
{
    QString file; // "players.dbf"
    qint64 size = 0;
    QString sha256; // 64 lower-case hexadecimal digits
};

struct RosterPatch
{
    QString name;
    QString description; // free text, on one line
    QString created;     // ISO 8601, UTC
    QString base;        // the folders' names it was made from, for whoever reads it
    QString modified;
    double numIdMax = 300; // the one the export paired players by
    std::vector<PatchBaseTable> baseTables;
    std::vector<PatchTable> tables; // in the order of AllRosterTables, changed ones only
};

// What `modified` changed since `base`, as a patch named `name`; with the merge that
// found it (its summary and its unmatched rows: a player who has no row in the base
// cannot be carried) and the columns a patch cannot carry. Throws MergeError as
// RosterMerge::ofFolders() does.
struct PatchExport
{
    RosterPatch patch;
    RosterMerge merge;
    QStringList notCarried; // "DATA_T: T, che una patch non porta"
};
PatchExport exportPatch(const QString &base, const QString &modified, const QString &name,
                        const QString &description, const MergeOptions &options);

// The folder's files as exportPatch() makes them. Throws MergeError, leaving nothing
// behind, when the folder exists already or cannot be written.
void writePatch(const RosterPatch &patch, const QString &folder);

// The manifest and every CSV it names, checked whole: a file or line that is not of
// a patch of ours throws MergeError naming the file and the line.
RosterPatch readPatch(const QString &folder);
// The same from the bytes of the files: `file` gives a CSV's bytes, nullopt when
// there is no such file. For the reader above and the fuzzer.
RosterPatch parsePatch(const QByteArray &manifest,
                       const std::function<std::optional<QByteArray>(const QString &)> &file);

// The patch laid over the roster in `folder` (its "Mio"): what it takes, what
// clashes, who is not found. A roster that is not the patch's base (its tables are not
// the files the manifest names), or a NumIdMax that is not the patch's, is said in the
// merge's notices: the patch goes by values all the same. Writes nothing. Throws
// MergeError when the roster cannot be read, or when a value of the patch cannot be
// stored in its column (naming the file, the line and the column).
RosterMerge planPatch(const RosterPatch &patch, const QString &folder, const MergeOptions &options);
