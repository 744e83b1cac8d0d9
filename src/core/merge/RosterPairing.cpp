#include "core/merge/RosterPairing.h"

#include "core/merge/MergeError.h"
#include "core/readers/TableReading.h"
#include "core/roster/CodeTables.h"
#include "core/roster/WholeNumber.h"
#include "core/rosterdb/table/DbError.h"

#include <QCoreApplication>

#include <algorithm>
#include <variant>

namespace {

// The texts of this file, in the translations' context RosterPairing.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterPairing)
};

[[noreturn]] void failAt(const RosterTables &roster, RosterTable table, std::size_t row,
                         const QString &column, const QString &cause)
{
    QString why = cause;
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    throw MergeError(Text::tr("Nel %1, tabella %2.dbf, riga %3, colonna %4: %5.")
                         .arg(rosterLabel(roster.role(), roster.folder()), rosterTableName(table))
                         .arg(row + 1)
                         .arg(column, why));
}

int requiredColumn(const RosterTables &roster, RosterTable table, const char *name)
{
    const int column = roster[table].table->columnIndex(QString::fromLatin1(name));
    if (column < 0)
        throw MergeError(Text::tr("Nel %1 la tabella %2.dbf non ha la colonna %3.")
                             .arg(rosterLabel(roster.role(), roster.folder()),
                                  rosterTableName(table), QLatin1StringView(name)));
    return column;
}

// A value read through the engine; its failure names the place.
DbValue readValue(const RosterTables &roster, RosterTable table, std::size_t row, int column)
{
    const TableRead &t = roster[table];
    try {
        return t.table->value(t.live[row], column);
    } catch (const DbError &e) {
        failAt(roster, table, row, t.table->column(column).name, e.message());
    }
}

qint16 wholeNumberAt(const RosterTables &roster, RosterTable table, std::size_t row, int column)
{
    std::variant<qint16, QString> n =
        unusualWholeNumber(readValue(roster, table, row, column), NumberRule::NumberOrText);
    if (const QString *cause = std::get_if<QString>(&n))
        failAt(roster, table, row, roster[table].table->column(column).name, *cause);
    return std::get<qint16>(n);
}

} // namespace

std::vector<PlayerRecord> playerIdentities(const RosterTables &roster)
{
    const RosterTable players = RosterTable::Players;
    const int id = requiredColumn(roster, players, "PlayerId");
    const int name = requiredColumn(roster, players, "Name");
    const int fName = requiredColumn(roster, players, "FName");
    std::vector<PlayerRecord> out(roster[players].live.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
        PlayerRecord &r = out[k];
        r.InUse = true;
        r.PlayerId = wholeNumberAt(roster, players, k, id);
        const DbValue n = readValue(roster, players, k, name);
        if (!n.isText())
            failAt(roster, players, k, QStringLiteral("Name"), Text::tr("il nome non è un testo"));
        r.Name = n.toText();
        const DbValue f = readValue(roster, players, k, fName);
        if (!f.isNull() && !f.isText())
            failAt(roster, players, k, QStringLiteral("FName"), Text::tr("il nome non è un testo"));
        r.FName = f.toText();
    }
    return out;
}

PlayerIndex::PlayerIndex(const std::vector<PlayerRecord> &players)
{
    m_byId.reserve(static_cast<qsizetype>(players.size()));
    m_byName.reserve(static_cast<qsizetype>(players.size()));
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord &r = players[i];
        m_byId[r.PlayerId].push_back(static_cast<int>(i));
        m_byName[{r.FName, r.Name}].push_back(static_cast<int>(i));
    }
}

std::vector<int> PlayerIndex::counterparts(const PlayerRecord &player, int row, double numIdMax,
                                           double numIdMaxRex) const
{
    const bool byId = player.PlayerId <= numIdMax;
    const std::vector<int> *rows = nullptr;
    if (byId) {
        if (const auto it = m_byId.constFind(player.PlayerId); it != m_byId.cend())
            rows = &*it;
    } else if (const auto it = m_byName.constFind({player.FName, player.Name});
               it != m_byName.cend()) {
        rows = &*it;
    }
    if (!rows)
        return {};
    const int start = byId ? row : static_cast<int>(std::max(0.0, roundHalfToEven(numIdMaxRex)));
    // The walk from the start to the end; the rows below only when it finds nobody.
    const auto from = std::lower_bound(rows->begin(), rows->end(), start);
    if (from != rows->end())
        return std::vector<int>(from, rows->end());
    return *rows;
}

std::vector<qint16> teamNumbers(const RosterTables &roster, RosterTable table)
{
    const int column = requiredColumn(roster, table, "TEAMNUM");
    std::vector<qint16> out(roster[table].live.size());
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = wholeNumberAt(roster, table, k, column);
    return out;
}

QHash<qint16, QString> teamLabels(const RosterTables &roster)
{
    QHash<qint16, QString> labels;
    const TableRead &teams = roster[RosterTable::Teams];
    const int name = teams.table->columnIndex(u"TEAMNAME");
    const int city = teams.table->columnIndex(u"CITYNAME");
    const std::vector<qint16> numbers = teamNumbers(roster, RosterTable::Teams);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const auto text = [&](int column) {
            if (column < 0)
                return QString();
            try {
                return teams.table->value(teams.live[k], column).toText();
            } catch (const DbError &) {
                return QString(); // only shown
            }
        };
        if (!labels.contains(numbers[k]))
            labels.insert(numbers[k], teamLabel(text(city), text(name)));
    }
    return labels;
}

std::vector<qint16> playerTeams(const RosterTables &roster)
{
    const TableRead &players = roster[RosterTable::Players];
    const int team = players.table->columnIndex(u"Team");
    std::vector<qint16> out(players.live.size(), 0);
    if (team < 0)
        return out;
    for (std::size_t k = 0; k < out.size(); ++k) {
        try {
            const std::variant<qint16, QString> n = unusualWholeNumber(
                players.table->value(players.live[k], team), NumberRule::NumberOrText);
            if (const qint16 *v = std::get_if<qint16>(&n))
                out[k] = *v;
        } catch (const DbError &) {
            // only shown
        }
    }
    return out;
}
