#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A column named in a statement, as written: "players.Speed" has the qualifier
// "players". column is filled in when the statement is bound to a table.
struct SqlColumnRef
{
    QString qualifier; // empty when not qualified
    QString name;
    qsizetype position = 0; // of the first character (the qualifier's when there is one)
    int column = -1;
};

// Numbers of one row, as an expression reads them. Null is nullopt.
class SqlRow
{
public:
    virtual std::optional<double> number(int column) const = 0;

protected:
    ~SqlRow() = default;
};

struct SqlResult
{
    enum class Status {
        Value,
        Null,           // a Null operand: Null propagates through arithmetic
        DivisionByZero, // a number divided by zero
        OutOfRange,     // beyond what a double holds
    };
    Status status = Status::Null;
    double value = 0.0;
};

// An arithmetic expression over numbers and columns, with + - * /, unary minus and
// parentheses, kept in postfix order so that evaluation needs no recursion however
// long the expression is.
class SqlExpression
{
public:
    enum class Op { Number, Column, Negate, Add, Subtract, Multiply, Divide };
    struct Step
    {
        Op op = Op::Number;
        double number = 0.0; // Number
        int ref = -1;        // Column: index into columns()
    };

    const std::vector<Step> &steps() const { return m_steps; }
    std::vector<SqlColumnRef> &columns() { return m_columns; }
    const std::vector<SqlColumnRef> &columns() const { return m_columns; }

    // Where the expression lies in its statement (for messages).
    qsizetype position() const { return m_position; }
    qsizetype length() const { return m_length; }

    // Double precision throughout; division is real division. Every column must
    // have been bound.
    SqlResult evaluate(const SqlRow &row) const;

private:
    friend class SqlParser;
    void push(Op op, double number = 0.0, int ref = -1);

    std::vector<Step> m_steps;
    std::vector<SqlColumnRef> m_columns;
    qsizetype m_position = 0;
    qsizetype m_length = 0;
    int m_depth = 0; // of the evaluation stack; computed while parsing
    int m_maxDepth = 0;
};
