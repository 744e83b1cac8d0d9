#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A column named in a statement, as written: "players.Speed" has the qualifier
// "players". column, type and text are filled in when the statement is bound to a
// table.
struct SqlColumnRef
{
    QString qualifier; // empty when not qualified
    QString name;
    qsizetype position = 0; // of the first character (the qualifier's when there is one)
    int column = -1;
    char type = 0;     // the column's type letter
    bool text = false; // its values read as texts, not numbers
};

// The values of one row, as an expression reads them. Null is nullopt.
class SqlRow
{
public:
    virtual std::optional<double> number(int column) const = 0;
    virtual std::optional<QString> text(int column) const = 0;

protected:
    ~SqlRow() = default;
};

struct SqlResult
{
    enum class Status {
        Value,
        Null,             // a Null operand: Null propagates through arithmetic
        True,             // a condition that holds
        False,            // a condition that does not hold (Null means unknown)
        DivisionByZero,   // a number divided by zero
        OutOfRange,       // beyond what a double holds
        NotFiniteOperand, // a column holding NaN or an infinity (a B field may)
    };
    Status status = Status::Null;
    double value = 0.0; // Value; NotFiniteOperand: what the column holds
    int ref = -1;       // NotFiniteOperand: index into SqlExpression::columns()

    bool failed() const
    {
        return status == Status::DivisionByZero || status == Status::OutOfRange ||
               status == Status::NotFiniteOperand;
    }
};

// How two texts compare, in a condition and in ORDER BY alike: without their trailing
// blanks and without regard to letter case. Negative, zero or positive.
int compareSqlTexts(QStringView a, QStringView b);

// Where the operands of an expression do not go together, once its columns are
// bound: a text in arithmetic, a number compared with a text.
struct SqlTypeError
{
    qsizetype position = 0;
    QString detail;
};

// An expression over numbers, texts and columns: + - * /, unary minus, the
// comparisons = <> < > <= >=, NOT, AND, OR and parentheses, kept in postfix order so
// that evaluation needs no recursion however long the expression is.
//
// A comparison with Null is Null, and a condition is Null when its value is unknown:
// NOT Null is Null, False AND Null is False, True OR Null is True, and otherwise
// AND and OR with Null are Null. Only True selects a row. Texts are compared
// without their trailing blanks and without regard to case.
class SqlExpression
{
public:
    enum class Op {
        Number,
        Text,
        Column,
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessOrEqual,
        GreaterOrEqual,
        Not,
        And,
        Or,
    };
    struct Step
    {
        Op op = Op::Number;
        double number = 0.0;    // Number
        int ref = -1;           // Column: index into columns(); Text: into texts()
        qsizetype position = 0; // of the operand or operator in the statement
    };

    const std::vector<Step> &steps() const { return m_steps; }
    std::vector<SqlColumnRef> &columns() { return m_columns; }
    const std::vector<SqlColumnRef> &columns() const { return m_columns; }
    const std::vector<QString> &texts() const { return m_texts; }

    // Where the expression lies in its statement (for messages).
    qsizetype position() const { return m_position; }
    qsizetype length() const { return m_length; }

    // A condition (a comparison, NOT, AND, OR) rather than a value.
    bool isCondition() const;

    // The columns compared for equality with a number by the top-level AND terms:
    // a row whose value differs in one of them cannot be selected.
    struct KeyTerm
    {
        int ref = -1; // into columns()
        double value = 0.0;
    };
    std::vector<KeyTerm> keyTerms() const;

    // Once every column is bound: a text used in arithmetic or compared with a
    // number, or a value that must be a number and is a text.
    std::optional<SqlTypeError> checkTypes() const;

    // Double precision throughout; division is real division. Every column must
    // have been bound and checkTypes() must have found nothing. A failure in one
    // side of AND or OR does not count when the other side decides alone (False,
    // True): "X <> 0 AND 10 / X > 1" does not fail where X is 0.
    SqlResult evaluate(const SqlRow &row) const;

    // Whether the expression computes a number from numbers and numeric columns with
    // + - * / and unary minus alone: no text, no condition, nothing that can be Null
    // but its columns.
    bool isArithmetic() const;
    // What evaluate() gives for a row where columns()[i] holds values[i], a finite
    // number each, without asking a row for them; for an arithmetic expression only.
    SqlResult evaluateNumbers(const double *values) const;

private:
    friend class SqlParser;
    void push(Op op, qsizetype position, double number = 0.0, int ref = -1);

    std::vector<Step> m_steps;
    std::vector<SqlColumnRef> m_columns;
    std::vector<QString> m_texts; // without their trailing blanks
    qsizetype m_position = 0;
    qsizetype m_length = 0;
    int m_depth = 0; // of the evaluation stack; computed while parsing
    int m_maxDepth = 0;
};
