#pragma once

#include "core/roster/PlayerSearch.h"
#include "core/roster/RosterModel.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <QtGlobal>

#include <array>
#include <span>
#include <vector>

// The ratings list of the consultation window and of its CSV export: which players a
// team entry lists, the position filter, the columns and the sort. No widgets: the
// window shows a RatingsList and the CSV writer writes one.

// One column of the list. The same table gives the list's headers and widths and the
// CSV header, so that a column and its CSV field cannot drift apart. A list shows the
// header translated in the context ListColumn: the few that are words, not the game's
// names, have an English text there.
struct RatingsColumn
{
    enum Content {
        Number,   // the member in decimal
        Position, // AssegnaPos of the member
        Text,     // the text member as stored
        Team,     // AssegnaTeam of the player's team
    };

    QLatin1StringView header;  // the list's column header
    QLatin1StringView csvName; // the field's name in the CSV header line
    int width;                 // twips; 0 hides the column
    Content content;
    qint16 PlayerRecord::*number = nullptr;
    QString PlayerRecord::*text = nullptr;
};

inline constexpr int RatingsColumnsWithoutHotSpots = 48;
inline constexpr int RatingsColumnsWithHotSpots = 62;

// The list's columns in order: 48, or 62 with the 14 hot-spot columns.
std::span<const RatingsColumn> ratingsColumns(bool hotSpots);

// The texts of one player's row, one per column; the first is the PlayerId.
QStringList ratingsRow(const PlayerRecord &player, const QString &teamText, bool hotSpots);

// The team entries of the list: the league, the league with the free agents, then
// one entry per team row whose names are not both empty. Each team entry keeps its
// own row, so that a row left out cannot shift the rows of the entries after it.
struct TeamScopeEntry
{
    QString text;     // as an export's file names have it: the league entries in Italian
    int teamRow = -1; // -1 for the two league entries

    // What the list of entries shows: the league entries in the user's language.
    QString caption() const;
};

inline constexpr int LeagueEntry = 0;
inline constexpr int LeagueAndFreeAgentsEntry = 1;
inline constexpr int LeagueTeamRows = 30; // team rows 0..29 are the league
inline constexpr int FreeAgentsTeamRow = 46;

std::vector<TeamScopeEntry> teamScopeEntries(const TeamTable &teams);

// The team rows that entry `selected` lists, in the order they are added. No entry
// (-1) lists the league. Rows after the last loaded team are left out: they are
// zeroed, and their TEAMNUM 0 would list team 0 once more for each of them.
std::vector<int> teamScopeRows(const std::vector<TeamScopeEntry> &entries, int selected,
                               const TeamTable &teams);

// The ten position boxes: for the primary (slot 0) and the secondary (slot 1)
// position, whether each code 0..4 is listed.
class PositionFilter
{
public:
    static constexpr int Codes = 5;

    bool isShown(int slot, int code) const;
    void setShown(int slot, int code, bool shown);

    // A player is listed unless one of his positions has its box cleared; a code
    // outside 0..4 does not filter.
    bool passes(qint16 position, qint16 position2) const;

private:
    std::array<std::array<bool, Codes>, 2> m_shown{
        {{true, true, true, true, true}, {true, true, true, true, true}}};
};

// The rows of the list with its one sort order.
class RatingsList
{
public:
    enum class Order { Ascending, Descending };

    // Text columns that a header click sorts as they are; every other column is
    // right-aligned in a field of this width first, so that numbers sort by value.
    static constexpr int SortFieldWidth = 30;

    explicit RatingsList(bool hotSpots = false);

    bool hotSpots() const { return m_hotSpots; }
    int columnCount() const { return static_cast<int>(ratingsColumns(m_hotSpots).size()); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const QStringList &row(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    const QString &text(int r, int column) const { return row(r)[column]; } // column from 0
    Order order() const { return m_order; }
    int sortColumn() const { return m_sortColumn; } // from 1; 0 before any sort

    void clear();

    // Adds the players of teamRow that pass the filter, after emptying the list when
    // clearFirst, then sorts ascending on "Name" (clearFirst) or on "Team".
    void appendTeamRows(const RosterModel &model, int teamRow, bool clearFirst,
                        const PositionFilter &filter);

    // The list of a team entry: the same rows in the same order as appendTeamRows on
    // each team row in turn (the first clearing the list), with one sort at the end
    // in place of one per team. An empty rows list empties the list. A search that
    // is not empty lists only the players it finds.
    void listTeamRows(const RosterModel &model, std::span<const int> teamRows,
                      const PositionFilter &filter, const NameSearch &search = NameSearch());

    // A header click on column (from 1): flips the list's one order and sorts on that
    // column. Texts compare by plain character order without regard to letter case;
    // equal texts keep their order.
    void sortOnColumn(int column);

private:
    void addTeam(const RosterModel &model, int teamRow, const PositionFilter &filter,
                 const NameSearch &search = NameSearch());
    void sortRows(int column, Order order, bool padded);

    bool m_hotSpots;
    std::vector<QStringList> m_rows;
    Order m_order = Order::Ascending;
    int m_sortColumn = 0;
};
