#pragma once

// For the children of the kill tests: every write of a commit in place waits, so
// that the parent's kill lands in the middle. "writing" is printed before the first
// write, once the journal is durable.

#include "rosterdb/DbfTable.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace slowcommit {

namespace detail {
inline long pauseMicros = 0;

inline bool slowWrite(int range)
{
    if (range == 0) {
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
    return true;
}
} // namespace detail

inline void install(long pauseMicros)
{
    detail::pauseMicros = pauseMicros;
    DbfTable::setCommitHookForTests(detail::slowWrite);
}

} // namespace slowcommit
