#include "core/rosterdb/query/SqlExpression.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The texts of this file, in the translations' context SqlExpression.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SqlExpression)
};

using Op = SqlExpression::Op;
using Status = SqlResult::Status;

int arity(Op op)
{
    switch (op) {
    case Op::Number:
    case Op::Text:
    case Op::Column:
        return 0;
    case Op::Negate:
    case Op::Not:
        return 1;
    default:
        return 2;
    }
}

bool isComparison(Op op)
{
    switch (op) {
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::Greater:
    case Op::LessOrEqual:
    case Op::GreaterOrEqual:
        return true;
    default:
        return false;
    }
}

QStringView withoutTrailingBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// One value on the evaluation stack. Null is also the unknown truth value; Failed
// carries a failure up until an AND or OR may drop it.
struct Operand
{
    enum class Kind : unsigned char { Null, Number, Text, True, False, Failed };
    Kind kind = Kind::Null;
    Status failure = Status::Null; // Failed
    int ref = -1;                  // Failed with NotFiniteOperand
    double number = 0.0;           // Number; Failed: the column's value
    QStringView text;              // Text, without trailing blanks
};

using Kind = Operand::Kind;

Operand truth(bool holds)
{
    Operand o;
    o.kind = holds ? Kind::True : Kind::False;
    return o;
}

Operand failure(Status status, int ref = -1, double value = 0.0)
{
    Operand o;
    o.kind = Kind::Failed;
    o.failure = status;
    o.ref = ref;
    o.number = value;
    return o;
}

bool holds(Op op, int order)
{
    switch (op) {
    case Op::Equal:
        return order == 0;
    case Op::NotEqual:
        return order != 0;
    case Op::Less:
        return order < 0;
    case Op::Greater:
        return order > 0;
    case Op::LessOrEqual:
        return order <= 0;
    default:
        return order >= 0;
    }
}

Operand compare(Op op, const Operand &a, const Operand &b)
{
    if (a.kind == Kind::Failed)
        return a;
    if (b.kind == Kind::Failed)
        return b;
    if (a.kind == Kind::Number && b.kind == Kind::Number) {
        // An overflow in arithmetic shows here, before it could order anything.
        if (!std::isfinite(a.number) || !std::isfinite(b.number))
            return failure(Status::OutOfRange);
        return truth(holds(op, a.number < b.number ? -1 : (a.number > b.number ? 1 : 0)));
    }
    if (a.kind == Kind::Text && b.kind == Kind::Text)
        return truth(holds(op, compareSqlTexts(a.text, b.text)));
    return Operand(); // Null, or kinds that checkTypes() keeps apart
}

// Three-valued AND (isAnd) or OR: the deciding value wins over Null and failures.
Operand combine(bool isAnd, const Operand &a, const Operand &b)
{
    const Kind decides = isAnd ? Kind::False : Kind::True;
    if (a.kind == decides || b.kind == decides)
        return truth(!isAnd);
    if (a.kind == Kind::Failed)
        return a;
    if (b.kind == Kind::Failed)
        return b;
    if (a.kind == Kind::Null || b.kind == Kind::Null)
        return Operand();
    return truth(isAnd);
}

Operand arithmetic(Op op, const Operand &a, const Operand &b)
{
    if (a.kind == Kind::Failed)
        return a;
    if (b.kind == Kind::Failed)
        return b;
    if (a.kind != Kind::Number || b.kind != Kind::Number)
        return Operand();
    Operand r = a;
    switch (op) {
    case Op::Add:
        r.number += b.number;
        break;
    case Op::Subtract:
        r.number -= b.number;
        break;
    case Op::Multiply:
        r.number *= b.number;
        break;
    default:
        if (b.number == 0.0)
            return failure(Status::DivisionByZero);
        r.number /= b.number;
        break;
    }
    return r;
}

// Typical expressions need a stack of two or three: those run without allocating,
// on a stack small enough that making it costs little next to the row.
constexpr int InlineStack = 8;

