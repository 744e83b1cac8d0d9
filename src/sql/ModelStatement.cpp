#include "sql/ModelStatement.h"

#include "roster/PlayerColumns.h"
#include "rosterdb/DbError.h"
#include "rosterdb/SqlParser.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The columns of an expression are bound to indexes of PlayerColumns.
class RecordRow final : public SqlRow
{
public:
    explicit RecordRow(const PlayerRecord &record)
        : m_record(record)
    {
    }
    std::optional<double> number(int column) const override
    {
        return double(m_record.*PlayerColumns[static_cast<std::size_t>(column)].member);
    }

private:
    const PlayerRecord &m_record;
};

int bind(const SqlColumnRef &ref, const QString &statement)
{
    if (!ref.qualifier.isEmpty() &&
        ref.qualifier.compare(QLatin1String("players"), Qt::CaseInsensitive) != 0)
        throw DbError(
            QStringLiteral("«%1»: la tabella %2 non è players.").arg(statement, ref.qualifier));
    const PlayerColumn *column = findPlayerColumn(ref.name);
    if (!column)
        throw DbError(QStringLiteral("«%1»: la colonna %2 non è tra i valori del roster in "
                                     "memoria.")
                          .arg(statement, ref.name));
    return static_cast<int>(column - PlayerColumns.data());
}

qint16 stored(const SqlResult &r, const QString &statement, const QString &column)
{
    if (r.status == SqlResult::Status::DivisionByZero)
        throw DbError(
            QStringLiteral("«%1»: divisione per zero calcolando %2.").arg(statement, column));
    // The records hold no Null, so a result is a value or out of range.
    const double value = std::round(r.value);
    if (r.status != SqlResult::Status::Value || !std::isfinite(value) ||
        value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw DbError(QStringLiteral("«%1»: il risultato per %2 esce dall'intervallo dei numeri "
                                     "del roster.")
                          .arg(statement, column));
    return static_cast<qint16>(value);
}

} // namespace

std::vector<int> applyPlayersUpdate(std::span<PlayerRecord> players, const QString &statement)
{
    const SqlStatement parsed = parseSql(statement);
    const SqlUpdate *update = std::get_if<SqlUpdate>(&parsed);
    if (!update || update->table.compare(QLatin1String("players"), Qt::CaseInsensitive) != 0)
        throw DbError(
            QStringLiteral("«%1»: non è un UPDATE della tabella players.").arg(statement));

    struct Assignment
    {
        qint16 PlayerRecord::*member;
        QString name;
        SqlExpression value;
    };
    std::vector<Assignment> assignments;
    for (const SqlAssignment &a : update->assignments) {
        SqlExpression value = a.value;
        for (SqlColumnRef &ref : value.columns())
            ref.column = bind(ref, statement);
        const int target = bind(a.target, statement);
        assignments.push_back({PlayerColumns[static_cast<std::size_t>(target)].member,
                               a.target.name, std::move(value)});
    }
    std::vector<std::pair<qint16 PlayerRecord::*, double>> conditions;
    for (const SqlCondition &c : update->conditions)
        conditions.emplace_back(
            PlayerColumns[static_cast<std::size_t>(bind(c.column, statement))].member, c.value);

    // Every row is computed before any is changed: a failing row changes nothing.
    std::vector<std::pair<std::size_t, std::vector<qint16>>> results;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord &p = players[i];
        bool match = true;
        for (const auto &[member, value] : conditions)
            match = match && double(p.*member) == value;
        if (!match)
            continue;
        const RecordRow row(p);
        std::vector<qint16> values;
        values.reserve(assignments.size());
        for (const Assignment &a : assignments)
            values.push_back(stored(a.value.evaluate(row), statement, a.name));
        results.emplace_back(i, std::move(values));
    }
    std::vector<int> matched;
    matched.reserve(results.size());
    for (const auto &[i, values] : results) {
        for (std::size_t a = 0; a < assignments.size(); ++a)
            players[i].*assignments[a].member = values[a];
        matched.push_back(static_cast<int>(i));
    }
    return matched;
}
