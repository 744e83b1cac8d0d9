#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

// Operating-system calls that only the tests and the benchmarks make, in a library of
// their own (quadrivio_test_hooks) that no program of the product links: a FIFO in a
// folder, a process stopped and continued, a program run with its output thrown away,
// the heap in use.
namespace platform {

// A FIFO at `path`, and a process stopped and continued by its id (SIGSTOP, SIGCONT).
// POSIX only: on Windows they fail without a call.
Error makeFifo(const std::string &path);
Error pauseProcess(long long pid);
Error resumeProcess(long long pid);

// Where a program run by runDiscardingOutput() writes its standard output.
enum class DiscardOutput {
    ReadFromPipe, // a pipe, read to the end and thrown away, as a caller reading it would
    NullDevice,   // the null device, as a user's redirection to /dev/null (NUL) does
};

// Runs a program (found on the search path; argv[0] names it) with its input and its
// error output on the null device and its standard output thrown away as `how` says,
// then waits for it. exitCode is its exit status, or -1 when it ended otherwise.
Error runDiscardingOutput(const std::vector<std::string> &argv, int &exitCode,
                          DiscardOutput how = DiscardOutput::ReadFromPipe);

// The bytes the C heap has handed out and not taken back, or -1 where the system
// does not say.
long long heapInUse();

} // namespace platform
