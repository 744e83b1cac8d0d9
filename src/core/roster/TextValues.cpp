#include "core/roster/TextValues.h"

#include <QByteArray>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString joinedNames(QStringView name, QStringView fName)
{
    const QString first = trimBlanks(name);
    const QString second = trimBlanks(fName);
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QLatin1Char(' ') + second;
}

QString trimTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return end == text.size() ? text : text.first(end);
}

double numericValue(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QByteArray number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number.append(text.at(i++).toLatin1());
    bool anyDigit = false;
    for (; i < n && isDigit(text.at(i)); ++i) {
        number.append(text.at(i).toLatin1());
        anyDigit = true;
    }
    if (i + 1 < n && text.at(i) == QLatin1Char('.') && isDigit(text.at(i + 1))) {
        number.append('.');
        for (++i; i < n && isDigit(text.at(i)); ++i)
            number.append(text.at(i).toLatin1());
        anyDigit = true;
    }
    if (!anyDigit)
        return 0.0;
    // QByteArray's conversion ignores the locale: the decimal point is always '.'.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}
