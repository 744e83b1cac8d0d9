#pragma once

#include "core/roster/RosterModel.h"
#include "core/statements/BulkUpdate.h"
#include "core/statements/RosterImport.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the league-wide writes will change, worked out before they run: their
// statements are executed on a copy of the new roster in memory (ModelStatement),
// and the copy is compared with the roster as loaded. Nothing here touches a table.

// What a window shows before it writes: a summary, a warning when there is one,
// and the details line by line.
struct WritePreview
{
    QString summary;
    QString warning;
    QStringList lines;
    // The new roster's players as the statements leave them.
    std::vector<PlayerRecord> after;
};

struct ImportPreview
{
    struct Move
    {
        int newIndex = -1;
        qint16 fromTeam = 0;
        qint16 toTeam = 0;
    };
    struct RatingCount
    {
        int box = 0;     // in RatingBoxes
        int changed = 0; // players whose value changes
    };
    int statements = 0;
    std::vector<Move> moves;      // players found whose team changes
    std::vector<Move> freeAgents; // players not found whose team changes: made free agents
    // Free agents not found, who stay free agents and are now locked (a free agent
    // already locked changes in nothing and is in neither list).
    std::vector<Move> locked;
    std::vector<RatingCount> ratings; // one per ticked box, in box order
    std::vector<PlayerRecord> after;
};

// Executes the plan's statements on a copy of the new roster. Throws DbError when
// a statement cannot be worked out (as the engine would refuse it).
ImportPreview previewImport(const RosterModel &model, const ImportRequest &request,
                            const ImportPlan &plan);
WritePreview importPreviewText(const RosterModel &model, const ImportPreview &preview);

struct BulkPreview
{
    // A player whose new value leaves the ratings' range.
    struct OutOfRange
    {
        int newIndex = -1;
        QString player; // "Name FName"
        QString team;   // as the team lists show it
        int before = 0;
        int after = 0;
    };
    QString column;  // as the rating list labels it ("Velocità")
    int matched = 0; // rows the statement selects
    int changed = 0; // of which the value changes
    int minBefore = 0;
    int maxBefore = 0;
    int minAfter = 0;
    int maxAfter = 0;
    int outsideRange = 0;            // results below 0 or above 99
    std::vector<OutOfRange> outside; // those players, in table order
    std::vector<PlayerRecord> after;
};

// The bulk update's statement executed on a copy of the new roster. Throws DbError
// as previewImport does.
BulkPreview previewBulkUpdate(const RosterModel &model, const BulkUpdate &update);
WritePreview bulkPreviewText(const BulkPreview &preview);
