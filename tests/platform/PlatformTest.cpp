// The platform layer on its own, with a runner of its own: it is also cross-built with
// MinGW and run under Wine, where GoogleTest is not available. Processes are spawned
// and killed by the few helpers below, the only other file that calls the system.
//   platform_tests                       runs every test
//   platform_tests lock <mode> <path> <ms>  child: takes the lock at once or exits 1;
//                                         holding it, writes <path>.ready, waits ms
//   platform_tests output <bytes>         child: writes that many bytes to its standard
//                                         output, exits with what that output is
// The closing line is "N passed, N failed".

#include "platform/Platform.h"
#include "platform/testhooks/TestHooks.h"

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>
#else
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;
#endif

namespace fs = std::filesystem;
using platform::Cause;
using platform::Error;
using platform::FileLock;
using platform::LockMode;

namespace {

// ---- The runner ----------------------------------------------------------------

int g_failedChecks = 0;

void fail(const char *file, int line, const std::string &what)
{
    ++g_failedChecks;
    std::printf("    %s:%d: %s\n", file, line, what.c_str());
}

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fail(__FILE__, __LINE__, "expected " #condition);                                      \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                 \
    do {                                                                                           \
        const auto &actual_ = (actual);                                                            \
        const auto &expected_ = (expected);                                                        \
        if (!(actual_ == expected_))                                                               \
            fail(__FILE__, __LINE__, "expected " #actual " == " #expected);                        \
    } while (false)

// No error, else the failure says which.
#define CHECK_OK(error)                                                                            \
    do {                                                                                           \
        const Error error_ = (error);                                                              \
        if (error_)                                                                                \
            fail(__FILE__, __LINE__, #error " failed: " + error_.message);                         \
    } while (false)

struct TestCase
{
    const char *name;
    void (*run)();
};

// ---- Files ---------------------------------------------------------------------

// UTF-8 to a path, on every system (a plain std::string is the ANSI code page on
// Windows).
fs::path pathOf(const std::string &utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A fresh folder, removed with what it holds.
class TempFolder
{
public:
    explicit TempFolder(const std::string &leaf = "quadrivio-platform")
    {
        static int counter = 0;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = fs::temp_directory_path() /
                 pathOf(leaf + "-" + std::to_string(stamp) + "-" + std::to_string(++counter));
        fs::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string path() const { return utf8Of(m_path); }
    std::string file(const std::string &name) const { return utf8Of(m_path / pathOf(name)); }

private:
    fs::path m_path;
};

void writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readText(const std::string &path)
{
    std::ifstream in(pathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool waitForFile(const std::string &path, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(pathOf(path))) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// ---- The system: files by descriptor, processes --------------------------------

std::string g_self;

#ifdef _WIN32

std::wstring wide(const std::string &utf8)
{
    return pathOf(utf8).wstring();
}

std::string narrow(const wchar_t *text)
{
    return utf8Of(fs::path(text));
}

// This program's own file, and its arguments in UTF-8 (main's are in the ANSI code page).
std::string selfPath()
{
    std::vector<wchar_t> buffer(32768);
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return narrow(std::wstring(buffer.data(), length).c_str());
}

std::vector<std::string> arguments(int, char **)
{
    int count = 0;
    wchar_t **list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(narrow(list[i]));
    LocalFree(list);
    return args;
}

std::FILE *openForWriting(const std::string &path)
{
    return _wfopen(wide(path).c_str(), L"wb");
}

bool makeFifo(const std::string &)
{
    return false;
}

int descriptorOf(std::FILE *file)
{
    return _fileno(file);
}

struct Child
{
    HANDLE process = nullptr;
};

Child spawnSelf(const std::vector<std::string> &args)
{
    std::wstring line = L"\"" + wide(g_self) + L"\"";
    for (const std::string &arg : args)
        line += L" \"" + wide(arg) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Child child;
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
        CloseHandle(info.hThread);
        child.process = info.hProcess;
    }
    return child;
}

bool started(const Child &child)
{
    return child.process != nullptr;
}

void killChild(Child &child)
{
    TerminateProcess(child.process, 137);
}

enum class Output { Pipe, Device, Other };

Output standardOutput()
{
    switch (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE))) {
    case FILE_TYPE_PIPE:
        return Output::Pipe;
    case FILE_TYPE_CHAR:
        return Output::Device;
    default:
        return Output::Other;
    }
}

int waitChild(Child &child)
{
    WaitForSingleObject(child.process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.process, &code);
    CloseHandle(child.process);
    child.process = nullptr;
    return static_cast<int>(code);
}

#else

std::string selfPath()
{
    return fs::read_symlink("/proc/self/exe").string();
}

bool makeFifo(const std::string &path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

std::vector<std::string> arguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::FILE *openForWriting(const std::string &path)
{
    return std::fopen(path.c_str(), "wb");
}

int descriptorOf(std::FILE *file)
{
    return fileno(file);
}

struct Child
{
    pid_t pid = -1;
};

Child spawnSelf(const std::vector<std::string> &args)
{
    std::vector<std::string> all{g_self};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, g_self.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    return child;
}

bool started(const Child &child)
{
    return child.pid > 0;
}

void killChild(Child &child)
{
    ::kill(child.pid, SIGKILL);
}

enum class Output { Pipe, Device, Other };

Output standardOutput()
{
    struct stat info;
    if (::fstat(STDOUT_FILENO, &info) != 0)
        return Output::Other;
    if (S_ISFIFO(info.st_mode))
        return Output::Pipe;
    return S_ISCHR(info.st_mode) ? Output::Device : Output::Other;
}

int waitChild(Child &child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    child.pid = -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

#endif

// The child's side: takes the lock without waiting (exit 1 when another holds it,
// 2 on any other failure), says so with a file once held, and keeps it for `ms`.
int lockChild(const std::string &mode, const std::string &path, const std::string &ms)
{
    Error error;
    FileLock lock = FileLock::acquire(
        path, mode == "exclusive" ? LockMode::Exclusive : LockMode::Shared, 0, error);
    if (!lock.held())
        return error.cause == Cause::InUse ? 1 : 2;
    writeText(path + ".ready", "held");
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(ms)));
    return 0;
}

// The child's side of a run with its output thrown away: `bytes` bytes out, more than
// a pipe holds, then the exit code says where they went.
constexpr int kOutputPipe = 20;
constexpr int kOutputDevice = 21;

int outputChild(const std::string &bytes)
{
    const std::string block(4096, 'x');
    for (long long left = std::stoll(bytes); left > 0; left -= 4096)
        std::fwrite(block.data(), 1, static_cast<std::size_t>(std::min(left, 4096LL)), stdout);
    std::fflush(stdout);
    switch (standardOutput()) {
    case Output::Pipe:
        return kOutputPipe;
    case Output::Device:
        return kOutputDevice;
    default:
        return 2;
    }
}

// Another process tries the lock at once; true when it got it.
bool otherProcessGets(const std::string &path, LockMode mode)
{
    Child child =
        spawnSelf({"lock", mode == LockMode::Exclusive ? "exclusive" : "shared", path, "0"});
    if (!started(child))
        return false;
    const int code = waitChild(child);
    if (code != 0 && code != 1)
        std::printf("    the child failed with %d\n", code);
    return code == 0;
}

// Starts a child that holds the lock until it is killed or `ms` pass, and waits
// until it holds it.
Child holderProcess(const std::string &path, LockMode mode, int ms)
{
    Child child = spawnSelf(
        {"lock", mode == LockMode::Exclusive ? "exclusive" : "shared", path, std::to_string(ms)});
    CHECK(started(child));
    CHECK(waitForFile(path + ".ready", std::chrono::seconds(20)));
    return child;
}

FileLock lockNow(const std::string &path, LockMode mode, Error &error)
{
    return FileLock::acquire(path, mode, 0, error);
}

// ---- The tests -----------------------------------------------------------------

void writeFlushAndFlushFolder()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.dbf");
    std::FILE *file = openForWriting(path);
    CHECK(file != nullptr);
    if (file == nullptr)
        return;
    const std::string bytes(70000, 'x');
    CHECK_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    CHECK_EQ(std::fflush(file), 0);
    CHECK_OK(platform::flushFile(descriptorOf(file)));
    std::fclose(file);
    CHECK_OK(platform::flushDirectory(folder.path()));
    CHECK_EQ(readText(path), bytes);
}

// The one-step replacement while a reader has the old file open. POSIX replaces the
// name and the reader keeps the old bytes. Windows cannot rename over a file that any
// handle has open, even one that shares deletion: the replacement is refused as "in
// use", changes nothing, and goes through once the reader has closed it.
void replaceWhileOpenForReading()
{
    TempFolder folder;
    const std::string target = folder.file("giocatori.dbf");
    const std::string staged = folder.file("giocatori.nuovo");
    const std::string oldBytes(10000, 'o');
    writeText(target, oldBytes);
    writeText(staged, "nuovo");

    std::string seen(oldBytes.size(), '\0');
#ifdef _WIN32
    const HANDLE reader = CreateFileW(wide(target).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(reader != INVALID_HANDLE_VALUE);

    const Error refused = platform::replaceFile(staged, target);
    CHECK(refused.cause == Cause::InUse);
    CHECK_EQ(platform::italianCause(refused),
             std::string("il file è in uso da un altro programma"));
    CHECK_EQ(readText(staged), std::string("nuovo"));

    DWORD read = 0;
    CHECK(ReadFile(reader, seen.data(), static_cast<DWORD>(seen.size()), &read, nullptr));
    CloseHandle(reader);
    seen.resize(read);
    CHECK_EQ(seen, oldBytes);
    CHECK_OK(platform::replaceFile(staged, target));
#else
    std::ifstream reader(target, std::ios::binary);
    CHECK(reader.is_open());

    CHECK_OK(platform::replaceFile(staged, target));

    reader.read(seen.data(), static_cast<std::streamsize>(seen.size()));
    seen.resize(static_cast<std::size_t>(reader.gcount()));
    CHECK_EQ(seen, oldBytes);
#endif
    CHECK_EQ(readText(target), std::string("nuovo"));
    CHECK(!fs::exists(pathOf(staged)));
}

void sharedLockHeldByTwoProcesses()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.lck");
    Error error;
    FileLock mine = lockNow(path, LockMode::Shared, error);
    CHECK(mine.held());
    CHECK(mine.mode() == LockMode::Shared);
    CHECK(otherProcessGets(path, LockMode::Shared));
    Error again;
    FileLock second = lockNow(path, LockMode::Shared, again);
    CHECK(second.held());
    CHECK(fs::exists(pathOf(path)));
}

void exclusiveRefusedWhileSharedHeldThenGranted()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.lck");
    Error error;
    FileLock shared = lockNow(path, LockMode::Shared, error);
    CHECK(shared.held());

    CHECK(!otherProcessGets(path, LockMode::Exclusive));
    // A second lock of the same process conflicts like another process's.
    Error refused;
    const FileLock inProcess = FileLock::acquire(path, LockMode::Exclusive, 50, refused);
    CHECK(!inProcess.held());
    CHECK(refused.cause == Cause::InUse);

    shared.release();
    CHECK(!shared.held());
    CHECK(otherProcessGets(path, LockMode::Exclusive));
    Error granted;
    FileLock exclusive = lockNow(path, LockMode::Exclusive, granted);
    CHECK_OK(granted);
    CHECK(exclusive.held());
    CHECK(!otherProcessGets(path, LockMode::Shared));

    // Moving the lock moves the hold: only the destructor of the last owner frees it.
    FileLock moved = std::move(exclusive);
    CHECK(!exclusive.held());
    CHECK(moved.held());
    CHECK(!otherProcessGets(path, LockMode::Shared));
}

// A holder keeps bytes in its lock file through the lock's own handle, the only one
// Windows lets near the locked byte; a later shared holder reads them back.
void lockFileHoldsItsHoldersBytes()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.lck");
    Error error;
    FileLock exclusive = lockNow(path, LockMode::Exclusive, error);
    long long size = -1;
    CHECK_OK(exclusive.size(size));
    CHECK_EQ(size, 0LL);
    const std::string journal = "giornale di prova";
    CHECK_OK(exclusive.write(0, journal.data(), journal.size()));
    CHECK_OK(exclusive.write(0, "G", 1));
    CHECK_OK(exclusive.flushData());
    std::string bytes;
    CHECK_OK(exclusive.read(0, 100, bytes));
    CHECK_EQ(bytes, std::string("Giornale di prova"));
    CHECK_OK(exclusive.resize(8));
    exclusive.release();

    FileLock shared = lockNow(path, LockMode::Shared, error);
    CHECK_OK(shared.size(size));
    CHECK_EQ(size, 8LL);
    CHECK_OK(shared.read(1, 4, bytes));
    CHECK_EQ(bytes, std::string("iorn"));
    CHECK_OK(shared.read(20, 4, bytes));
    CHECK(bytes.empty());
    shared.release();
    CHECK(shared.read(0, 1, bytes));
}

void waitingLockGrantedWhenHolderLetsGo()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.lck");
    Child holder = holderProcess(path, LockMode::Shared, 300);
    Error error;
    const FileLock lock = FileLock::acquire(path, LockMode::Exclusive, 20000, error);
    CHECK_OK(error);
    CHECK(lock.held());
    CHECK_EQ(waitChild(holder), 0);
}

void lockReleasedWhenHolderIsKilled()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.lck");
    Child holder = holderProcess(path, LockMode::Exclusive, 120000);
    Error busy;
    const FileLock refused = lockNow(path, LockMode::Shared, busy);
    CHECK(!refused.held());
    CHECK(busy.cause == Cause::InUse);

