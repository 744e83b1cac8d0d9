#pragma once

#include "rosterdb/SqlExpression.h"
#include "rosterdb/SqlLexer.h"

#include <QString>
#include <QStringView>

#include <variant>
#include <vector>

// SELECT * FROM t
// SELECT [t.]col, [t.]col ... FROM t
struct SqlSelect
{
    QString table;
    qsizetype tablePosition = 0;
    bool allColumns = false; // SELECT *
    std::vector<SqlColumnRef> columns;
};

struct SqlAssignment
{
    SqlColumnRef target;
    SqlExpression value;
};

// column = number, the number possibly negative.
struct SqlCondition
{
    SqlColumnRef column;
    double value = 0.0;
};

// UPDATE t SET col = expr, ... [WHERE col = number AND ...]
struct SqlUpdate
{
    QString table;
    qsizetype tablePosition = 0;
    std::vector<SqlAssignment> assignments;
    std::vector<SqlCondition> conditions; // all must hold; empty: every row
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
    bool atKeyword(const char *keyword) const;
    bool accept(SqlTokenKind kind);
    void expectKeyword(const char *keyword);
    const SqlToken &expect(SqlTokenKind kind, const QString &what);
    [[noreturn]] void fail(const QString &expected) const;

    SqlSelect parseSelect();
    SqlUpdate parseUpdate();
    QString parseTableName(qsizetype &position);
    SqlColumnRef parseColumn();
    SqlExpression parseExpression();
    void parseSum(SqlExpression &e, int depth);
    void parseProduct(SqlExpression &e, int depth);
    void parseFactor(SqlExpression &e, int depth);
    double parseSignedNumber();

    QStringView m_statement;
    std::vector<SqlToken> m_tokens;
    size_t m_next = 0;
};
