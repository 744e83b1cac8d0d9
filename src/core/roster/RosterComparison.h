#pragma once

#include "core/roster/RosterModel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

// The whole league's changes between the two rosters: every new-roster player beside
// his old-roster counterpart (found as the main window finds it), the differences
// of his ratings, and the old-roster players whom nobody in the new roster pairs
// with. No widgets: the comparison window shows two ComparisonLists.

// What sets a player's row apart; a row may carry several.
enum ComparisonFlag : unsigned {
    ChangedRating = 1u, // a rating differs from his old record
    ChangedTeam = 2u,   // his team differs from his old record's
    Rookie = 4u,        // no old record pairs with him
};

// One row: a new-roster player and his old counterpart, or (in the list of retired
// players) an old-roster player alone.
struct ComparisonRow
{
    int newIndex = -1; // NewPlayers entry, -1 for a retired player
    int oldIndex = -1; // OldPlayers entry, -1 for a rookie
    unsigned flags = 0;

    friend bool operator==(const ComparisonRow &, const ComparisonRow &) = default;
};

// One column of a list: which record it reads and how it shows it.
struct ComparisonColumn
{
    enum Content {
        Team,       // the team label of the record's team
        Text,       // a text member as stored
        Position,   // the position label of a member
        Number,     // a member in decimal
        Difference, // new minus old of a member; empty without an old record
    };
    enum Side { New, Old };

    QString header;
    QString csvName;
    int width; // twips
    Content content;
    Side side = New;
    qint16 PlayerRecord::*number = nullptr;
    QString PlayerRecord::*text = nullptr;
};

// The players list: Team, Team Vecchio, Name, FName, then the difference of every
// number the ratings browser lists from "Weight" on. The hot-spot differences only
// when both rosters have those columns: otherwise the old values were never read.
std::vector<ComparisonColumn> comparisonColumns(bool hotSpots);
// The retired players list: their old team, names, positions, overall and id.
std::vector<ComparisonColumn> retiredColumns();

class RosterComparison
{
public:
    // numIdMax and numIdMaxRex are the numeric values of the two settings.
    RosterComparison(const RosterModel &model, double numIdMax, double numIdMaxRex);

    const RosterModel &model() const { return m_model; }
    bool hotSpots() const { return m_hotSpots; }
    const std::vector<ComparisonColumn> &columns() const { return m_columns; }
    // One row per loaded new-roster player, in table order.
    const std::vector<ComparisonRow> &players() const { return m_players; }
    // The old-roster players no new-roster player pairs with, in table order.
    const std::vector<ComparisonRow> &retired() const { return m_retired; }

    // The players of the teams numbered teamNums that carry any flag of `flags`
    // (every one of them when flags is 0), and the retired players whose old team is
    // among teamNums.
    std::vector<ComparisonRow> shownPlayers(std::span<const qint16> teamNums, unsigned flags) const;
    std::vector<ComparisonRow> shownRetired(std::span<const qint16> teamNums) const;

private:
    const RosterModel &m_model;
    bool m_hotSpots;
    std::vector<ComparisonColumn> m_columns;
    std::vector<ComparisonRow> m_players;
    std::vector<ComparisonRow> m_retired;
};

// The team numbers of the team rows an entry of the team scope lists.
std::vector<qint16> teamNumbersOf(const TeamTable &teams, std::span<const int> teamRows);

// The rows a list shows, with the ratings browser's one sort order: every header
// click flips it. Texts sort by character order without regard to letter case,
// numbers by value (an empty difference before every number); equal keys keep
// their order.
class ComparisonList
{
public:
    enum class Order { Ascending, Descending };

    ComparisonList(const RosterModel &model, std::vector<ComparisonColumn> columns);

    const RosterModel &model() const { return m_model; }
    const std::vector<ComparisonColumn> &columns() const { return m_columns; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const ComparisonRow &row(int r) const { return m_rows[static_cast<std::size_t>(r)]; }
    Order order() const { return m_order; }
    int sortColumn() const { return m_sortColumn; } // from 1; 0 before any sort

    // The shown text of a cell (column from 0).
    QString text(int r, int column) const;
    // The value of a number or difference cell; nothing for an empty difference or a
    // text cell.
    std::optional<int> number(int r, int column) const;
    QStringList rowTexts(int r) const;
    QStringList csvHeader() const;

    // Shows rows, sorted ascending on `column` (from 1).
    void setRows(std::vector<ComparisonRow> rows, int column);
    // A header click on column (from 1).
    void sortOnColumn(int column);

private:
    const PlayerRecord *record(const ComparisonRow &row, ComparisonColumn::Side side) const;
    void sortRows(int column, Order order);

    const RosterModel &m_model;
    std::vector<ComparisonColumn> m_columns;
    QHash<qint16, QString> m_teamLabels;
    std::vector<ComparisonRow> m_rows;
    Order m_order = Order::Ascending;
    int m_sortColumn = 0;
};

// The CSV files of what the lists show, with the ratings browser's rules: in the code
// page of the roster's players table, the rows in the lists' order.
//
// The players list: the new roster's PlayerId and "Rookie" (1 for a player no old
// record pairs with, whose differences are empty, 0 for the others), then the list's
// columns.
QByteArray comparisonCsv(const ComparisonList &players, int codePage);
// The retired players list: its own columns, PlayerId among them.
QByteArray retiredCsv(const ComparisonList &retired, int codePage);

// The names of an export's two files, without ".csv": "Confronto <scope>" and
// "Confronto <scope> ritirati", scope being the text of the chosen team entry. Two
// files rather than one of two parts, so that each opens in a spreadsheet as a table
// of one header.
QString comparisonCsvName(const QString &scopeText);
QString retiredCsvName(const QString &scopeText);

// Writes both files of an export into dir and returns their paths, the players' file
// first: neither is replaced unless both could be made (writeCsvFiles). Throws
// CsvExportError.
QStringList writeComparisonCsv(const QString &dir, const QString &scopeText,
                               const ComparisonList &players, const ComparisonList &retired,
                               int codePage);
