#include "core/statements/RatingBoxes.h"

#include <QCoreApplication>
#include <QList>

#include <algorithm>
#include <optional>

namespace {

constexpr int Clear = 0;
constexpr int Ticked = 1;
constexpr int Grey = 2;

// A whole number, with blanks around it and an optional sign; nothing else.
std::optional<long long> wholeNumber(QStringView piece)
{
    const QStringView trimmed = piece.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (trimmed.at(0) == QLatin1Char('-') || trimmed.at(0) == QLatin1Char('+'))
        ++i;
    if (i == trimmed.size())
        return std::nullopt;
    for (qsizetype k = i; k < trimmed.size(); ++k) {
        if (trimmed.at(k) < QLatin1Char('0') || trimmed.at(k) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const long long value = trimmed.toLongLong(&ok);
    if (!ok)
        return Ticked; // too long to convert, and not 0 all the same
    return value;
}

} // namespace

QString ratingBoxCaption(const RatingBox &box)
{
    return QCoreApplication::translate("RatingBoxes", box.caption);
}

QString ratingSqlName(const RatingBox &box)
{
    return QString(box.column->column).toUpper() + QLatin1Char('=');
}

RatingBoxValues parseSetRating(QStringView text)
{
    RatingBoxValues values;
    values.fill(Ticked);
    const QList<QStringView> pieces = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const qsizetype n = std::min<qsizetype>(pieces.size(), static_cast<qsizetype>(values.size()));
    for (qsizetype j = 0; j < n; ++j) {
        const std::optional<long long> value = wholeNumber(pieces[j]);
        int &box = values[static_cast<std::size_t>(j)];
        if (!value)
            box = Ticked;
        else if (*value == Clear || *value == Grey)
            box = static_cast<int>(*value);
        else
            box = Ticked;
    }
    return values;
}

QString formatSetRating(const RatingBoxValues &values)
{
    QString text;
    text.reserve(static_cast<qsizetype>(values.size()) * 2);
    for (int value : values) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += value != Clear ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}
