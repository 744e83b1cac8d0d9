// libFuzzer target: any bytes as a statement. A statement that parses has its
// expressions evaluated over a row of four columns (a number, zero, Null and a
// negative fraction), so that the evaluator sees every shape the parser builds.

#include "rosterdb/DbError.h"
#include "rosterdb/SqlParser.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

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
            return -2.5;
        }
    }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkColumn(const SqlColumnRef &ref, qsizetype size)
{
    check(!ref.name.isEmpty() && ref.position >= 0 && ref.position < size);
}

void evaluate(SqlExpression e, qsizetype size)
{
    check(e.position() >= 0 && e.length() > 0 && e.position() + e.length() <= size);
    for (SqlColumnRef &ref : e.columns()) {
        checkColumn(ref, size);
        ref.column = static_cast<int>(ref.name.size() % 4);
    }
    const SqlResult r = e.evaluate(FakeRow());
    check(r.status != SqlResult::Status::Value || std::isfinite(r.value));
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
                evaluate(a.value, statement.size());
            }
            for (const SqlCondition &c : u.conditions)
                checkColumn(c.column, statement.size());
        }
    } catch (const DbError &e) {
        check(e.message().contains(QStringLiteral("alla posizione ")));
    }
    return 0;
}
