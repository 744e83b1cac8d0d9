#pragma once

// What a merge is made of, as its builders (the folders' merge, a patch's plan) fill it
// in. Only the files of core/merge include this.

#include "core/merge/RosterMerge.h"

#include <QByteArray>

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>

// One field that the write may change in Mio.
struct PendingCell
{
    RosterTable table = RosterTable::Players;
    std::int64_t record = 0; // Mio's record
    int column = 0;          // Mio's column
    QByteArray bytes;        // the field's new bytes
    bool null = false;       // its new Null bit
    bool shortValue = false; // its new V/Q length bit
    int conflict = -1;       // -1: taken; else taken when that conflict is chosen Altro
    int entry = 0;
    // Where the value comes from in Altro (the folders' merge): a patch made from the
    // merge reads its text there. -1 for a patch's own cells.
    std::int64_t sourceRecord = -1;
    int sourceColumn = -1;
    QString shownAfter; // a patch's cell: its new value as shown (shownText())
};

struct MergeParts
{
    std::shared_ptr<const RosterTables> mio;
    std::shared_ptr<const RosterTables> altro; // null for a patch's plan
    QString labelPrefix;                       // "Unisci", "Patch"
    QString sourceName;                        // the Altro folder's name, the patch's name
    bool fromPatch = false;                    // Altro is a patch, Base its values before
    std::vector<MergeTableSummary> summary;
    std::vector<MergeEntry> entries;
    std::vector<MergeConflict> conflicts;
    std::vector<MergeUnmatched> unmatched;
    std::vector<PendingCell> cells; // in the order of the conflicts among them
    QStringList notices;

    // A table's line of the summary: its file as read, else the name it would have.
    static MergeTableSummary tableSummary(RosterTable table, const TableRead &read);
    // `conflict` listed, and `cell` taken only when it is chosen Altro.
    void addConflict(PendingCell &cell, MergeTableSummary &tableSummary, MergeConflict conflict);
};

// The columns a table is paired by, never merged as values: PlayerId, Name and FName of
// players, TEAMNUM of teams and playmap; appearance has none.
QStringList identityColumns(RosterTable table);
bool isIdentityColumn(RosterTable table, QStringView column);

// The merge of three rosters read already (the patch's export passes the base as Mio
// too); RosterMerge::ofFolders() reads them and calls this.
std::shared_ptr<MergeParts> mergeTables(std::shared_ptr<const RosterTables> base,
                                        std::shared_ptr<const RosterTables> mio,
                                        std::shared_ptr<const RosterTables> altro,
                                        const MergeOptions &options);
