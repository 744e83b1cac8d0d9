#include "core/rosterdb/query/SqlError.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The texts of this file, in the translations' context SqlError.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SqlError)
};

// Long enough for the short statements to be quoted whole, short enough that a
// message box stays readable with the 56-assignment save.
constexpr qsizetype WholeUpTo = 80;
constexpr qsizetype Around = 32;

// `sentence` has the position (%1), the excerpt (%2) and the detail (%3).
DbError positionedError(const QString &sentence, QStringView statement, qsizetype position,
                        const QString &detail)
{
    return DbError(sentence.arg(position + 1).arg(sqlExcerpt(statement, position), detail));
}

} // namespace

QString sqlExcerpt(QStringView statement, qsizetype position)
{
    qsizetype from = 0;
    qsizetype to = statement.size();
    if (statement.size() > WholeUpTo) {
        from = std::max<qsizetype>(0, position - Around);
        to = std::min(statement.size(), position + Around);
    }
    QString excerpt;
    if (from > 0)
        excerpt += QChar(0x2026);
    for (const QChar c : statement.sliced(from, to - from))
        excerpt += c.isSpace() ? QChar(u' ') : c; // a line break would split the message
    if (to < statement.size())
        excerpt += QChar(0x2026);
    return excerpt;
}

DbError sqlSyntaxError(QStringView statement, qsizetype position, const QString &detail)
{
    return positionedError(Text::tr("Errore di sintassi alla posizione %1 di «%2»: %3."), statement,
                           position, detail);
}

DbError sqlStatementError(QStringView statement, qsizetype position, const QString &detail)
{
    return positionedError(Text::tr("Errore alla posizione %1 di «%2»: %3."), statement, position,
                           detail);
}