SqlResult run(const SqlExpression &e, const SqlRow &row, Operand *stack)
{
    std::vector<QString> held; // column texts the stack points into; rarely used
    int top = 0;               // number of operands on the stack
    for (const SqlExpression::Step &step : e.steps()) {
        switch (step.op) {
        case Op::Number: {
            Operand o;
            o.kind = Kind::Number;
            o.number = step.number;
            stack[top++] = o;
            break;
        }
        case Op::Text: {
            Operand o;
            o.kind = Kind::Text;
            o.text = e.texts()[static_cast<size_t>(step.ref)];
            stack[top++] = o;
            break;
        }
        case Op::Column: {
            const SqlColumnRef &ref = e.columns()[static_cast<size_t>(step.ref)];
            Operand o;
            if (ref.text) {
                if (std::optional<QString> v = row.text(ref.column)) {
                    held.push_back(std::move(*v));
                    o.kind = Kind::Text;
                    o.text = withoutTrailingBlanks(held.back());
                }
            } else if (const std::optional<double> v = row.number(ref.column)) {
                o = std::isfinite(*v) ? Operand{Kind::Number, Status::Null, -1, *v, {}}
                                      : failure(Status::NotFiniteOperand, step.ref, *v);
            }
            stack[top++] = o;
            break;
        }
        case Op::Negate:
            if (stack[top - 1].kind == Kind::Number)
                stack[top - 1].number = -stack[top - 1].number;
            break;
        case Op::Not: {
            Operand &a = stack[top - 1];
            if (a.kind == Kind::True || a.kind == Kind::False)
                a = truth(a.kind == Kind::False);
            break;
        }
        default: {
            const Operand b = stack[--top];
            Operand &a = stack[top - 1];
            if (step.op == Op::And || step.op == Op::Or)
                a = combine(step.op == Op::And, a, b);
            else if (isComparison(step.op))
                a = compare(step.op, a, b);
            else
                a = arithmetic(step.op, a, b);
            break;
        }
        }
    }
    const Operand &r = stack[0];
    switch (r.kind) {
    case Kind::Number:
        // Infinity and NaN stay so through + - * (and NaN through /): checking the
        // end result is enough.
        if (!std::isfinite(r.number))
            return SqlResult{Status::OutOfRange, 0.0, -1};
        return SqlResult{Status::Value, r.number + 0.0, -1}; // no -0
    case Kind::True:
        return SqlResult{Status::True, 0.0, -1};
    case Kind::False:
        return SqlResult{Status::False, 0.0, -1};
    case Kind::Failed:
        return SqlResult{r.failure, r.number, r.ref};
    default:
        return SqlResult{Status::Null, 0.0, -1};
    }
}

} // namespace

int compareSqlTexts(QStringView a, QStringView b)
{
    return withoutTrailingBlanks(a).compare(withoutTrailingBlanks(b), Qt::CaseInsensitive);
}

void SqlExpression::push(Op op, qsizetype position, double number, int ref)
{
    m_steps.push_back(Step{op, number, ref, position});
    const int a = arity(op);
    if (a == 0)
        m_maxDepth = std::max(m_maxDepth, ++m_depth);
    else if (a == 2)
        --m_depth;
}

bool SqlExpression::isCondition() const
{
    if (m_steps.empty())
        return false;
    const Op op = m_steps.back().op;
    return isComparison(op) || op == Op::Not || op == Op::And || op == Op::Or;
}

std::vector<SqlExpression::KeyTerm> SqlExpression::keyTerms() const
{
    // The operands of each step, found by replaying the postfix order.
    const size_t n = m_steps.size();
    std::vector<int> left(n, -1);
    std::vector<int> right(n, -1);
    std::vector<int> pending;
    for (size_t i = 0; i < n; ++i) {
        const int a = arity(m_steps[i].op);
        if (a == 2) {
            right[i] = pending.back();
            pending.pop_back();
        }
        if (a >= 1) {
            left[i] = pending.back();
            pending.pop_back();
        }
        pending.push_back(static_cast<int>(i));
    }
    const auto constant = [&](int i, double &value) {
        if (m_steps[static_cast<size_t>(i)].op == Op::Number) {
            value = m_steps[static_cast<size_t>(i)].number;
            return true;
        }
        if (m_steps[static_cast<size_t>(i)].op == Op::Negate &&
            m_steps[static_cast<size_t>(left[static_cast<size_t>(i)])].op == Op::Number) {
            value = -m_steps[static_cast<size_t>(left[static_cast<size_t>(i)])].number;
            return true;
        }
        return false;
    };
    const auto numericColumn = [&](int i) {
        const Step &s = m_steps[static_cast<size_t>(i)];
        return s.op == Op::Column && !m_columns[static_cast<size_t>(s.ref)].text;
    };

    std::vector<KeyTerm> terms;
    std::vector<int> todo;
    if (n > 0)
        todo.push_back(static_cast<int>(n - 1));
    while (!todo.empty()) {
        const auto i = static_cast<size_t>(todo.back());
        todo.pop_back();
        if (m_steps[i].op == Op::And) {
            todo.push_back(right[i]);
            todo.push_back(left[i]);
            continue;
        }
        if (m_steps[i].op != Op::Equal)
            continue;
        double value = 0.0;
        if (numericColumn(left[i]) && constant(right[i], value))
            terms.push_back({m_steps[static_cast<size_t>(left[i])].ref, value});
        else if (numericColumn(right[i]) && constant(left[i], value))
            terms.push_back({m_steps[static_cast<size_t>(right[i])].ref, value});
    }
    return terms;
}

