#pragma once

#include "core/roster/WholeNumber.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbValue.h"

#include <QCoreApplication>
#include <QLatin1StringView>
#include <QString>

#include <optional>
#include <variant>

// What the readers of roster tables share: where a read stands, the one failure
// that says so, and the checked reading of a column, a text and a whole number.

// The texts of the readers' messages, in the translations' context TableReading.
struct TableReadingText
{
    Q_DECLARE_TR_FUNCTIONS(TableReading)
};

// Where a read stands, for the message of its failure:
// "<heading>: <source>, tabella <table>, riga <row>, colonna <column>: <cause>. <kept>",
// each part of the place only as far as it is known.
struct TablePlace
{
    QString heading; // what the failure stops: "Caricamento dei roster interrotto"
    QString kept;    // what stays as it was, said last; may be empty
    QString source;  // the roster read ("roster nuovo (/path)"); empty when the heading names it
    QLatin1StringView table;
    qint64 row = 0; // from 1; 0 when no row is read yet
    QLatin1StringView column;
};

QString readFailureMessage(const TablePlace &at, const QString &cause);

// A place whose failures throw Error, the reader's own exception type.
template <typename Error> struct ReadPlace : TablePlace
{
};

template <typename Error> [[noreturn]] void fail(const ReadPlace<Error> &at, const QString &cause)
{
    throw Error(readFailureMessage(at, cause));
}

// Runs one step of a read; an error of the table engine becomes the reader's own,
// saying where.
template <typename Error, typename Step> auto guarded(const ReadPlace<Error> &at, Step &&step)
{
    try {
        return step();
    } catch (const DbError &e) {
        fail(at, e.message());
    }
}

// Whether directory holds the table. The engine finds a table without regard to
// letter case (a roster copied from Windows may say PLAYERS.DBF), so this does the
// same; the exact name is tried first, which spares a listing of the folder. An
// empty directory setting (first start) has no tables: QDir would take it for the
// current folder. A folder or a FIFO of the table's name is there, if not as a file:
// the load goes on and the engine says what it is.
bool tablePresent(const QString &directory, QLatin1StringView table);

// The row set's columns are resolved once by name; the rows are then read by index.
// A missing column fails, naming it.
template <typename Error>
int columnIndex(const RowSet &rows, QLatin1StringView name, ReadPlace<Error> &at)
{
    if (const int i = rows.fieldIndex(QString(name)); i >= 0)
        return i;
    at.column = name;
    fail(at, TableReadingText::tr("la colonna manca"));
}

// A text value as stored; a Null or a number fails.
template <typename Error> QString text(const DbValue &value, const ReadPlace<Error> &at)
{
    if (value.isNull())
        fail(at, TableReadingText::tr("manca il testo (Null)"));
    if (!value.isText())
        fail(at, TableReadingText::tr("la colonna non contiene un testo"));
    return value.toText();
}

// What a whole-number column takes besides a number.
enum class NumberRule {
    NumberOnly,    // a Null or a text fails
    NumberOrText,  // a text holding a number (TEAMNUM may be one) is taken trimmed
    NullReadsZero, // as NumberOrText, and a Null reads 0
};

// Everything but a number that fits: the whole number, or why the value is none.
std::variant<qint16, QString> unusualWholeNumber(const DbValue &value, NumberRule rule);

// The same, failing with the cause. Kept out of line, so that the common case below
// stays a few instructions a field.
template <typename Error>
Q_NEVER_INLINE qint16 unusualWholeNumber(const DbValue &value, const ReadPlace<Error> &at,
                                         NumberRule rule)
{
    std::variant<qint16, QString> result = unusualWholeNumber(value, rule);
    if (const QString *cause = std::get_if<QString>(&result))
        fail(at, *cause);
    return std::get<qint16>(result);
}

// The value as one of the game's 16-bit numbers (rounded half to even); a value that
// is none, or falls outside -32768..32767, fails.
template <typename Error>
qint16 wholeNumber(const DbValue &value, const ReadPlace<Error> &at, NumberRule rule)
{
    if (value.isNumber()) {
        if (const std::optional<qint16> whole = toInt16(value.toNumber()))
            return *whole;
    }
    return unusualWholeNumber(value, at, rule);
}

// The same for field `index` of the current row, read straight from the table when it
// holds a number, as nearly every field of a roster does.
template <typename Error>
qint16 wholeNumber(const RowSet &rows, int index, const ReadPlace<Error> &at, NumberRule rule)
{
    double number = 0.0;
    if (rows.number(index, number) && number >= -32768.0 && number <= 32767.0) {
        const auto whole = static_cast<qint16>(number);
        if (whole == number)
            return whole;
    }
    return unusualWholeNumber(rows.field(index), at, rule); // rounds a fraction
}
