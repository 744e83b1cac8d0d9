#pragma once

#include "core/rosterdb/query/SqlExpression.h"
#include "core/rosterdb/query/SqlLexer.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <variant>
#include <vector>

// A column of ORDER BY and its direction.
struct SqlOrderKey
{
    SqlColumnRef column;
    bool descending = false;
};

// SELECT * FROM t
// SELECT [t.]col, [t.]col ... FROM t
// either followed by [WHERE condition] [ORDER BY col [ASC|DESC], ...]
struct SqlSelect
{
    QString table;
    qsizetype tablePosition = 0;
    bool allColumns = false; // SELECT *
    std::vector<SqlColumnRef> columns;
    std::optional<SqlExpression> where; // none: every row
    std::vector<SqlOrderKey> orderBy;   // empty: record order
};

struct SqlAssignment
{
    SqlColumnRef target;
    SqlExpression value;
};

// UPDATE t SET col = expr, ... [WHERE condition]
struct SqlUpdate
{
    QString table;
    qsizetype tablePosition = 0;
    std::vector<SqlAssignment> assignments;
    std::optional<SqlExpression> where; // none: every row
};

using SqlStatement = std::variant<SqlSelect, SqlUpdate>;

// Parses one statement of the subset; one ';' may end it. Anything else throws
// DbError with the position and an excerpt. Names are not checked against any
// table here.
SqlStatement parseSql(QStringView statement);

class SqlParser
{
public:
    explicit SqlParser(QStringView statement);
    SqlStatement parse();

private:
    const SqlToken &peek() const { return m_tokens[m_next]; }
    const SqlToken &take() { return m_tokens[m_next++]; }
    bool atKeyword(QLatin1StringView keyword) const;
    bool accept(SqlTokenKind kind);
    void expectKeyword(QLatin1StringView keyword);
    const SqlToken &expect(SqlTokenKind kind, const QString &what);
    [[noreturn]] void fail(const QString &expected) const;

    SqlSelect parseSelect();
    SqlUpdate parseUpdate();
    std::optional<SqlExpression> parseWhere();
    std::vector<SqlOrderKey> parseOrderBy();
    QString parseTableName(qsizetype &position);
    SqlColumnRef parseColumn();
    // What a part of an expression gives: a value (a number or a text) or a
    // condition. Operators take one or the other, checked as they are parsed.
    enum class Shape { Value, Condition };
    SqlExpression parseExpression(Shape wanted);
    Shape parseOr(SqlExpression &e, int depth);
    Shape parseAnd(SqlExpression &e, int depth);
    // Conditions of the next level joined by keyword, left to right, into op.
    Shape parseJoined(SqlExpression &e, int depth, QLatin1StringView keyword, SqlExpression::Op op,
                      Shape (SqlParser::*operand)(SqlExpression &, int));
    Shape parseNot(SqlExpression &e, int depth);
    Shape parseComparison(SqlExpression &e, int depth);
    Shape parseSum(SqlExpression &e, int depth);
    Shape parseProduct(SqlExpression &e, int depth);
    Shape parseFactor(SqlExpression &e, int depth);
    void require(Shape wanted, Shape found, qsizetype position) const;
    void checkDepth(int depth) const;

    QStringView m_statement;
    std::vector<SqlToken> m_tokens;
    size_t m_next = 0;
};
