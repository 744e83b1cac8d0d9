#include "core/rosterdb/query/SqlParser.h"

#include "core/rosterdb/query/SqlError.h"

#include <QCoreApplication>

namespace {

// The texts of this file, in the translations' context SqlParser.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SqlParser)
};

} // namespace

using namespace Qt::Literals::StringLiterals;

namespace {

// Keywords are reserved: a column or table of one of these names cannot be named.
// ORDER, BY, ASC and DESC are not: they are read as keywords only where ORDER BY may
// stand, so that a column of one of those names can still be named.
constexpr QLatin1StringView Keywords[] = {"SELECT"_L1, "FROM"_L1, "UPDATE"_L1, "SET"_L1,
                                          "WHERE"_L1,  "AND"_L1,  "OR"_L1,     "NOT"_L1};

// Parentheses, unary minus and NOT nest by recursion; the program's deepest
// statement nests three levels.
constexpr int MaxNesting = 100;

// Longest token text quoted in a message.
constexpr qsizetype MaxQuoted = 20;

// The lengths are compared first: most words of a statement are column names that
// no keyword has the length of.
bool isWord(QStringView text, QLatin1StringView word)
{
    return text.size() == word.size() && text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isKeyword(QStringView word)
{
    for (const QLatin1StringView k : Keywords) {
        if (isWord(word, k))
            return true;
    }
    return false;
}

QString quoted(QStringView text)
{
    if (text.size() > MaxQuoted)
        return Text::tr("«%1…»").arg(text.first(MaxQuoted));
    return Text::tr("«%1»").arg(text);
}

} // namespace

SqlStatement parseSql(QStringView statement)
{
    return SqlParser(statement).parse();
}

SqlParser::SqlParser(QStringView statement)
    : m_statement(statement)
    , m_tokens(tokenizeSql(statement))
{
}

bool SqlParser::atKeyword(QLatin1StringView keyword) const
{
    return peek().kind == SqlTokenKind::Identifier && isWord(peek().text(m_statement), keyword);
}

bool SqlParser::accept(SqlTokenKind kind)
{
    if (peek().kind != kind)
        return false;
    ++m_next;
    return true;
}

void SqlParser::expectKeyword(QLatin1StringView keyword)
{
    if (!atKeyword(keyword))
        fail(Text::tr("atteso %1").arg(keyword));
    ++m_next;
}

const SqlToken &SqlParser::expect(SqlTokenKind kind, const QString &what)
{
    if (peek().kind != kind)
        fail(what);
    return take();
}

void SqlParser::fail(const QString &expected) const
{
    // One sentence for each case, so that a translation can order its parts.
    const bool ended = peek().kind == SqlTokenKind::End;
    QString detail;
    if (m_next > 0) {
        const QString after = quoted(m_tokens[m_next - 1].text(m_statement));
        detail = ended ? Text::tr("%1 dopo %2, ma l'istruzione è finita").arg(expected, after)
                       : Text::tr("%1 dopo %2, trovato %3")
                             .arg(expected, after, quoted(peek().text(m_statement)));
    } else {
        detail = ended ? Text::tr("%1, ma l'istruzione è finita").arg(expected)
                       : Text::tr("%1, trovato %2").arg(expected, quoted(peek().text(m_statement)));
    }
    throw sqlSyntaxError(m_statement, peek().position, detail);
}

SqlStatement SqlParser::parse()
{
    SqlStatement result;
    if (atKeyword("SELECT"_L1)) {
        result = parseSelect();
    } else if (atKeyword("UPDATE"_L1)) {
        result = parseUpdate();
    } else {
        throw sqlSyntaxError(m_statement, peek().position,
                             Text::tr("sono ammesse solo le istruzioni SELECT e UPDATE"));
    }
    accept(SqlTokenKind::Semicolon);
    if (peek().kind != SqlTokenKind::End) {
        if (std::holds_alternative<SqlUpdate>(result) && atKeyword("ORDER"_L1)) {
            throw sqlSyntaxError(m_statement, peek().position,
                                 Text::tr("ORDER BY è ammesso solo in una SELECT: un "
                                          "UPDATE cambia le righe in ogni caso"));
        }
        fail(Text::tr("attesa la fine dell'istruzione"));
    }
    return result;
}

SqlSelect SqlParser::parseSelect()
{
    SqlSelect select;
    expectKeyword("SELECT"_L1);
    if (accept(SqlTokenKind::Star)) {
        select.allColumns = true;
    } else {
        do {
            select.columns.push_back(parseColumn());
        } while (accept(SqlTokenKind::Comma));
    }
    expectKeyword("FROM"_L1);
    select.table = parseTableName(select.tablePosition);
    select.where = parseWhere();
    select.orderBy = parseOrderBy();
    return select;
}

SqlUpdate SqlParser::parseUpdate()
{
    SqlUpdate update;
    expectKeyword("UPDATE"_L1);
    update.table = parseTableName(update.tablePosition);
    expectKeyword("SET"_L1);
    do {
        SqlAssignment a;
        a.target = parseColumn();
        expect(SqlTokenKind::Equals, Text::tr("atteso '='"));
        a.value = parseExpression(Shape::Value);
        update.assignments.push_back(std::move(a));
    } while (accept(SqlTokenKind::Comma));
    update.where = parseWhere();
    return update;
}

std::optional<SqlExpression> SqlParser::parseWhere()
{
    if (!atKeyword("WHERE"_L1))
        return std::nullopt;
    take();
    return parseExpression(Shape::Condition);
}

std::vector<SqlOrderKey> SqlParser::parseOrderBy()
{
    std::vector<SqlOrderKey> keys;
    if (!atKeyword("ORDER"_L1))
        return keys;
    take();
    expectKeyword("BY"_L1);
    do {
        SqlOrderKey key;
        key.column = parseColumn();
        if (atKeyword("DESC"_L1)) {
            take();
            key.descending = true;
        } else if (atKeyword("ASC"_L1)) {
            take();
        }
        keys.push_back(std::move(key));
    } while (accept(SqlTokenKind::Comma));
    return keys;
}

QString SqlParser::parseTableName(qsizetype &position)
{
    if (peek().kind != SqlTokenKind::Identifier || isKeyword(peek().text(m_statement)))
        fail(Text::tr("atteso il nome di una tabella"));
    const SqlToken &t = take();
    position = t.position;
    return t.text(m_statement).toString();
}

SqlColumnRef SqlParser::parseColumn()
{
    if (peek().kind != SqlTokenKind::Identifier || isKeyword(peek().text(m_statement)))
        fail(Text::tr("atteso il nome di una colonna"));
    SqlColumnRef ref;
    const SqlToken &first = take();
    ref.position = first.position;
    ref.name = first.text(m_statement).toString();
    if (accept(SqlTokenKind::Dot)) {
        if (peek().kind != SqlTokenKind::Identifier || isKeyword(peek().text(m_statement)))
            fail(Text::tr("atteso il nome di una colonna"));
        ref.qualifier = std::move(ref.name);
        ref.name = take().text(m_statement).toString();
    }
    return ref;
}

SqlExpression SqlParser::parseExpression(Shape wanted)
{
    SqlExpression e;
    e.m_position = peek().position;
    require(wanted, parseOr(e, 0), e.m_position);
    const SqlToken &last = m_tokens[m_next - 1];
    e.m_length = last.position + last.length - e.m_position;
    return e;
}

void SqlParser::require(Shape wanted, Shape found, qsizetype position) const
{
    if (wanted == found)
        return;
    throw sqlSyntaxError(
        m_statement, position,
        wanted == Shape::Condition
            ? Text::tr("qui va una condizione, per esempio un confronto come Overall > 80")
            : Text::tr("qui va un numero, una colonna o un testo, non una condizione"));
}

void SqlParser::checkDepth(int depth) const
{
    if (depth > MaxNesting) {
        throw sqlSyntaxError(m_statement, peek().position,
                             Text::tr("espressione annidata oltre %1 livelli").arg(MaxNesting));
    }
}

namespace {

struct BinaryOp
{
    SqlTokenKind token;
    SqlExpression::Op op;
};

constexpr BinaryOp Comparisons[] = {
    {SqlTokenKind::Equals, SqlExpression::Op::Equal},
    {SqlTokenKind::NotEquals, SqlExpression::Op::NotEqual},
    {SqlTokenKind::Less, SqlExpression::Op::Less},
    {SqlTokenKind::Greater, SqlExpression::Op::Greater},
    {SqlTokenKind::LessOrEqual, SqlExpression::Op::LessOrEqual},
    {SqlTokenKind::GreaterOrEqual, SqlExpression::Op::GreaterOrEqual},
};
constexpr BinaryOp Sums[] = {
    {SqlTokenKind::Plus, SqlExpression::Op::Add},
    {SqlTokenKind::Minus, SqlExpression::Op::Subtract},
};
constexpr BinaryOp Products[] = {
    {SqlTokenKind::Star, SqlExpression::Op::Multiply},
    {SqlTokenKind::Slash, SqlExpression::Op::Divide},
};

template <size_t N> const BinaryOp *findOp(const BinaryOp (&ops)[N], SqlTokenKind kind)
{
    for (const BinaryOp &o : ops) {
        if (o.token == kind)
            return &o;
    }
    return nullptr;
}

} // namespace

// Precedence, loosest first: OR, AND, NOT, comparisons, + -, * /, unary minus.
SqlParser::Shape SqlParser::parseOr(SqlExpression &e, int depth)
{
    return parseJoined(e, depth, "OR"_L1, SqlExpression::Op::Or, &SqlParser::parseAnd);
}

SqlParser::Shape SqlParser::parseAnd(SqlExpression &e, int depth)
{
    return parseJoined(e, depth, "AND"_L1, SqlExpression::Op::And, &SqlParser::parseNot);
}

SqlParser::Shape SqlParser::parseJoined(SqlExpression &e, int depth, QLatin1StringView keyword,
                                        SqlExpression::Op op,
                                        Shape (SqlParser::*operand)(SqlExpression &, int))
{
    const qsizetype start = peek().position;
    Shape shape = (this->*operand)(e, depth);
    while (atKeyword(keyword)) {
        require(Shape::Condition, shape, start);
        const qsizetype at = take().position;
        const qsizetype right = peek().position;
        require(Shape::Condition, (this->*operand)(e, depth), right);
        e.push(op, at);
    }
    return shape;
}

SqlParser::Shape SqlParser::parseNot(SqlExpression &e, int depth)
{
    if (!atKeyword("NOT"_L1))
        return parseComparison(e, depth);
    checkDepth(depth);
    const qsizetype at = take().position;
    const qsizetype operand = peek().position;
    require(Shape::Condition, parseNot(e, depth + 1), operand);
    e.push(SqlExpression::Op::Not, at);
    return Shape::Condition;
}

SqlParser::Shape SqlParser::parseComparison(SqlExpression &e, int depth)
{
    const qsizetype start = peek().position;
    const Shape shape = parseSum(e, depth);
    const BinaryOp *op = findOp(Comparisons, peek().kind);
    if (!op)
        return shape;
    require(Shape::Value, shape, start);
    const qsizetype at = take().position;
    const qsizetype right = peek().position;
    require(Shape::Value, parseSum(e, depth), right);
    e.push(op->op, at);
    if (findOp(Comparisons, peek().kind)) {
        throw sqlSyntaxError(m_statement, peek().position,
                             Text::tr("due confronti di seguito: vanno uniti con AND"));
    }
    return Shape::Condition;
}

SqlParser::Shape SqlParser::parseSum(SqlExpression &e, int depth)
{
    const qsizetype start = peek().position;
    Shape shape = parseProduct(e, depth);
    while (const BinaryOp *op = findOp(Sums, peek().kind)) {
        require(Shape::Value, shape, start);
        const qsizetype at = take().position;
        const qsizetype right = peek().position;
        require(Shape::Value, parseProduct(e, depth), right);
        e.push(op->op, at);
    }
    return shape;
}

SqlParser::Shape SqlParser::parseProduct(SqlExpression &e, int depth)
{
    const qsizetype start = peek().position;
    Shape shape = parseFactor(e, depth);
    while (const BinaryOp *op = findOp(Products, peek().kind)) {
        require(Shape::Value, shape, start);
        const qsizetype at = take().position;
        const qsizetype right = peek().position;
        require(Shape::Value, parseFactor(e, depth), right);
        e.push(op->op, at);
    }
    return shape;
}

SqlParser::Shape SqlParser::parseFactor(SqlExpression &e, int depth)
{
    checkDepth(depth);
    const qsizetype at = peek().position;
    switch (peek().kind) {
    case SqlTokenKind::Number:
        e.push(SqlExpression::Op::Number, at, take().number);
        return Shape::Value;
    case SqlTokenKind::String: {
        QString text = take().stringValue(m_statement);
        while (text.endsWith(u' '))
            text.chop(1);
        e.m_texts.push_back(std::move(text));
        e.push(SqlExpression::Op::Text, at, 0.0, static_cast<int>(e.m_texts.size() - 1));
        return Shape::Value;
    }
    case SqlTokenKind::Minus: {
        take();
        const qsizetype operand = peek().position;
        require(Shape::Value, parseFactor(e, depth + 1), operand);
        e.push(SqlExpression::Op::Negate, at);
        return Shape::Value;
    }
    case SqlTokenKind::LeftParen: {
        take();
        const Shape shape = parseOr(e, depth + 1);
        expect(SqlTokenKind::RightParen, Text::tr("attesa ')'"));
        return shape;
    }
    case SqlTokenKind::Identifier:
        if (!isKeyword(peek().text(m_statement))) {
            e.m_columns.push_back(parseColumn());
            e.push(SqlExpression::Op::Column, at, 0.0, static_cast<int>(e.m_columns.size() - 1));
            return Shape::Value;
        }
        break;
    default:
        break;
    }
    fail(Text::tr("atteso un numero, una colonna o '('"));
}
