#pragma once

#include "core/QuadrivioError.h"
#include "core/roster/Playmap.h"

#include <QString>

#include <optional>

// The failure of a read of playmap.dbf.
class PlaymapError : public QuadrivioError
{
public:
    using QuadrivioError::QuadrivioError;
};

// Reads playmap.dbf of directory. Returns nullopt, having written nothing, when the
// directory holds no playmap.dbf. Otherwise writes DBOFFPLAYBOOK.dsn into programDir
// for the directory and reads the table through it. An empty table, one with more
// than PlaymapCapacity rows, a missing column, or a value that is not a whole
// number of 16 bits throws PlaymapError.
std::optional<PlaymapRows> readPlaymap(const QString &programDir, const QString &directory);