    killChild(holder);
    CHECK(waitChild(holder) != 0);
    Error error;
    const FileLock lock = FileLock::acquire(path, LockMode::Exclusive, 10000, error);
    CHECK_OK(error);
    CHECK(lock.held());
}

void pathWithAccentsAndBlanks()
{
    TempFolder folder("Città di prova àèéìòù ñ");
    const std::string name = "Squadra più forte.dbf";
    const std::string path = folder.file(name);
    const std::string staged = folder.file("Squadra più forte.nuovo");
    writeText(staged, "perché");
    CHECK_OK(platform::replaceFile(staged, path));
    CHECK_EQ(readText(path), std::string("perché"));

    // The system holds the name letter for letter.
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(pathOf(folder.path())))
        names.push_back(utf8Of(entry.path().filename()));
    CHECK_EQ(names, std::vector<std::string>{name});

    platform::FileKind kind = platform::FileKind::Missing;
    CHECK_OK(platform::fileKind(path, kind));
    CHECK(kind == platform::FileKind::Regular);
    CHECK_OK(platform::flushDirectory(folder.path()));

    Error error;
    const FileLock lock = lockNow(folder.file("Squadra più forte.lck"), LockMode::Exclusive, error);
    CHECK_OK(error);
    CHECK(lock.held());
    CHECK(!otherProcessGets(folder.file("Squadra più forte.lck"), LockMode::Shared));
}

