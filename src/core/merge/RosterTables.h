#pragma once

#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/TableIdentity.h"

#include <QLatin1StringView>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The tables a merge reads, in the order it reports them. Rows of appearance follow
// the players row for row; teams and playmap are keyed by TEAMNUM.
enum class RosterTable { Players, Appearance, Teams, Playmap };
inline constexpr std::array<RosterTable, 4> AllRosterTables = {
    RosterTable::Players, RosterTable::Appearance, RosterTable::Teams, RosterTable::Playmap};

// "players", "appearance", "teams", "playmap": the name statements use.
QLatin1StringView rosterTableName(RosterTable table);
// The table of that name without regard to letter case; false when it is none of them.
bool rosterTableOfName(QStringView name, RosterTable &table);

// One table of a folder as read: every stored field through the engine.
struct TableRead
{
    std::shared_ptr<DbfTable> table; // null when the folder has no such table
    std::vector<std::int64_t> live;  // the live records, in record order
    TableIdentity identity;          // the file as read, for the write's check
    QString fileName;                // as the folder spells it: "players.dbf"

    bool present() const { return table != nullptr; }
};

// The four tables of one roster folder. players, appearance and teams must be there;
// playmap is read when the folder has it.
class RosterTables
{
public:
    // `role` names the roster in messages: "base", "mio", "altro". Throws MergeError
    // naming the folder and the table when a required one is missing or a table
    // cannot be read.
    static std::shared_ptr<const RosterTables> read(const QString &folder, const QString &role);

    const QString &folder() const { return m_folder; }
    const QString &role() const { return m_role; }
    const TableRead &operator[](RosterTable table) const
    {
        return m_tables[static_cast<std::size_t>(table)];
    }

private:
    QString m_folder;
    QString m_role;
    std::array<TableRead, 4> m_tables;
};

// How messages name a roster: "roster mio (/giochi/roster)".
QString rosterLabel(const QString &role, const QString &folder);
