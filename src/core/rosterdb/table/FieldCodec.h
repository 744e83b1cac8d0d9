#pragma once

#include "core/rosterdb/table/DbfTable.h"

#include <QString>

// The one encoder of numbers into field bytes, shared by DbfTable::stage() and
// createDbfTable(), and the parser of ASCII numeric fields.
namespace fieldcodec {

enum class EncodeResult {
    Ok,
    NotFinite,        // NaN or infinity
    TooWide,          // more digits than the field holds
    OutOfRange,       // beyond the range of I or Y
    NotNumericColumn, // C, D, T, memo, V/Q: no number is assigned to them
};

// Writes `value` as `field` stores it into out[0 .. field.length). On failure
// nothing is written. N/F: right-aligned, exactly `decimals` digits after '.',
// rounded half away from zero on the shortest decimal form of the double (so 1.005
// with 2 decimals gives 1.01, as the value was written); I and Y round the same way.
EncodeResult encodeNumber(const DbfField &field, bool vfp, double value, char *out);

// Cause of a failed encoding, in Italian, for a message that names the file first.
QString describe(EncodeResult result, const DbfField &field, double value);

// The shortest text that reads back as `value` ("2.5", "-3", "1e+300").
QString formatNumber(double value);

// A numeric (N/F) field: blanks (or NULs) only, a number, or anything else.
enum class Numeric { Blank, Number, Invalid };
Numeric parseNumeric(const char *bytes, int length, double &out);

// "N(5,2)", "I", "C(20)": the column's type as messages show it.
QString typeLabel(const DbfField &field);

} // namespace fieldcodec
