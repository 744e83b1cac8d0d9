#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The export of a list to a CSV file, as every list window does it: `write` makes the
// file (under the wait cursor) and returns its path, or throws CsvExportError; the
// user is then told where the file is, or why there is none.
void exportCsvFile(QWidget *parent, const std::function<QString()> &write);
// The same for an export of several files: `write` returns their paths, each named.
void exportCsvFiles(QWidget *parent, const std::function<QStringList()> &write);
