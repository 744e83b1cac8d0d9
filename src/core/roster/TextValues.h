#pragma once

#include <QString>
#include <QStringView>

// The values that the program takes from texts of the tables and the settings.

// Blanks removed at both ends (only blanks: the tables pad with blanks).
QString trimBlanks(QStringView text);

// Blanks removed at the end only: a padded text as a list shows it.
QString trimTrailingBlanks(const QString &text);

// A player's two names as a list shows them: each without its end blanks, one blank
// between them, and no blank for a name that is empty ("Rossi Mario", "Rossi").
QString joinedNames(QStringView name, QStringView fName);

// The numeric value of a setting text such as NumIdMax: the number the text begins
// with after leading blanks and tabs, 0 when it begins with none. A sign and a decimal
// fraction belong to the number ("-5" is -5, "12.7abc" is 12.7); an exponent or a
// hexadecimal prefix does not ("1e3" is 1). Empty text is 0.
double numericValue(QStringView text);
