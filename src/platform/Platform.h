#pragma once

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// Every operating-system call of the program, behind plain C++ types: paths are UTF-8,
// failures are a cause, the system's code and the system's text. No Qt here, so that
// the layer builds and is tested on its own with a cross-compiler.
namespace platform {

// SymbolicLink and HardLink: a file the program keeps for itself (a lock file, a journal)
// that is a link to another file, refused so that writing it never writes that file.
enum class Cause {
    None,
    Missing,
    Permission,
    DiskFull,
    ReadOnly,
    InUse,
    NotRegular,
    SymbolicLink,
    HardLink,
    Other
};

struct Error
{
    Cause cause = Cause::None;
    int code = 0;        // errno, or GetLastError() on Windows
    std::string message; // the system's own text
    explicit operator bool() const { return cause != Cause::None; }
};

// The Italian text (UTF-8) of the cause, for the user's messages; for Other the
// system's text, and empty for None. The core shows it translated
// (filesync::causeText).
std::string italianCause(const Error &error);

// errno on POSIX, GetLastError() on Windows; 0 is no error.
Error errorFromCode(int code);

// The codes errorFromCode gives a cause other than Other: for a caller that has only
// the system's text of a failure and looks for the code it came from.
std::vector<int> codesWithCause();

// Puts the bytes written to `fd` (as from QFile::handle()) on the disk.
Error flushFile(int fd);
// The same for bytes overwritten in place, the file's size unchanged: only the data
// is made durable, not the modification time (fdatasync where there is one), which
// is all a reader and a rollback need.
Error flushFileData(int fd);

// Asks the system to start putting the bytes written to [offset, offset + length) of
// `fd` on the disk, without waiting: a flush that follows then waits less. Only a
// hint (Linux alone has the call): nowhere an error, and no flush is spared.
void startWriteback(int fd, long long offset, long long length);

// Makes the creation, removal or renaming of a file in `folder` durable. Windows
// journals directory entries itself: there it succeeds without a call.
Error flushDirectory(const std::string &folder);

// Puts `from` in the place of `to` in one step: a reader sees either file whole.
// Readers that already have `to` open keep reading the old bytes.
Error replaceFile(const std::string &from, const std::string &to);

enum class FileKind { Regular, Missing, Other };

// What is at `path`, without following a last symbolic link on POSIX.
Error fileKind(const std::string &path, FileKind &kind);

// A file as the system knows it, however its path is spelled (through a linked folder,
// with or without "..", in another letter case on Windows): the device and the inode on
// POSIX, the volume's serial number and the file's index on Windows.
struct FileId
{
    unsigned long long volume = 0;
    unsigned long long index = 0;
    friend auto operator<=>(const FileId &, const FileId &) = default;
};

// The identity of what is at `path`, without following a last symbolic link.
Error fileId(const std::string &path, FileId &id);

// The bytes of a file the program keeps for itself (an earlier version's journal),
// opened as the file itself: never through a symbolic link (Cause::SymbolicLink), only a
// regular file (Cause::NotRegular: a folder, a FIFO, a device, which is not waited on)
// with a single name (Cause::HardLink). `size` is the file's; one larger than maxBytes is
// not read, and `bytes` stays empty.
Error readOwnFile(const std::string &path, long long maxBytes, std::string &bytes, long long &size);

enum class LockMode { Shared, Exclusive };
// ReadOnly: for a shared lock where the lock file may not be written (a folder of
// another user, read-only media); the file is then never created.
enum class LockAccess { ReadWrite, ReadOnly };

// A byte-range lock on a small lock file beside a table (never the table itself).
// POSIX: open file description locks where the system has them, so two locks in one
// process conflict like two processes and closing another descriptor of the file
// never drops a lock. Windows: LockFileEx on a handle that shares reading, writing
// and deletion. The lock file is created when missing and never deleted. The lock is
// released by the destructor, by release(), or by the system when the holder dies.
//
// Its holder writes it, so the lock file is opened as the file itself, never through a
// link: a symbolic link (a reparse point on Windows) or a file with more than one name
// is refused (Cause::SymbolicLink, Cause::HardLink), and so is anything but a regular
// file (Cause::NotRegular); nothing is then created or written anywhere.
class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Tries without blocking every few milliseconds for up to timeoutMs (0: once).
    // On failure the lock is not held and `error` says why (Cause::InUse when another
    // holder kept it for the whole time).
    // With LockAccess::ReadOnly only a shared lock is taken.
    static FileLock acquire(const std::string &lockPath, LockMode mode, int timeoutMs, Error &error,
                            LockAccess access = LockAccess::ReadWrite);

    bool held() const { return m_handle != kNoHandle; }
    LockMode mode() const { return m_mode; }
    bool writable() const { return held() && m_access == LockAccess::ReadWrite; }
    // The lock file's identity, while held.
    const FileId &id() const { return m_id; }
    void release();

    // The lock file's own bytes, through the handle that holds the lock: on Windows no
    // other handle may touch the locked first byte while an exclusive lock is held. A
    // holder keeps there what its lock guards (a table's journal); a shared holder
    // only reads. Each fails without a call when the lock is not held.
    Error size(long long &bytes) const;
    // Up to `size` bytes from `offset`: fewer at the end of the file.
    Error read(long long offset, std::size_t size, std::string &bytes) const;
    Error write(long long offset, const char *data, std::size_t size);
    Error resize(long long bytes);
    // Puts the bytes written and the length on the disk, not the modification time.
    Error flushData();

private:
    // A descriptor on POSIX, a HANDLE's bits on Windows.
    static constexpr long long kNoHandle = -1;
    long long m_handle = kNoHandle;
    LockMode m_mode = LockMode::Shared;
    LockAccess m_access = LockAccess::ReadWrite;
    FileId m_id;
};

// Reads the font configuration that the system keeps for every program (fontconfig) on
// a thread of its own, where the toolkit has that library loaded: the first text a
// window measures waits for it otherwise, and reading it takes longer than the rest of
// building the window's first controls. Made before the application object, it is
// read while that connects to the display. Elsewhere it does nothing. wait(), or the
// destructor, waits for the thread. Call it once the application object is made and
// before the first window is built: the toolkit reads the configuration itself when it
// first measures a text and finds none read yet, so a load still running then (where
// the application object connects to no display, as offscreen) would be read twice.
class FontConfigurationLoad
{
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    void wait();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

private:
    std::thread m_thread;
};

// Asks the system to back the pages of [data, data + size), not yet touched, with
// large pages where it can: a table of many megabytes read into them then costs a
// page fault per 2 MiB instead of per 4 KiB. Only a hint: nowhere an error.
void preferLargePages(void *data, std::size_t size);

} // namespace platform
