#pragma once

#include "core/rosterdb/table/DbfTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// A field of one record as stored: its bytes and the bits of _NullFlags that belong to
// it. Two cells are the same value when all three are the same.
struct StoredCell
{
    QByteArrayView bytes;
    bool null = false;
    bool shortValue = false; // V/Q: the length is in the last byte

    friend bool operator==(const StoredCell &a, const StoredCell &b)
    {
        return a.null == b.null && a.shortValue == b.shortValue && a.bytes == b.bytes;
    }
};

StoredCell storedCell(const DbfTable &table, std::int64_t record, const DbfField &field);

// Whether two columns of two tables store their values alike, so that a field's bytes
// mean the same in both: type, length, decimals, the Null and binary flags, and for
// text the code page. Empty when they do; otherwise why not, in Italian.
QString storageDifference(const DbfTable &a, const DbfField &fa, const DbfTable &b,
                          const DbfField &fb);

// A value as text: what the merge shows and what a patch carries.
struct CellText
{
    bool null = false;
    QString text;

    friend bool operator==(const CellText &, const CellText &) = default;
};

// Whether a patch carries the column: its values as text give the same field bytes
// back in a column of the same kind. C (not binary), N, F, I, L and D.
bool carriedAsText(const DbfField &field);

// The cell as text. For a column carried as text, exactly what the field stores: a
// C value up to its first NUL without the blanks that pad it, the characters of an N
// or F field without their blanks (a blank field gives the empty text), the integer of
// an I field, the letter of an L field, the digits of a D field. For other types the
// value as the engine reads it, to be shown only; a field the engine cannot read shows
// its bytes. Never throws for a record and column of the table.
CellText cellText(const DbfTable &table, std::int64_t record, int column);

// Whether two values of a column are the same: the same text, or in an N or F column
// the same number written another way ("75" and "75.00"): a patch made on a table of
// other widths still finds its values.
bool sameValue(const DbfField &field, const CellText &a, const CellText &b);

// What the merge shows for a value: "NULL" for a Null, the text otherwise.
QString shownText(const CellText &value);

// The bytes that store `value` in `column` of `table`, and its Null bit: a text padded
// with blanks, a number right-aligned as written when it has the column's decimals
// (else as the engine writes that number there, rounded as an UPDATE rounds); a Null as an empty
// field (blanks, zeros for I) with the bit set where the column has one. Empty when it fits;
// otherwise why not, in Italian: a text too long or outside the code page, a number
// that is none or too wide, a Null where the column takes none.
QString encodeCellText(const DbfTable &table, int column, const CellText &value, QByteArray &bytes,
                       bool &null);
