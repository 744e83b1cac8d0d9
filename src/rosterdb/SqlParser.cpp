#include "rosterdb/SqlParser.h"

#include "rosterdb/SqlError.h"

namespace {

// Keywords are reserved: a column or table of one of these names cannot be named.
constexpr const char *Keywords[] = {"SELECT", "FROM", "UPDATE", "SET", "WHERE", "AND"};

// Parentheses and unary minus nest by recursion; the program's deepest statement
// nests three levels.
constexpr int MaxNesting = 100;

// Longest token text quoted in a message.
constexpr qsizetype MaxQuoted = 20;

bool isKeyword(QStringView word)
{
    for (const char *k : Keywords) {
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString quoted(QStringView text)
{
    if (text.size() > MaxQuoted)
        return QStringLiteral("«%1…»").arg(text.first(MaxQuoted));
    return QStringLiteral("«%1»").arg(text);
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

bool SqlParser::atKeyword(const char *keyword) const
{
    return peek().kind == SqlTokenKind::Identifier &&
           peek().text(m_statement).compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool SqlParser::accept(SqlTokenKind kind)
{
    if (peek().kind != kind)
        return false;
    ++m_next;
    return true;
}

void SqlParser::expectKeyword(const char *keyword)
{
    if (!atKeyword(keyword))
        fail(QStringLiteral("atteso %1").arg(QLatin1String(keyword)));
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
    QString detail = expected;
    if (m_next > 0)
        detail += QStringLiteral(" dopo %1").arg(quoted(m_tokens[m_next - 1].text(m_statement)));
    if (peek().kind == SqlTokenKind::End)
        detail += QStringLiteral(", ma l'istruzione è finita");
    else
        detail += QStringLiteral(", trovato %1").arg(quoted(peek().text(m_statement)));
    throw sqlSyntaxError(m_statement, peek().position, detail);
}

SqlStatement SqlParser::parse()
{
    SqlStatement result;
    if (atKeyword("SELECT")) {
        result = parseSelect();
    } else if (atKeyword("UPDATE")) {
        result = parseUpdate();
    } else {
        throw sqlSyntaxError(m_statement, peek().position,
                             QStringLiteral("sono ammesse solo le istruzioni SELECT e UPDATE"));
    }
    accept(SqlTokenKind::Semicolon);
    if (peek().kind != SqlTokenKind::End) {
        if (std::holds_alternative<SqlSelect>(result) &&
            (atKeyword("WHERE") || atKeyword("ORDER"))) {
            throw sqlSyntaxError(m_statement, peek().position,
                                 QStringLiteral("una SELECT legge tutta la tabella: WHERE e "
                                                "ORDER BY non sono ammessi"));
        }
        if (std::holds_alternative<SqlUpdate>(result) && atKeyword("OR")) {
            throw sqlSyntaxError(m_statement, peek().position,
                                 QStringLiteral("le condizioni si uniscono solo con AND"));
        }
        fail(QStringLiteral("attesa la fine dell'istruzione"));
    }
    return result;
}

SqlSelect SqlParser::parseSelect()
{
    SqlSelect select;
    expectKeyword("SELECT");
    if (accept(SqlTokenKind::Star)) {
        select.allColumns = true;
    } else {
        do {
            select.columns.push_back(parseColumn());
        } while (accept(SqlTokenKind::Comma));
    }
    expectKeyword("FROM");
    select.table = parseTableName(select.tablePosition);
    return select;
}

SqlUpdate SqlParser::parseUpdate()
{
    SqlUpdate update;
    expectKeyword("UPDATE");
    update.table = parseTableName(update.tablePosition);
    expectKeyword("SET");
    do {
        SqlAssignment a;
        a.target = parseColumn();
        expect(SqlTokenKind::Equals, QStringLiteral("atteso '='"));
        a.value = parseExpression();
        update.assignments.push_back(std::move(a));
    } while (accept(SqlTokenKind::Comma));
    if (atKeyword("WHERE")) {
        take();
        while (true) {
            SqlCondition c;
            c.column = parseColumn();
            expect(SqlTokenKind::Equals, QStringLiteral("atteso '='"));
            c.value = parseSignedNumber();
            update.conditions.push_back(std::move(c));
            if (!atKeyword("AND"))
                break;
            take();
        }
    }
    return update;
}

QString SqlParser::parseTableName(qsizetype &position)
{
    if (peek().kind != SqlTokenKind::Identifier || isKeyword(peek().text(m_statement)))
        fail(QStringLiteral("atteso il nome di una tabella"));
    const SqlToken &t = take();
    position = t.position;
    return t.text(m_statement).toString();
}

SqlColumnRef SqlParser::parseColumn()
{
    if (peek().kind != SqlTokenKind::Identifier || isKeyword(peek().text(m_statement)))
        fail(QStringLiteral("atteso il nome di una colonna"));
    SqlColumnRef ref;
    const SqlToken &first = take();
    ref.position = first.position;
    ref.name = first.text(m_statement).toString();
    if (accept(SqlTokenKind::Dot)) {
        if (peek().kind != SqlTokenKind::Identifier || isKeyword(peek().text(m_statement)))
            fail(QStringLiteral("atteso il nome di una colonna"));
        ref.qualifier = std::move(ref.name);
        ref.name = take().text(m_statement).toString();
    }
    return ref;
}

SqlExpression SqlParser::parseExpression()
{
    SqlExpression e;
    e.m_position = peek().position;
    parseSum(e, 0);
    const SqlToken &last = m_tokens[m_next - 1];
    e.m_length = last.position + last.length - e.m_position;
    return e;
}

void SqlParser::parseSum(SqlExpression &e, int depth)
{
    parseProduct(e, depth);
    while (true) {
        if (accept(SqlTokenKind::Plus)) {
            parseProduct(e, depth);
            e.push(SqlExpression::Op::Add);
        } else if (accept(SqlTokenKind::Minus)) {
            parseProduct(e, depth);
            e.push(SqlExpression::Op::Subtract);
        } else {
            return;
        }
    }
}

void SqlParser::parseProduct(SqlExpression &e, int depth)
{
    parseFactor(e, depth);
    while (true) {
        if (accept(SqlTokenKind::Star)) {
            parseFactor(e, depth);
            e.push(SqlExpression::Op::Multiply);
        } else if (accept(SqlTokenKind::Slash)) {
            parseFactor(e, depth);
            e.push(SqlExpression::Op::Divide);
        } else {
            return;
        }
    }
}

void SqlParser::parseFactor(SqlExpression &e, int depth)
{
    if (depth > MaxNesting) {
        throw sqlSyntaxError(
            m_statement, peek().position,
            QStringLiteral("espressione annidata oltre %1 livelli").arg(MaxNesting));
    }
    switch (peek().kind) {
    case SqlTokenKind::Number:
        e.push(SqlExpression::Op::Number, take().number);
        return;
    case SqlTokenKind::Minus:
        take();
        parseFactor(e, depth + 1);
        e.push(SqlExpression::Op::Negate);
        return;
    case SqlTokenKind::LeftParen:
        take();
        parseSum(e, depth + 1);
        expect(SqlTokenKind::RightParen, QStringLiteral("attesa ')'"));
        return;
    case SqlTokenKind::Identifier:
        if (!isKeyword(peek().text(m_statement))) {
            e.m_columns.push_back(parseColumn());
            e.push(SqlExpression::Op::Column, 0.0, static_cast<int>(e.m_columns.size() - 1));
            return;
        }
        break;
    default:
        break;
    }
    fail(QStringLiteral("atteso un numero, una colonna o '('"));
}

double SqlParser::parseSignedNumber()
{
    const bool negative = accept(SqlTokenKind::Minus);
    const double value = expect(SqlTokenKind::Number, QStringLiteral("atteso un numero")).number;
    return negative ? -value : value;
}
