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
    Comma,
    Dot,
    Star,
    Plus,
    Minus,
    Slash,
    LeftParen,
    RightParen,
    Equals,
    Semicolon,
};

struct SqlToken
{
    SqlTokenKind kind = SqlTokenKind::End;
    qsizetype position = 0; // offset in the statement, from 0
    qsizetype length = 0;
    double number = 0.0; // Number only

    QStringView text(QStringView statement) const { return statement.sliced(position, length); }
};

// Splits a statement into tokens, the last one End. Blanks (any white space) may
// stand between any two tokens. A character outside the subset throws DbError
// naming its position.
std::vector<SqlToken> tokenizeSql(QStringView statement);
