#include "platform/testhooks/TestHooks.h"

#include "platform/PlatformDetail.h"

#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;
#endif

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#define QUADRIVIO_HAVE_MALLINFO2 1
#include <malloc.h>
#endif

namespace platform {

using detail::lastError;

#ifdef _WIN32

using detail::widePath;

Error makeFifo(const std::string &)
{
    return errorFromCode(ERROR_NOT_SUPPORTED);
}

Error pauseProcess(long long)
{
    return errorFromCode(ERROR_NOT_SUPPORTED);
}

Error resumeProcess(long long)
{
    return errorFromCode(ERROR_NOT_SUPPORTED);
}

namespace {

// One argument as the C runtime's parser reads it back: quoted, with the
// backslashes before a quote doubled.
std::wstring quotedArgument(const std::wstring &arg)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

} // namespace

Error runDiscardingOutput(const std::vector<std::string> &argv, int &exitCode, DiscardOutput how)
{
    exitCode = -1;
    std::wstring commandLine;
    for (const std::string &arg : argv)
        commandLine += (commandLine.empty() ? L"" : L" ") + quotedArgument(widePath(arg));
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    const bool piped = how == DiscardOutput::ReadFromPipe;
    if (piped) {
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
            return lastError();
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    }
    HANDLE null =
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inherit, OPEN_EXISTING, 0, nullptr);
    if (!piped && null == INVALID_HANDLE_VALUE)
        return lastError();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null;
    startup.hStdOutput = piped ? writeEnd : null;
    startup.hStdError = null;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    const Error startError = started ? Error{} : lastError();
    if (piped)
        CloseHandle(writeEnd);
    if (null != INVALID_HANDLE_VALUE)
        CloseHandle(null);
    if (started) {
        if (piped) {
            static char sink[1 << 16];
            DWORD got = 0;
            while (ReadFile(readEnd, sink, sizeof sink, &got, nullptr) && got > 0) {
            }
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code))
            exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (piped)
        CloseHandle(readEnd);
    return startError;
}

long long heapInUse()
{
    return -1;
}

Error limitFileSize(long long)
{
    return errorFromCode(ERROR_NOT_SUPPORTED);
}

bool isSuperUser()
{
    return false;
}

Error lookUpUser(const std::string &, UserIds &)
{
    return errorFromCode(ERROR_NOT_SUPPORTED);
}

void becomeUserOrExit(const UserIds &, int exitCode)
{
    ExitProcess(static_cast<UINT>(exitCode));
}

Error actAsUser(const UserIds &)
{
    return errorFromCode(ERROR_NOT_SUPPORTED);
}

#else

Error makeFifo(const std::string &path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        return lastError();
    return {};
}

namespace {

Error sendSignal(long long pid, int signal)
{
    if (pid <= 0)
        return errorFromCode(ESRCH);
    if (::kill(static_cast<pid_t>(pid), signal) != 0)
        return lastError();
    return {};
}

} // namespace

Error pauseProcess(long long pid)
{
    return sendSignal(pid, SIGSTOP);
}

Error resumeProcess(long long pid)
{
    return sendSignal(pid, SIGCONT);
}

Error runDiscardingOutput(const std::vector<std::string> &argv, int &exitCode, DiscardOutput how)
{
    exitCode = -1;
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    const bool piped = how == DiscardOutput::ReadFromPipe;
    int out[2] = {-1, -1};
    if (piped && ::pipe(out) != 0)
        return lastError();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (piped) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (piped)
        ::close(out[1]);
    if (spawned != 0) {
        if (piped)
            ::close(out[0]);
        return errorFromCode(spawned);
    }
    if (piped) {
        static char sink[1 << 16];
        while (::read(out[0], sink, sizeof sink) > 0) {
        }
        ::close(out[0]);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        exitCode = WEXITSTATUS(status);
    return {};
}

long long heapInUse()
{
#ifdef QUADRIVIO_HAVE_MALLINFO2
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return -1;
#endif
}

namespace {

struct FileSizeLimit
{
    bool set = false;
    struct rlimit before
    {
    };
    struct sigaction signal
    {
    };
};

FileSizeLimit g_fileSizeLimit;

} // namespace

Error limitFileSize(long long bytes)
{
    FileSizeLimit &saved = g_fileSizeLimit;
    if (bytes < 0) {
        if (!saved.set)
            return {};
        saved.set = false;
        ::sigaction(SIGXFSZ, &saved.signal, nullptr);
        if (::setrlimit(RLIMIT_FSIZE, &saved.before) != 0)
            return lastError();
        return {};
    }
    if (!saved.set) {
        if (::getrlimit(RLIMIT_FSIZE, &saved.before) != 0)
            return lastError();
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &saved.signal);
        saved.set = true;
    }
    struct rlimit limit = saved.before;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return lastError();
    return {};
}

bool isSuperUser()
{
    return ::geteuid() == 0;
}

Error lookUpUser(const std::string &name, UserIds &ids)
{
    errno = 0;
    const struct passwd *entry = ::getpwnam(name.c_str());
    if (entry == nullptr)
        return errorFromCode(errno != 0 ? errno : ENOENT);
    ids.user = entry->pw_uid;
    ids.group = entry->pw_gid;
    return {};
}

void becomeUserOrExit(const UserIds &ids, int exitCode)
{
    const auto group = static_cast<gid_t>(ids.group);
    if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 ||
        ::setuid(static_cast<uid_t>(ids.user)) != 0 || ::setuid(0) == 0)
        ::_exit(exitCode);
}

Error actAsUser(const UserIds &ids)
{
    // The user first when going back: only the superuser may change the group.
    const bool back = ids.user == 0;
    if (back && ::seteuid(0) != 0)
        return lastError();
    if (::setegid(static_cast<gid_t>(ids.group)) != 0)
        return lastError();
    if (!back && ::seteuid(static_cast<uid_t>(ids.user)) != 0)
        return lastError();
    return {};
}

#endif

} // namespace platform