void fileKinds()
{
    TempFolder folder;
    const std::string file = folder.file("a.dbf");
    writeText(file, "a");
    platform::FileKind kind = platform::FileKind::Other;
    CHECK_OK(platform::fileKind(file, kind));
    CHECK(kind == platform::FileKind::Regular);
    CHECK_OK(platform::fileKind(folder.file("manca.dbf"), kind));
    CHECK(kind == platform::FileKind::Missing);
    CHECK_OK(platform::fileKind(folder.path(), kind));
    CHECK(kind == platform::FileKind::Other);
}

// The system's codes for the causes the messages name.
void codesTranslatedToItalianCauses()
{
    struct Row
    {
        int code;
        Cause cause;
        const char *italian;
    };
    const Row rows[] = {
#ifdef _WIN32
        {ERROR_FILE_NOT_FOUND, Cause::Missing, "il file non esiste"},
        {ERROR_PATH_NOT_FOUND, Cause::Missing, "il file non esiste"},
        {ERROR_ACCESS_DENIED, Cause::Permission, "accesso negato"},
        {ERROR_DISK_FULL, Cause::DiskFull, "il disco è pieno"},
        {ERROR_HANDLE_DISK_FULL, Cause::DiskFull, "il disco è pieno"},
        {ERROR_WRITE_PROTECT, Cause::ReadOnly, "il file è di sola lettura"},
        {ERROR_SHARING_VIOLATION, Cause::InUse, "il file è in uso da un altro programma"},
        {ERROR_LOCK_VIOLATION, Cause::InUse, "il file è in uso da un altro programma"},
#else
        {ENOENT, Cause::Missing, "il file non esiste"},
        {EACCES, Cause::Permission, "accesso negato"},
        {EPERM, Cause::Permission, "accesso negato"},
        {ENOSPC, Cause::DiskFull, "il disco è pieno"},
        {EROFS, Cause::ReadOnly, "il file è di sola lettura"},
        {EBUSY, Cause::InUse, "il file è in uso da un altro programma"},
        {EISDIR, Cause::NotRegular, "non è un file regolare"},
#endif
    };
    for (const Row &row : rows) {
        const Error error = platform::errorFromCode(row.code);
        CHECK(error.cause == row.cause);
        CHECK_EQ(error.code, row.code);
        CHECK(!error.message.empty());
        CHECK_EQ(platform::italianCause(error), std::string(row.italian));
    }

    const Error none = platform::errorFromCode(0);
    CHECK(!none);
    CHECK(platform::italianCause(none).empty());

    // The codes listed as having a cause are those, each with its own text.
    const std::vector<int> codes = platform::codesWithCause();
    for (const Row &row : rows)
        CHECK(std::find(codes.begin(), codes.end(), row.code) != codes.end());
    for (const int code : codes) {
        const Error error = platform::errorFromCode(code);
        CHECK(error.cause != Cause::Other && error.cause != Cause::None);
        CHECK(!error.message.empty());
    }
}

