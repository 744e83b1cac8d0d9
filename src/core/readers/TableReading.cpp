#include "core/readers/TableReading.h"

#include "core/roster/TextValues.h"
#include "core/rosterdb/table/DbfTable.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace {

QString placeText(const TablePlace &at)
{
    QStringList parts;
    if (!at.source.isEmpty())
        parts.append(at.source);
    if (!at.table.isEmpty())
        parts.append(TableReadingText::tr("tabella %1").arg(at.table));
    if (at.row > 0)
        parts.append(TableReadingText::tr("riga %1").arg(at.row));
    if (!at.column.isEmpty())
        parts.append(TableReadingText::tr("colonna %1").arg(at.column));
    return parts.join(QStringLiteral(", "));
}

QString numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', 15);
}

} // namespace

QString readFailureMessage(const TablePlace &at, const QString &cause)
{
    QString text = at.heading;
    const QString place = placeText(at);
    if (!place.isEmpty())
        text += QStringLiteral(": ") + place;
    text += QStringLiteral(": ") + cause;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    if (!at.kept.isEmpty())
        text += QLatin1Char(' ') + at.kept;
    return text;
}

bool tablePresent(const QString &directory, QLatin1StringView table)
{
    if (directory.isEmpty())
        return false;
    if (QFileInfo(QDir(directory).filePath(table + QStringLiteral(".dbf"))).isFile())
        return true;
    return !DbfTable::findTableFile(directory, QString(table)).isEmpty();
}

std::variant<qint16, QString> unusualWholeNumber(const DbValue &value, NumberRule rule)
{
    double number = 0.0;
    switch (value.type()) {
    case DbValue::Type::Null:
        if (rule == NumberRule::NullReadsZero)
            return qint16(0);
        return TableReadingText::tr("manca il valore (Null), serve un numero");
    case DbValue::Type::Number:
        number = value.toNumber();
        break;
    case DbValue::Type::Text: {
        if (rule == NumberRule::NumberOnly)
            return TableReadingText::tr("il valore è un testo, serve un numero");
        bool ok = false;
        const QString trimmed = trimBlanks(value.toText());
        number = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return TableReadingText::tr("il testo «%1» non è un numero").arg(trimmed);
        break;
    }
    }
    if (const std::optional<qint16> whole = toInt16(number))
        return *whole;
    return TableReadingText::tr("il valore %1 non sta tra -32768 e 32767").arg(numberText(number));
}
