#pragma once

#include "core/merge/RosterTables.h"
#include "core/write/RosterWrite.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <vector>

// Two rosters made from one base, merged into the first ("Unisci Roster"), or a patch
// laid over a roster: what each table takes, what clashes, who could not be paired, the
// user's choice for every clash, and the write that carries it out.
//
// Every stored field of the four tables is read through the engine and compared as
// stored (the field's bytes and its Null bit): a value that only the other roster
// ("Altro") changed since the base is taken, byte for byte; one that only this roster
// ("Mio") changed stays; one that both changed, each its own way, is a conflict that
// stays Mio's until the user chooses Altro. The identity columns (PlayerId, Name and
// FName of players, TEAMNUM of teams and playmap) and _NullFlags as a whole are never
// merged as values. Records are never added nor removed: the game's tables keep their
// rows.

enum class MergeSide { Mio, Altro };

struct MergeOptions
{
    double numIdMax = 300;  // PlayerId up to this: paired by id; above: by FName and Name
    double numIdMaxRex = 0; // the row where the walk of players paired by name starts
};

// A player (his players and appearance rows) or a team (its teams and playmap rows).
struct MergeEntry
{
    enum class Kind { Player, Team };
    Kind kind = Kind::Player;
    qint16 playerId = 0;
    QString name;       // without the blanks that pad it
    QString fName;      // the same
    qint16 teamNum = 0; // a player's Team, a team's TEAMNUM
    QString team;       // that team's label in Mio's teams.dbf; empty when it has none
};

struct MergeConflict
{
    RosterTable table = RosterTable::Players;
    int entry = 0;       // into entries()
    QString column;      // as Mio spells it
    bool hasBase = true; // false: the base lacks the row or the column
    QString base;        // the three values as shown (shownText()); base empty without one
    QString mio;
    QString altro;
    MergeSide choice = MergeSide::Mio;
};

// A row that the merge could not pair, or paired without a base.
struct MergeUnmatched
{
    // The engine has no INSERT nor DELETE: a row one roster lacks is never added or
    // removed, only listed with what happened to it.
    enum class Kind {
        NewInAltro,     // only Altro has it (the base does not): not added
        GoneFromAltro,  // the base and Mio have it, Altro no longer: it stays in Mio
        NewInMio,       // only Mio has it (the base does not): it stays as it is
        GoneFromMio,    // the base and Altro have it, Mio no longer (renamed, say): not
                        // added; a patch's row that the roster does not have
        NotInBase,      // paired, but the base has no row (or several) for it: every
                        // difference is a conflict
        SeveralInAltro, // several rows of Altro pair with it: not merged
        SeveralInMio,   // it pairs with an Altro row that other rows of Mio pair with too,
                        // or shares its TEAMNUM with another: not merged
    };
    Kind kind = Kind::NewInMio;
    RosterTable table = RosterTable::Players;
    int entry = 0;      // into entries()
    int candidates = 0; // the rows found, for the Several kinds and NotInBase
};

// One field that the write changes with the choices as they stand, as a preview lists it.
struct MergeChange
{
    RosterTable table = RosterTable::Players;
    int entry = 0;  // into entries()
    QString column; // as Mio spells it
    QString before; // Mio's value and the one written, as shown (shownText())
    QString after;
    int conflict = -1; // the conflict chosen Altro that it carries out; -1 for a cell taken
};

struct MergeTableSummary
{
    RosterTable table = RosterTable::Players;
    QString fileName;    // as Mio spells it
    bool merged = false; // false: `why` says what kept the table out
    QString why;         // "non unita: manca nel roster base", "la patch non la cambia"
    int rowsPaired = 0;
    int rowsUnpaired = 0; // appearance rows missing beside their player, unpaired rows
    int cellsTaken = 0;   // changed only in Altro
    int cellsKept = 0;    // changed only in Mio
    int cellsAlike = 0;   // changed alike in both
    int conflicts = 0;
    QStringList skippedColumns;     // "HOTSPOT_0: manca nel roster altro"
    QStringList columnsWithoutBase; // compared without the base: every difference clashes
};

struct MergeParts;

class RosterMerge
{
public:
    // Reads the three folders (every stored field of players, appearance, teams and,
    // where all three have it, playmap) and works the merge into `mio` out, writing
    // nothing. Throws MergeError naming the roster, the table and the row when a
    // required table or column is missing or cannot be read.
    static RosterMerge ofFolders(const QString &base, const QString &mio, const QString &altro,
                                 const MergeOptions &options);

    explicit RosterMerge(std::shared_ptr<MergeParts> parts);
    ~RosterMerge();
    RosterMerge(RosterMerge &&) noexcept;
    RosterMerge &operator=(RosterMerge &&) noexcept;

    const QString &mioFolder() const;
    // What the history names the write after: "Unisci: <Altro folder>", "Patch: <name>".
    QString historyLabel() const;

    const std::vector<MergeTableSummary> &summary() const;
    const std::vector<MergeEntry> &entries() const;
    const std::vector<MergeConflict> &conflicts() const; // by table, then row, then column
    const std::vector<MergeUnmatched> &unmatched() const;

    // The user's choice for one conflict, for every conflict of a column of a table, of
    // an entry (a player's or a team's), or of all; the last three return how many
    // conflicts they set.
    void choose(std::size_t conflict, MergeSide side);
    int chooseColumn(RosterTable table, QStringView column, MergeSide side);
    int chooseEntry(int entry, MergeSide side);
    int chooseAll(MergeSide side);

    // What the write changes with the choices as they stand: fields and records.
    struct Pending
    {
        int cells = 0;
        int rows = 0;
    };
    Pending pending(RosterTable table) const;
    bool hasChanges() const;
    // Every field the write changes, table by table in Mio's row order.
    std::vector<MergeChange> changes() const;

    // What the user is told beside the summary: a patch made on another base, or with
    // another NumIdMax.
    const QStringList &notices() const;
    // True for a patch laid over the roster, false for the merge of two folders.
    bool fromPatch() const;

    // The write into Mio through the one write path: the fields taken as raw bytes of
    // their tables, under `label` in the folder's history, and every table of Mio that
    // was read named as expected, so that a change made by another program since the
    // read refuses the whole write.
    WriteRequest writeRequest(const QString &programDir, const QString &label) const;

    // What an unmatched row's kind means here ("nuovo nel roster altro: non aggiunto",
    // "nella patch ma non nel roster: non applicato").
    QString unmatchedText(MergeUnmatched::Kind kind) const;

    // For the patches.
    const MergeParts &parts() const { return *m_parts; }

private:
    std::shared_ptr<MergeParts> m_parts;
};

// "mio", "altro".
QString sideText(MergeSide side);
