#include "rosterdb/SqlLexer.h"

#include "rosterdb/SqlError.h"

#include <cmath>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameChar(QChar c)
{
    return isAsciiLetter(c) || isDigit(c) || c == u'_';
}

SqlTokenKind punctuation(QChar c)
{
    switch (c.unicode()) {
    case u',':
        return SqlTokenKind::Comma;
    case u'.':
        return SqlTokenKind::Dot;
    case u'*':
        return SqlTokenKind::Star;
    case u'+':
        return SqlTokenKind::Plus;
    case u'-':
        return SqlTokenKind::Minus;
    case u'/':
        return SqlTokenKind::Slash;
    case u'(':
        return SqlTokenKind::LeftParen;
    case u')':
        return SqlTokenKind::RightParen;
    case u'=':
        return SqlTokenKind::Equals;
    case u';':
        return SqlTokenKind::Semicolon;
    default:
        return SqlTokenKind::End;
    }
}

QString describeChar(QChar c)
{
    if (c.isPrint())
        return QStringLiteral("«%1»").arg(c);
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
}

} // namespace

std::vector<SqlToken> tokenizeSql(QStringView statement)
{
    std::vector<SqlToken> tokens;
    const qsizetype n = statement.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && statement[i].isSpace())
            ++i;
        if (i == n)
            break;
        SqlToken token;
        token.position = i;
        const QChar c = statement[i];
        if (isAsciiLetter(c) || c == u'_') {
            while (i < n && isNameChar(statement[i]))
                ++i;
            token.kind = SqlTokenKind::Identifier;
        } else if (isDigit(c)) {
            while (i < n && isDigit(statement[i]))
                ++i;
            // A '.' belongs to the number only with a digit after it, as the save
            // checks its values: "1." is not a number of the subset.
            if (i + 1 < n && statement[i] == u'.' && isDigit(statement[i + 1])) {
                i += 2;
                while (i < n && isDigit(statement[i]))
                    ++i;
            }
            token.kind = SqlTokenKind::Number;
            bool ok = false;
            token.number = statement.sliced(token.position, i - token.position).toDouble(&ok);
            if (!ok || !std::isfinite(token.number)) {
                throw sqlSyntaxError(
                    statement, token.position,
                    QStringLiteral("il numero %1 è troppo grande")
                            .arg(statement.sliced(token.position,
                                                  std::min<qsizetype>(i - token.position, 20))) +
                        (i - token.position > 20 ? QStringLiteral("…") : QString()));
            }
        } else if (const SqlTokenKind kind = punctuation(c); kind != SqlTokenKind::End) {
            token.kind = kind;
            ++i;
        } else {
            throw sqlSyntaxError(statement, i,
                                 QStringLiteral("carattere %1 non ammesso").arg(describeChar(c)));
        }
        token.length = i - token.position;
        tokens.push_back(token);
    }
    SqlToken end;
    end.position = n;
    tokens.push_back(end);
    return tokens;
}
