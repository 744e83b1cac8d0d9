#include "core/statements/ModelStatement.h"

#include "core/roster/PlayerColumns.h"
#include "core/rosterdb/query/SqlParser.h"
#include "core/rosterdb/table/DbError.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The texts of this file, in the translations' context ModelStatement.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ModelStatement)
};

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
    // Every column of the roster in memory is a number.
    std::optional<QString> text(int) const override { return std::nullopt; }

private:
    const PlayerRecord &m_record;
};

int bind(const SqlColumnRef &ref, const QString &statement)
{
    if (!ref.qualifier.isEmpty() &&
        ref.qualifier.compare(QLatin1String("players"), Qt::CaseInsensitive) != 0)
        throw DbError(Text::tr("«%1»: la tabella %2 non è players.").arg(statement, ref.qualifier));
    // The import binds some fifty columns per statement and two thousand
    // statements: a table of the names, made once, keeps that cheap.
    static const QHash<QString, int> columns = [] {
        QHash<QString, int> byName;
        for (std::size_t i = 0; i < PlayerColumns.size(); ++i)
            byName.insert(QString(PlayerColumns[i].column).toCaseFolded(), static_cast<int>(i));
        return byName;
    }();
    const auto column = columns.constFind(ref.name.toCaseFolded());
    if (column == columns.constEnd())
        throw DbError(Text::tr("«%1»: la colonna %2 non è tra i valori del roster in "
                               "memoria.")
                          .arg(statement, ref.name));
    return *column;
}

qint16 stored(const SqlResult &r, const QString &statement, const QString &column)
{
    if (r.status == SqlResult::Status::DivisionByZero)
        throw DbError(Text::tr("«%1»: divisione per zero calcolando %2.").arg(statement, column));
    // The records hold no Null, so a result is a value or out of range.
    const double value = std::round(r.value);
    if (r.status != SqlResult::Status::Value || !std::isfinite(value) ||
        value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw DbError(Text::tr("«%1»: il risultato per %2 esce dall'intervallo dei numeri "
                               "del roster.")
                          .arg(statement, column));
    return static_cast<qint16>(value);
}

void bindExpression(SqlExpression &expression, const QString &statement)
{
    for (SqlColumnRef &ref : expression.columns()) {
        ref.column = bind(ref, statement);
        ref.type = 'N';
    }
    if (const std::optional<SqlTypeError> error = expression.checkTypes())
        throw DbError(QStringLiteral("«%1»: %2").arg(statement, error->detail));
}

// Whether a WHERE result selects its row; a failure refuses the statement.
bool selects(const SqlResult &r, const QString &statement)
{
    if (r.status == SqlResult::Status::True || r.status == SqlResult::Status::False ||
        r.status == SqlResult::Status::Null)
        return r.status == SqlResult::Status::True;
    throw DbError(Text::tr("«%1»: la condizione non si può calcolare.").arg(statement));
}

} // namespace

std::vector<int> applyPlayersUpdate(std::span<PlayerRecord> players, const QString &statement)
{
    SqlStatement parsed = parseSql(statement);
    SqlUpdate *update = std::get_if<SqlUpdate>(&parsed);
    if (!update || update->table.compare(QLatin1String("players"), Qt::CaseInsensitive) != 0)
        throw DbError(Text::tr("«%1»: non è un UPDATE della tabella players.").arg(statement));

    std::vector<qint16 PlayerRecord::*> targets;
    targets.reserve(update->assignments.size());
    for (SqlAssignment &a : update->assignments) {
        bindExpression(a.value, statement);
        targets.push_back(
            PlayerColumns[static_cast<std::size_t>(bind(a.target, statement))].member);
    }
    // A row whose value differs in a column the WHERE compares for equality with a
    // number cannot be selected: the import's statements, one per player, are then
    // not evaluated on every row.
    std::vector<std::pair<qint16 PlayerRecord::*, double>> keys;
    if (update->where) {
        bindExpression(*update->where, statement);
        for (const SqlExpression::KeyTerm &term : update->where->keyTerms()) {
            const int column = update->where->columns()[static_cast<std::size_t>(term.ref)].column;
            keys.emplace_back(PlayerColumns[static_cast<std::size_t>(column)].member, term.value);
        }
    }
    const auto keysMatch = [&keys](const PlayerRecord &p) {
        return std::all_of(keys.begin(), keys.end(),
                           [&p](const auto &key) { return double(p.*key.first) == key.second; });
    };

    // Every row is computed before any is changed: a failing row changes nothing.
    std::vector<int> matched;
    std::vector<qint16> values; // the matched rows' results, one row after the other
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (!keysMatch(players[i]))
            continue;
        const RecordRow row(players[i]);
        if (update->where && !selects(update->where->evaluate(row), statement))
            continue;
        for (const SqlAssignment &a : update->assignments)
            values.push_back(stored(a.value.evaluate(row), statement, a.target.name));
        matched.push_back(static_cast<int>(i));
    }
    std::size_t next = 0;
    for (const int i : matched) {
        for (qint16 PlayerRecord::*member : targets)
            players[static_cast<std::size_t>(i)].*member = values[next++];
    }
    return matched;
}
