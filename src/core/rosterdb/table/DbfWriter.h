#pragma once

#include "core/rosterdb/table/DbValue.h"

#include <QString>

#include <vector>

// Creating new free tables: the demo league, the benchmarks and tests use it.
enum class DbfFlavour { VisualFoxPro, DBase3 };

struct DbfColumnDef
{
    QString name;    // at most 10 ASCII characters
    char type = 'N'; // C N F I B Y L D (VFP also T, and nullable columns)
    int length = 0;  // ignored for fixed-width types
    int decimals = 0;
    bool nullable = false; // VFP only
};

// Writes a complete table (replacing an existing file). Row values are given in
// column order; Null is stored as Null (VFP nullable) or blanks. Throws DbError.
void createDbfTable(const QString &filePath, DbfFlavour flavour,
                    const std::vector<DbfColumnDef> &columns,
                    const std::vector<std::vector<DbValue>> &rows, int codePage = 1252);
