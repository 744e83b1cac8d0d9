#pragma once

#include "core/roster/RosterModel.h"
#include "core/rosterdb/table/TableIdentity.h"

#include <QLatin1StringView>
#include <QString>

#include <array>
#include <vector>

// The team playbooks of playmap.dbf as the playbook window uses them: the first four
// offensive playbooks of each team (core/readers/PlaymapReader.h reads them).

// The playbook names; a name's position is its code, and the position chosen in a
// playbook list.
inline constexpr std::array<QLatin1StringView, 30> PlaybookNames = {{
    QLatin1StringView("Shooter A"),    QLatin1StringView("Balance"),
    QLatin1StringView("Rocket Fuel"),  QLatin1StringView("Triple Threat"),
    QLatin1StringView("Options"),      QLatin1StringView("Cavalier"),
    QLatin1StringView("Zipper"),       QLatin1StringView("Sonic"),
    QLatin1StringView("Philly"),       QLatin1StringView("Rising Sun"),
    QLatin1StringView("Rip Iso"),      QLatin1StringView("Bulls Eye"),
    QLatin1StringView("Boston"),       QLatin1StringView("Single Double"),
    QLatin1StringView("Playmaker"),    QLatin1StringView("Flare"),
    QLatin1StringView("Double Power"), QLatin1StringView("Double Back Screen"),
    QLatin1StringView("Power C"),      QLatin1StringView("High Screen"),
    QLatin1StringView("Power PF"),     QLatin1StringView("Mid Power"),
    QLatin1StringView("Screen Game"),  QLatin1StringView("Highflyer SG"),
    QLatin1StringView("Highflyer SF"), QLatin1StringView("Shuffle"),
    QLatin1StringView("Scorer PF"),    QLatin1StringView("Scorer SF"),
    QLatin1StringView("Scorer SG"),    QLatin1StringView("Shooter B"),
}};

inline constexpr int ShownPlaybooks = 4;
// The columns of the four shown playbooks: read by the load, written by the save.
inline constexpr std::array<QLatin1StringView, ShownPlaybooks> PlaybookColumns = {{
    QLatin1StringView("OFF_1"),
    QLatin1StringView("OFF_2"),
    QLatin1StringView("OFF_3"),
    QLatin1StringView("OFF_4"),
}};

// One row of playmap.dbf.
struct PlaymapEntry
{
    qint16 TEAMNUM = 0;
    std::array<qint16, ShownPlaybooks> OFF{}; // OFF_1 .. OFF_4

    friend bool operator==(const PlaymapEntry &, const PlaymapEntry &) = default;
};

inline constexpr int PlaymapCapacity = 61;

// The rows in table order from index 0; the entries after the last row read are
// zeros and are never matched.
struct PlaymapRows
{
    std::array<PlaymapEntry, PlaymapCapacity> entries{};
    int count = 0;
    TableIdentity identity; // playmap.dbf as it was read: a save requires it unchanged
};

// The first row read for the team, or nullptr.
const PlaymapEntry *findPlaymapEntry(const PlaymapRows &rows, qint16 teamNum);

// A team of the team list: its row in Teams (slot 0) and its number, so that a row
// left out of the list cannot shift the others.
struct PlaybookTeam
{
    int row = 0;
    qint16 TEAMNUM = 0;
    QString label;
};

// The rows of Teams whose TEAMNAME and CITYNAME are not both empty, in row order,
// with their team labels.
std::vector<PlaybookTeam> playbookTeams(const TeamTable &teams);

// The position to select in a playbook list for a stored code: the code itself,
// or -1 (no selection) for a code that names no playbook.
int playbookListIndex(qint16 code);

// The codes a save writes: the chosen position of each list, or, for a list
// without a selection, the code the row holds (one that names no playbook and so
// could not be shown), so that an untouched list writes back what was stored.
std::array<int, ShownPlaybooks> playbookCodesToSave(const std::array<int, ShownPlaybooks> &chosen,
                                                    const PlaymapEntry &stored);