// Real failures carry their cause: a missing file, a folder that is not there, a lock
// kept by another process.
void failuresCarryTheirCause()
{
    TempFolder folder;
    Error missing = platform::replaceFile(folder.file("manca.nuovo"), folder.file("manca.dbf"));
    CHECK(missing.cause == Cause::Missing);
    CHECK_EQ(platform::italianCause(missing), std::string("il file non esiste"));

    Error noFolder;
    const FileLock lock = lockNow(folder.file("manca/squadre.lck"), LockMode::Shared, noFolder);
    CHECK(!lock.held());
    CHECK(noFolder.cause == Cause::Missing);

    const std::string path = folder.file("squadre.lck");
    Child holder = holderProcess(path, LockMode::Exclusive, 120000);
    Error inUse;
    const FileLock refused = FileLock::acquire(path, LockMode::Exclusive, 100, inUse);
    CHECK(!refused.held());
    CHECK_EQ(platform::italianCause(inUse), std::string("il file è in uso da un altro programma"));
    killChild(holder);
    waitChild(holder);

    const Error other = platform::errorFromCode(
#ifdef _WIN32
        ERROR_INVALID_FUNCTION
#else
        EINVAL
#endif
    );
    CHECK(other.cause == Cause::Other);
    CHECK_EQ(platform::italianCause(other), other.message);
}

