#pragma once

#include "core/rosterdb/table/DbError.h"

#include <QString>

#include <functional>

// The message of the DbError that f throws, or "" when it throws none.
inline QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}
