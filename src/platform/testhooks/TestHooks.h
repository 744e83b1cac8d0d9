#pragma once

#include "platform/Platform.h"

#include <string>
#include <vector>

// Operating-system calls that only the tests and the benchmarks make, in a library of
// their own (quadrivio_test_hooks) that no program of the product links: a FIFO in a
// folder, a process stopped and continued, a program run with its output thrown away,
// the heap in use, a limit on the size of written files, another user's rights.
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

// Files this process writes may grow to `bytes` and no further (RLIMIT_FSIZE, with
// SIGXFSZ ignored, so that a write beyond fails with EFBIG); a negative value puts
// back the limit and the signal's handling as they were. POSIX only.
Error limitFileSize(long long bytes);

// Whether the process runs as the superuser, whom no file's permissions keep out.
bool isSuperUser();

// An unprivileged user (POSIX: its user and group ids) by name, "nobody" say.
struct UserIds
{
    unsigned long long user = 0;
    unsigned long long group = 0;
};
Error lookUpUser(const std::string &name, UserIds &ids);

// In a child process of the superuser, before it starts another program: drops every
// group but that user's, then becomes the user, and ends the child with `exitCode`
// when any step fails, so that it never runs with the rights it had. Only calls that
// are safe between fork and exec.
void becomeUserOrExit(const UserIds &ids, int exitCode);

// The superuser acting for a while as that user in this process (its effective group
// and user), so that the process's own calls meet that user's permissions; with the
// superuser's ids ({0, 0}) it acts as itself again. Only for a process with no other
// thread that touches files meanwhile.
Error actAsUser(const UserIds &ids);

} // namespace platform