// What stands where a lock file should be, when it is not a regular file of its own:
// each is refused before anything is written, by a shared and by an exclusive request,
// and the file it leads to keeps its bytes, or is not created.
struct NotOwnFile
{
    const char *what;
    Cause cause;
    // Makes it at `path`; false where the system cannot (a FIFO on Windows, a symbolic
    // link without the right to make one).
    bool (*make)(const std::string &path, const std::string &canary);
};

const NotOwnFile kNotOwnFiles[] = {
    {"a symbolic link to a file elsewhere", Cause::SymbolicLink,
     [](const std::string &path, const std::string &canary) {
         std::error_code e;
         fs::create_symlink(pathOf(canary), pathOf(path), e);
         return !e;
     }},
    {"a symbolic link to no file", Cause::SymbolicLink,
     [](const std::string &path, const std::string &canary) {
         std::error_code e;
         fs::create_symlink(pathOf(canary + ".nuovo"), pathOf(path), e);
         return !e;
     }},
    {"a hard link to a file elsewhere", Cause::HardLink,
     [](const std::string &path, const std::string &canary) {
         std::error_code e;
         fs::create_hard_link(pathOf(canary), pathOf(path), e);
         return !e;
     }},
    {"a folder", Cause::NotRegular,
     [](const std::string &path, const std::string &) {
         return fs::create_directory(pathOf(path));
     }},
    {"a FIFO", Cause::NotRegular,
     [](const std::string &path, const std::string &) { return makeFifo(path); }},
};

