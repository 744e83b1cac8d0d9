#include "core/statements/BulkUpdate.h"

#include "core/roster/CodeTables.h"
#include "core/roster/PlayerColumns.h"

#include <QCoreApplication>

namespace {

// The texts of this file, in the translations' context BulkRatingLabels: the labels
// of the rating list and the history's names of an update, which name a rating by them.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(BulkRatingLabels)
};

constexpr bool everyLabelHasACatalogueColumn()
{
    for (const BulkRatingLabel &l : BulkRatingLabels) {
        const int i = playerColumnIndex(l.member);
        if (i < 0 || PlayerColumns[static_cast<std::size_t>(i)].isHotSpot())
            return false;
    }
    return true;
}
static_assert(everyLabelHasACatalogueColumn());

QStringList rightAligned(int first, int last, int width)
{
    QStringList items;
    for (int n = first; n <= last; ++n) {
        if (n != 0)
            items.append(QString::number(n).rightJustified(width, QLatin1Char(' ')));
    }
    return items;
}

} // namespace

std::vector<BulkRatingChoice> bulkRatingChoices(bool hasHotspots)
{
    std::vector<BulkRatingChoice> choices;
    for (const BulkRatingLabel &l : BulkRatingLabels)
        choices.push_back(
            {Text::tr(l.label),
             PlayerColumns[static_cast<std::size_t>(playerColumnIndex(l.member))].column});
    if (hasHotspots) {
        for (const PlayerColumn &c : PlayerColumns) {
            if (c.isHotSpot())
                choices.push_back({QString(c.column), c.column});
        }
    }
    return choices;
}

QString bulkRatingLabel(QStringView column)
{
    for (const BulkRatingLabel &l : BulkRatingLabels) {
        const PlayerColumn &c =
            PlayerColumns[static_cast<std::size_t>(playerColumnIndex(l.member))];
        if (column.compare(c.column, Qt::CaseInsensitive) == 0)
            return Text::tr(l.label);
    }
    if (const PlayerColumn *c = findPlayerColumn(column))
        return QString(c->column);
    return column.toString();
}

QStringList bulkPositionFilterItems()
{
    QStringList items{QStringLiteral("  ")};
    for (qint16 code = 0; code <= 4; ++code)
        items.append(AssegnaPos(code));
    return items;
}

QStringList bulkValueItems()
{
    // Zero would change nothing, so the list skips it.
    return rightAligned(-100, 100, 4);
}

QStringList bulkRangeItems()
{
    return rightAligned(1, 99, 2);
}

QString bulkUpdateStatement(const BulkUpdate &update)
{
    const QString c = update.column.toUpper();
    QString statement = QStringLiteral("UPDATE players SET ") + c + QLatin1Char('=');
    switch (update.kind) {
    case BulkUpdate::Kind::Costante:
        statement += c + QStringLiteral("+(") + update.value + QLatin1Char(')');
        break;
    case BulkUpdate::Kind::Percentuale:
        statement += c + QStringLiteral("+(") + c + QStringLiteral("*(") + update.value +
                     QStringLiteral(")/100)");
        break;
    case BulkUpdate::Kind::Riproporzione:
        statement += QStringLiteral("((") + c + QLatin1Char('-') + update.minOri +
                     QStringLiteral(") * ((") + update.maxNew + QLatin1Char('-') + update.minNew +
                     QStringLiteral(") / (") + update.maxOri + QLatin1Char('-') + update.minOri +
                     QStringLiteral("))+") + update.minNew + QLatin1Char(')');
        break;
    }
    const bool primary = update.position != NoPositionFilter;
    if (primary)
        statement += QStringLiteral(" WHERE POSITION=") + QString::number(update.position);
    if (update.position2 != NoPositionFilter) {
        statement +=
            primary ? QStringLiteral(" AND POSITION2=") : QStringLiteral(" WHERE POSITION2=");
        statement += QString::number(update.position2);
    }
    return statement;
}

QString bulkUpdateLabel(const BulkUpdate &update)
{
    const auto signedValue = [](const QString &value) {
        const QString v = value.trimmed();
        return v.startsWith(QLatin1Char('-')) ? v : QLatin1Char('+') + v;
    };
    QString change;
    switch (update.kind) {
    case BulkUpdate::Kind::Costante:
        change = signedValue(update.value);
        break;
    case BulkUpdate::Kind::Percentuale:
        change = signedValue(update.value) + QStringLiteral(" %");
        break;
    case BulkUpdate::Kind::Riproporzione:
        change = Text::tr("da %1-%2 a %3-%4")
                     .arg(update.minOri.trimmed(), update.maxOri.trimmed(), update.minNew.trimmed(),
                          update.maxNew.trimmed());
        break;
    }
    QStringList positions;
    if (update.position != NoPositionFilter)
        positions << AssegnaPos(static_cast<qint16>(update.position));
    if (update.position2 != NoPositionFilter)
        positions << Text::tr("2ª %1").arg(AssegnaPos(static_cast<qint16>(update.position2)));
    const QString rating = bulkRatingLabel(update.column);
    if (positions.isEmpty())
        return Text::tr("Modifiche Globali: %1 %2").arg(rating, change);
    return Text::tr("Modifiche Globali: %1 %2 (%3)")
        .arg(rating, change, positions.join(QStringLiteral(", ")));
}

QString bulkUpdateRefusal(const BulkUpdate &update)
{
    if (update.kind != BulkUpdate::Kind::Riproporzione)
        return QString();
    bool minOk = false;
    bool maxOk = false;
    const int minOri = update.minOri.trimmed().toInt(&minOk);
    const int maxOri = update.maxOri.trimmed().toInt(&maxOk);
    if (minOk && maxOk && minOri == maxOri) {
        return Text::tr("«Min Originale» e «Max Originale» sono uguali (%1): la riproporzione "
                        "dividerebbe per zero. Non è stato modificato nessun valore.")
            .arg(minOri);
    }
    return QString();
}
