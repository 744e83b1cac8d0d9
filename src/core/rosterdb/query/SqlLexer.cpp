#include "core/rosterdb/query/SqlLexer.h"

#include "core/rosterdb/query/SqlError.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The texts of this file, in the translations' context SqlLexer.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SqlLexer)
};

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
    case u'<':
        return SqlTokenKind::Less;
    case u'>':
        return SqlTokenKind::Greater;
    case u';':
        return SqlTokenKind::Semicolon;
    default:
        return SqlTokenKind::End;
    }
}

// "<>", "<=" and ">=" at i, or End.
SqlTokenKind comparisonPair(QStringView statement, qsizetype i)
{
    if (i + 1 >= statement.size())
        return SqlTokenKind::End;
    const QChar a = statement[i];
    const QChar b = statement[i + 1];
    if (a == u'<' && b == u'>')
        return SqlTokenKind::NotEquals;
    if (a == u'<' && b == u'=')
        return SqlTokenKind::LessOrEqual;
    if (a == u'>' && b == u'=')
        return SqlTokenKind::GreaterOrEqual;
    return SqlTokenKind::End;
}

QString numberExcerpt(QStringView text)
{
    constexpr qsizetype MaxShown = 20;
    if (text.size() <= MaxShown)
        return text.toString();
    return text.first(MaxShown).toString() + QChar(0x2026);
}

// The value of digits[.digits] with at most 15 significant digits and 15 places,
// or nullopt: the digits then make an integer below 2^53 and the power of ten is
// exact, so one division rounds correctly, as the full conversion would.
std::optional<double> plainNumberValue(QStringView text)
{
    static constexpr std::array<double, 16> Pow10 = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int places = 0;
    bool fraction = false;
    for (const QChar c : text) {
        if (c == u'.') {
            fraction = true;
            continue;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c.unicode() - u'0');
        if (mantissa != 0)
            ++digits;
        if (fraction)
            ++places;
        if (digits > 15 || places > 15)
            return std::nullopt;
    }
    return static_cast<double>(mantissa) / Pow10[static_cast<std::size_t>(places)];
}

// The value of the digits in [from, to). The literal has no exponent, so a value
// out of a double's reach is either too large (some digit before the point is not
// 0) or, with only zeros before the first digit that counts, too close to zero: such
// a literal is refused rather than read as 0, which is not what it says.
double numberValue(QStringView statement, qsizetype from, qsizetype to)
{
    const QStringView text = statement.sliced(from, to - from);
    if (const std::optional<double> plain = plainNumberValue(text))
        return *plain;
    bool ok = false;
    const double value = text.toDouble(&ok);
    const bool nonZero =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (ok && std::isfinite(value) && (value != 0.0 || !nonZero))
        return value;
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const bool large =
        std::any_of(whole.begin(), whole.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    throw sqlSyntaxError(statement, from,
                         (large ? Text::tr("il numero %1 è troppo grande")
                                : Text::tr("il numero %1 è troppo vicino a zero per essere "
                                           "rappresentato"))
                             .arg(numberExcerpt(text)));
}

// The offset after the closing quote of the string that opens at `open`.
qsizetype stringEnd(QStringView statement, qsizetype open)
{
    qsizetype i = open + 1;
    while (i < statement.size()) {
        if (statement[i] == u'\'') {
            if (i + 1 < statement.size() && statement[i + 1] == u'\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    throw sqlSyntaxError(statement, open,
                         Text::tr("manca l'apice che chiude il testo iniziato qui"));
}

QString describeChar(QChar c)
{
    if (c.isPrint())
        return Text::tr("«%1»").arg(c);
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
}

} // namespace

QString SqlToken::stringValue(QStringView statement) const
{
    QString value = statement.sliced(position + 1, length - 2).toString();
    value.replace(QStringLiteral("''"), QStringLiteral("'"));
    return value;
}

std::vector<SqlToken> tokenizeSql(QStringView statement)
{
    std::vector<SqlToken> tokens;
    const qsizetype n = statement.size();
    // A statement of the program averages more than four characters a token.
    tokens.reserve(static_cast<std::size_t>(n / 4 + 2));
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
            token.number = numberValue(statement, token.position, i);
        } else if (c == u'\'') {
            i = stringEnd(statement, i);
            token.kind = SqlTokenKind::String;
        } else if (const SqlTokenKind pair = comparisonPair(statement, i);
                   pair != SqlTokenKind::End) {
            token.kind = pair;
            i += 2;
        } else if (const SqlTokenKind kind = punctuation(c); kind != SqlTokenKind::End) {
            token.kind = kind;
            ++i;
        } else {
            throw sqlSyntaxError(statement, i,
                                 Text::tr("carattere %1 non ammesso").arg(describeChar(c)));
        }
        token.length = i - token.position;
        tokens.push_back(token);
    }
    SqlToken end;
    end.position = n;
    tokens.push_back(end);
    return tokens;
}