void lockFileThatIsNotAFileOfItsOwnIsRefused()
{
    for (const NotOwnFile &c : kNotOwnFiles) {
        TempFolder folder;
        TempFolder elsewhere("quadrivio-altrove");
        const std::string canary = elsewhere.file("canarino.dbf");
        writeText(canary, "il canarino");
        const std::string path = folder.file("squadre.dbf.qlock");
        if (!c.make(path, canary)) {
            std::printf("    (%s: not made on this system)\n", c.what);
            continue;
        }
        for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
            Error error;
            FileLock lock = FileLock::acquire(path, mode, 0, error);
            if (lock.held() || error.cause != c.cause)
                std::printf("    %s\n", c.what);
            CHECK(!lock.held());
            CHECK(error.cause == c.cause);
            CHECK(!platform::italianCause(error).empty());
        }
        CHECK_EQ(readText(canary), std::string("il canarino"));
        CHECK(!fs::exists(pathOf(canary + ".nuovo")));
        CHECK_EQ(static_cast<int>(std::distance(fs::directory_iterator(pathOf(elsewhere.path())),
                                                fs::directory_iterator())),
                 1);
    }
}

// A shared lock where the lock file may not be written: an existing file is locked
// through a handle that reads only, a missing one is not created.
void readOnlyAccessLocksWithoutWritingOrCreating()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.lck");
    Error missing;
    const FileLock none =
        FileLock::acquire(path, LockMode::Shared, 0, missing, platform::LockAccess::ReadOnly);
    CHECK(!none.held());
    CHECK(missing.cause == Cause::Missing);
    CHECK(!fs::exists(pathOf(path)));

    writeText(path, "giornale");
    Error error;
    FileLock reader =
        FileLock::acquire(path, LockMode::Shared, 0, error, platform::LockAccess::ReadOnly);
    CHECK_OK(error);
    CHECK(reader.held());
    CHECK(!reader.writable());
    std::string bytes;
    CHECK_OK(reader.read(0, 100, bytes));
    CHECK_EQ(bytes, std::string("giornale"));
    CHECK(reader.write(0, "X", 1));
    CHECK(!otherProcessGets(path, LockMode::Exclusive));
    CHECK(otherProcessGets(path, LockMode::Shared));
    reader.release();
    CHECK_EQ(readText(path), std::string("giornale"));
    CHECK(otherProcessGets(path, LockMode::Exclusive));
}

// One file under two spellings has one identity, which its lock reports too; another
// file has another.
void aFileHasOneIdentityHoweverItsPathIsSpelled()
{
    TempFolder folder;
    fs::create_directory(pathOf(folder.file("roster")));
    const std::string path = folder.file("roster/squadre.lck");
    writeText(path, "");
    writeText(folder.file("roster/altre.lck"), "");
    platform::FileId plain;
    platform::FileId dotted;
    platform::FileId other;
    CHECK_OK(platform::fileId(path, plain));
    CHECK_OK(platform::fileId(folder.file("roster/../roster/./squadre.lck"), dotted));
    CHECK_OK(platform::fileId(folder.file("roster/altre.lck"), other));
    CHECK(plain == dotted);
    CHECK(!(plain == other));
#ifdef _WIN32
    platform::FileId otherCase;
    CHECK_OK(platform::fileId(folder.file("ROSTER/Squadre.LCK"), otherCase));
    CHECK(plain == otherCase);
#endif
    std::error_code e;
    fs::create_directory_symlink(pathOf(folder.file("roster")), pathOf(folder.file("collegata")),
                                 e);
    if (!e) {
        platform::FileId linked;
        CHECK_OK(platform::fileId(folder.file("collegata/squadre.lck"), linked));
        CHECK(plain == linked);
    } else {
        std::printf("    (no linked folder on this system)\n");
    }
    Error error;
    const FileLock lock = lockNow(path, LockMode::Exclusive, error);
    CHECK(lock.held());
    CHECK(lock.id() == plain);
    platform::FileId missing;
    CHECK(platform::fileId(folder.file("roster/manca.lck"), missing).cause == Cause::Missing);
}

