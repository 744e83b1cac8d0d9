#include "rosterdb/SqlExpression.h"

#include <array>
#include <cmath>

namespace {

struct Operand
{
    double value = 0.0;
    bool null = false;
};

// Typical expressions need a stack of two or three: those run without allocating.
constexpr int InlineStack = 32;

SqlResult run(const std::vector<SqlExpression::Step> &steps,
              const std::vector<SqlColumnRef> &columns, const SqlRow &row, Operand *stack)
{
    using Op = SqlExpression::Op;
    int top = 0; // number of operands on the stack
    for (const SqlExpression::Step &step : steps) {
        switch (step.op) {
        case Op::Number:
            stack[top++] = Operand{step.number, false};
            break;
        case Op::Column: {
            const std::optional<double> v =
                row.number(columns[static_cast<size_t>(step.ref)].column);
            stack[top++] = v ? Operand{*v, false} : Operand{0.0, true};
            break;
        }
        case Op::Negate:
            stack[top - 1].value = -stack[top - 1].value;
            break;
        default: {
            const Operand b = stack[--top];
            Operand &a = stack[top - 1];
            a.null = a.null || b.null;
            if (a.null)
                break;
            switch (step.op) {
            case Op::Add:
                a.value += b.value;
                break;
            case Op::Subtract:
                a.value -= b.value;
                break;
            case Op::Multiply:
                a.value *= b.value;
                break;
            default:
                if (b.value == 0.0)
                    return SqlResult{SqlResult::Status::DivisionByZero, 0.0};
                a.value /= b.value;
                break;
            }
        }
        }
    }
    if (stack[0].null)
        return SqlResult{SqlResult::Status::Null, 0.0};
    // Infinity and NaN stay so through + - * (and NaN through /): checking the end
    // result is enough.
    if (!std::isfinite(stack[0].value))
        return SqlResult{SqlResult::Status::OutOfRange, 0.0};
    return SqlResult{SqlResult::Status::Value, stack[0].value + 0.0}; // no -0
}

} // namespace

void SqlExpression::push(Op op, double number, int ref)
{
    m_steps.push_back(Step{op, number, ref});
    if (op == Op::Number || op == Op::Column)
        m_maxDepth = std::max(m_maxDepth, ++m_depth);
    else if (op != Op::Negate)
        --m_depth;
}

SqlResult SqlExpression::evaluate(const SqlRow &row) const
{
    if (m_maxDepth <= InlineStack) {
        std::array<Operand, InlineStack> stack;
        return run(m_steps, m_columns, row, stack.data());
    }
    std::vector<Operand> stack(static_cast<size_t>(m_maxDepth));
    return run(m_steps, m_columns, row, stack.data());
}
