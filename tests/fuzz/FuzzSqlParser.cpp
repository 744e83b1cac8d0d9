// libFuzzer target: any bytes as a statement. A statement that parses has its
// expressions bound to a row of five columns (a number, zero, Null, a negative
// fraction, a text) and type-checked; those that pass are evaluated, so that the
// evaluator sees every shape the parser builds.

#include "core/rosterdb/query/SqlParser.h"
#include "core/rosterdb/table/DbError.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr int TextColumn = 4;

class FakeRow final : public SqlRow
{
public:
    std::optional<double> number(int column) const override
    {
        switch (column) {
        case 0:
            return 7.0;
        case 1:
            return 0.0;
        case 2:
            return std::nullopt;
        default:
            check(column == 3);
            return -2.5;
        }
    }
    std::optional<QString> text(int column) const override
    {
        check(column == TextColumn);
        return QStringLiteral("Rossi   ");
    }
};

void checkColumn(const SqlColumnRef &ref, qsizetype size)
{
    check(!ref.name.isEmpty() && ref.position >= 0 && ref.position < size);
}

void evaluate(SqlExpression e, qsizetype size, bool condition)
{
    using S = SqlResult::Status;
    check(e.position() >= 0 && e.length() > 0 && e.position() + e.length() <= size);
    check(e.isCondition() == condition);
    for (const SqlExpression::Step &step : e.steps())
        check(step.position >= e.position() && step.position < e.position() + e.length());
    for (SqlColumnRef &ref : e.columns()) {
        checkColumn(ref, size);
        ref.column = static_cast<int>(ref.name.size() % 5);
        ref.text = ref.column == TextColumn;
        ref.type = ref.text ? 'C' : 'N';
    }
    for (const SqlExpression::KeyTerm &t : e.keyTerms())
        check(t.ref >= 0 && static_cast<size_t>(t.ref) < e.columns().size());
    if (const std::optional<SqlTypeError> error = e.checkTypes()) {
        check(error->position >= e.position() && error->position < e.position() + e.length() &&
              !error->detail.isEmpty());
        return;
    }
    const SqlResult r = e.evaluate(FakeRow());
    if (condition)
        check(r.status != S::Value);
    else
        check(r.status != S::True && r.status != S::False);
    check(r.status != S::Value || std::isfinite(r.value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString statement =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const SqlStatement parsed = parseSql(statement);
        if (const auto *s = std::get_if<SqlSelect>(&parsed)) {
            check(!s->table.isEmpty());
            for (const SqlColumnRef &ref : s->columns)
                checkColumn(ref, statement.size());
        } else {
            const auto &u = std::get<SqlUpdate>(parsed);
            check(!u.assignments.empty());
            for (const SqlAssignment &a : u.assignments) {
                checkColumn(a.target, statement.size());
                evaluate(a.value, statement.size(), false);
            }
            if (u.where)
                evaluate(*u.where, statement.size(), true);
        }
    } catch (const DbError &e) {
        check(e.message().contains(QStringLiteral("alla posizione ")));
    }
    return 0;
}
