#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The tokens of the SQL subset. Keywords are identifiers here; the parser tells
// them apart, without regard to letter case.
enum class SqlTokenKind {
    End,        // after the last token; its position is the statement's length
    Identifier, // [A-Za-z_][A-Za-z0-9_]*
    Number,     // digits, optionally '.' and digits; never signed
    String,     // '...' with '' for a quote inside; the text spans the quotes
    Comma,
    Dot,
    Star,
    Plus,
    Minus,
    Slash,
    LeftParen,
    RightParen,
    Equals,
    NotEquals, // <>
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    Semicolon,
};

struct SqlToken
{
    SqlTokenKind kind = SqlTokenKind::End;
    qsizetype position = 0; // offset in the statement, from 0
    qsizetype length = 0;
    double number = 0.0; // Number only

    QStringView text(QStringView statement) const { return statement.sliced(position, length); }
    // String only: the text between the quotes, each '' read as one quote.
    QString stringValue(QStringView statement) const;
};

// Splits a statement into tokens, the last one End. Blanks (any white space) may
// stand between any two tokens. A character outside the subset, a string without
// its closing quote or a number that a double cannot hold throws DbError naming
// its position.
std::vector<SqlToken> tokenizeSql(QStringView statement);