std::optional<SqlTypeError> SqlExpression::checkTypes() const
{
    enum class Type { Number, Text, Condition };
    struct Typed
    {
        Type type;
        size_t step; // the step that gave it
    };
    const auto error = [&](const Typed &t, const QString &use) {
        const Step &s = m_steps[t.step];
        QString subject;
        if (s.op == Op::Column) {
            const SqlColumnRef &c = m_columns[static_cast<size_t>(s.ref)];
            subject = Text::tr("la colonna %1 è di tipo %2, non numerica")
                          .arg(c.name, QChar(QLatin1Char(c.type)));
        } else {
            subject =
                Text::tr("'%1' è un testo, non un numero").arg(m_texts[static_cast<size_t>(s.ref)]);
        }
        return SqlTypeError{s.position, subject + QStringLiteral(": ") + use};
    };

    std::vector<Typed> stack;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const Op op = m_steps[i].op;
        switch (op) {
        case Op::Number:
            stack.push_back({Type::Number, i});
            continue;
        case Op::Text:
            stack.push_back({Type::Text, i});
            continue;
        case Op::Column:
            stack.push_back(
                {m_columns[static_cast<size_t>(m_steps[i].ref)].text ? Type::Text : Type::Number,
                 i});
            continue;
        case Op::Not:
            continue;
        case Op::Negate:
            if (stack.back().type == Type::Text)
                return error(stack.back(), Text::tr("non si può usare in un calcolo"));
            continue;
        default:
            break;
        }
        const Typed b = stack.back();
        stack.pop_back();
        const Typed a = stack.back();
        stack.pop_back();
        if (isComparison(op)) {
            if (a.type != b.type) {
                return error(a.type == Type::Text ? a : b,
                             Text::tr("non si può confrontare con un numero"));
            }
        } else if (op != Op::And && op != Op::Or) {
            for (const Typed &t : {a, b}) {
                if (t.type == Type::Text)
                    return error(t, Text::tr("non si può usare in un calcolo"));
            }
        }
        stack.push_back(
            {isComparison(op) || op == Op::And || op == Op::Or ? Type::Condition : Type::Number,
             i});
    }
    if (!stack.empty() && stack.back().type == Type::Text)
        return error(stack.back(), Text::tr("non si può assegnare a una colonna numerica"));
    return std::nullopt;
}

SqlResult SqlExpression::evaluate(const SqlRow &row) const
{
    if (m_maxDepth <= InlineStack) {
        std::array<Operand, InlineStack> stack;
        return run(*this, row, stack.data());
    }
    std::vector<Operand> stack(static_cast<size_t>(m_maxDepth));
    return run(*this, row, stack.data());
}

bool SqlExpression::isArithmetic() const
{
    return !m_steps.empty() && std::all_of(m_steps.begin(), m_steps.end(), [&](const Step &s) {
        switch (s.op) {
        case Op::Number:
        case Op::Negate:
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
            return true;
        case Op::Column:
            return !m_columns[static_cast<size_t>(s.ref)].text;
        default:
            return false;
        }
    });
}

namespace {

// Without Nulls or texts an operand is its number; the only failure on the way is a
// division by zero, which nothing after it can undo (arithmetic() keeps a failure), so
// it ends the evaluation.
SqlResult runNumbers(const SqlExpression &e, const double *values, double *stack)
{
    int top = 0;
    for (const SqlExpression::Step &step : e.steps()) {
        switch (step.op) {
        case Op::Number:
            stack[top++] = step.number;
            break;
        case Op::Column:
            stack[top++] = values[step.ref];
            break;
        case Op::Negate:
            stack[top - 1] = -stack[top - 1];
            break;
        default: {
            const double b = stack[--top];
            double &a = stack[top - 1];
            if (step.op == Op::Add)
                a += b;
            else if (step.op == Op::Subtract)
                a -= b;
            else if (step.op == Op::Multiply)
                a *= b;
            else if (b == 0.0)
                return SqlResult{Status::DivisionByZero, 0.0, -1};
            else
                a /= b;
            break;
        }
        }
    }
    if (!std::isfinite(stack[0]))
        return SqlResult{Status::OutOfRange, 0.0, -1};
    return SqlResult{Status::Value, stack[0] + 0.0, -1}; // no -0
}

} // namespace

SqlResult SqlExpression::evaluateNumbers(const double *values) const
{
    if (m_maxDepth <= InlineStack) {
        std::array<double, InlineStack> stack;
        return runNumbers(*this, values, stack.data());
    }
    std::vector<double> stack(static_cast<size_t>(m_maxDepth));
    return runNumbers(*this, values, stack.data());
}
