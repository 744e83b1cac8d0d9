#pragma once

// For the children of the kill tests: every write of a commit in place waits, so
// that the parent's kill lands in the middle. "writing" is printed before the first
// write, once the journal is durable; "durable" once the writes are, before the
// journal is marked done, where the commit waits as long again, or durableMicros.

#include "core/rosterdb/table/DbfTable.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace slowcommit {

namespace detail {
inline long pauseMicros = 0;
inline long durablePauseMicros = 0;

inline void say(const char *line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

inline bool slowWrite(int range)
{
    if (range == 0)
        say("writing\n");
    if (range < 0)
        say("durable\n");
    std::this_thread::sleep_for(
        std::chrono::microseconds(range < 0 ? durablePauseMicros : pauseMicros));
    return true;
}
} // namespace detail

inline void install(long pauseMicros, long durableMicros = -1)
{
    detail::pauseMicros = pauseMicros;
    detail::durablePauseMicros = durableMicros < 0 ? pauseMicros : durableMicros;
    DbfTable::setCommitHookForTests(detail::slowWrite);
}

} // namespace slowcommit