// An earlier version's journal is read whole only when it is a regular file of its
// own no larger than asked.
void readOwnFileReadsOnlyAFileOfItsOwnUpToALimit()
{
    TempFolder folder;
    const std::string path = folder.file("squadre.dbf.qjournal");
    writeText(path, "giornale");
    std::string bytes;
    long long size = 0;
    CHECK_OK(platform::readOwnFile(path, 8, bytes, size));
    CHECK_EQ(bytes, std::string("giornale"));
    CHECK_EQ(size, 8LL);
    CHECK_OK(platform::readOwnFile(path, 7, bytes, size));
    CHECK(bytes.empty());
    CHECK_EQ(size, 8LL);
    CHECK(platform::readOwnFile(folder.file("manca"), 100, bytes, size).cause == Cause::Missing);

    for (const NotOwnFile &c : kNotOwnFiles) {
        TempFolder other;
        TempFolder elsewhere("quadrivio-altrove");
        const std::string canary = elsewhere.file("canarino.dbf");
        writeText(canary, "il canarino");
        const std::string at = other.file("squadre.dbf.qjournal");
        if (!c.make(at, canary))
            continue;
        const Error error = platform::readOwnFile(at, 1000, bytes, size);
        CHECK(error.cause == c.cause);
        CHECK(bytes.empty());
        CHECK_EQ(readText(canary), std::string("il canarino"));
    }
}

// A program run with its output thrown away writes into a pipe read to its end, or
// straight onto the null device, as asked.
void outputDiscardedThroughAPipeOrOnTheNullDevice()
{
    int code = -1;
    CHECK_OK(platform::runDiscardingOutput({g_self, "output", "1000000"}, code,
                                           platform::DiscardOutput::ReadFromPipe));
    CHECK_EQ(code, kOutputPipe);
    code = -1;
    CHECK_OK(platform::runDiscardingOutput({g_self, "output", "1000000"}, code,
                                           platform::DiscardOutput::NullDevice));
    CHECK_EQ(code, kOutputDevice);
    const Error missing = platform::runDiscardingOutput({"quadrivio-nessun-programma"}, code,
                                                        platform::DiscardOutput::NullDevice);
    CHECK(missing);
}

const TestCase kTests[] = {
    {"writeFlushAndFlushFolder", writeFlushAndFlushFolder},
    {"replaceWhileOpenForReading", replaceWhileOpenForReading},
    {"sharedLockHeldByTwoProcesses", sharedLockHeldByTwoProcesses},
    {"exclusiveRefusedWhileSharedHeldThenGranted", exclusiveRefusedWhileSharedHeldThenGranted},
    {"lockFileHoldsItsHoldersBytes", lockFileHoldsItsHoldersBytes},
    {"waitingLockGrantedWhenHolderLetsGo", waitingLockGrantedWhenHolderLetsGo},
    {"lockReleasedWhenHolderIsKilled", lockReleasedWhenHolderIsKilled},
    {"pathWithAccentsAndBlanks", pathWithAccentsAndBlanks},
    {"fileKinds", fileKinds},
    {"codesTranslatedToItalianCauses", codesTranslatedToItalianCauses},
    {"failuresCarryTheirCause", failuresCarryTheirCause},
    {"lockFileThatIsNotAFileOfItsOwnIsRefused", lockFileThatIsNotAFileOfItsOwnIsRefused},
    {"readOnlyAccessLocksWithoutWritingOrCreating", readOnlyAccessLocksWithoutWritingOrCreating},
    {"aFileHasOneIdentityHoweverItsPathIsSpelled", aFileHasOneIdentityHoweverItsPathIsSpelled},
    {"readOwnFileReadsOnlyAFileOfItsOwnUpToALimit", readOwnFileReadsOnlyAFileOfItsOwnUpToALimit},
    {"outputDiscardedThroughAPipeOrOnTheNullDevice", outputDiscardedThroughAPipeOrOnTheNullDevice},
};

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args = arguments(argc, argv);
    if (args.size() == 5 && args[1] == "lock")
        return lockChild(args[2], args[3], args[4]);
    if (args.size() == 3 && args[1] == "output")
        return outputChild(args[2]);
    g_self = selfPath();

    int passed = 0;
    int failed = 0;
    for (const TestCase &test : kTests) {
        std::printf("[ RUN  ] %s\n", test.name);
        std::fflush(stdout);
        const int before = g_failedChecks;
        try {
            test.run();
        } catch (const std::exception &e) {
            fail(__FILE__, __LINE__, std::string("exception: ") + e.what());
        }
        const bool ok = g_failedChecks == before;
        std::printf("[ %s ] %s\n", ok ? " OK " : "FAIL", test.name);
        std::fflush(stdout);
        ++(ok ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
