#include "platform/Platform.h"

#include "platform/PlatformDetail.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#endif

#if defined(__unix__) && !defined(__APPLE__)
#include <dlfcn.h>
#define QUADRIVIO_FONTCONFIG 1
#endif

// A text the user reads, marked for the translations: lupdate finds it by the mark, and
// the core translates it (context "platform") where it shows it. This layer has no Qt.
#define QUADRIVIO_TRANSLATE_NOOP(context, text) text

namespace platform {

using detail::lastError;
#ifdef _WIN32
using detail::widePath;
#endif

namespace {

// How long a lock attempt waits before it tries again.
constexpr auto kLockPoll = std::chrono::milliseconds(5);

struct CodeCause
{
    int code;
    Cause cause;
};

#ifdef _WIN32

} // namespace

std::wstring detail::widePath(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

namespace {

std::string utf8Text(const wchar_t *wide, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// English where the system has it, else the system's own language.
std::string systemText(int code)
{
    wchar_t buffer[512];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length =
        FormatMessageW(flags, nullptr, static_cast<DWORD>(code),
                       MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), buffer, 512, nullptr);
    if (length == 0)
        length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), 0, buffer, 512, nullptr);
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' ||
                          buffer[length - 1] == L'.' || buffer[length - 1] == L' '))
        --length;
    if (length == 0)
        return "error " + std::to_string(code);
    return utf8Text(buffer, static_cast<int>(length));
}

} // namespace

Error detail::lastError()
{
    return errorFromCode(static_cast<int>(GetLastError()));
}

namespace {

// The system's codes of the causes the program names; every other code is Other.
const CodeCause kCodeCauses[] = {
    {ERROR_FILE_NOT_FOUND, Cause::Missing},   {ERROR_PATH_NOT_FOUND, Cause::Missing},
    {ERROR_INVALID_DRIVE, Cause::Missing},    {ERROR_BAD_NETPATH, Cause::Missing},
    {ERROR_ACCESS_DENIED, Cause::Permission}, {ERROR_PRIVILEGE_NOT_HELD, Cause::Permission},
    {ERROR_DISK_FULL, Cause::DiskFull},       {ERROR_HANDLE_DISK_FULL, Cause::DiskFull},
    {ERROR_WRITE_PROTECT, Cause::ReadOnly},   {ERROR_SHARING_VIOLATION, Cause::InUse},
    {ERROR_LOCK_VIOLATION, Cause::InUse},     {ERROR_USER_MAPPED_FILE, Cause::InUse},
    {ERROR_DIRECTORY, Cause::NotRegular},
};

#else

} // namespace

Error detail::lastError()
{
    return errorFromCode(errno);
}

namespace {

std::string systemText(int code)
{
    return std::generic_category().message(code);
}

const CodeCause kCodeCauses[] = {
    {ENOENT, Cause::Missing},    {ENOTDIR, Cause::Missing}, {EACCES, Cause::Permission},
    {EPERM, Cause::Permission},  {ENOSPC, Cause::DiskFull},
#ifdef EDQUOT
    {EDQUOT, Cause::DiskFull},
#endif
    {EROFS, Cause::ReadOnly},    {EBUSY, Cause::InUse},     {ETXTBSY, Cause::InUse},
    {EISDIR, Cause::NotRegular},
};

#endif

Cause causeOfCode(int code)
{
    if (code == 0)
        return Cause::None;
    for (const CodeCause &c : kCodeCauses) {
        if (c.code == code)
            return c.cause;
    }
    return Cause::Other;
}

} // namespace

std::string italianCause(const Error &error)
{
    switch (error.cause) {
    case Cause::None:
        return {};
    case Cause::Missing:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "il file non esiste");
    case Cause::Permission:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "accesso negato");
    case Cause::DiskFull:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "il disco è pieno");
    case Cause::ReadOnly:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "il file è di sola lettura");
    case Cause::InUse:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "il file è in uso da un altro programma");
    case Cause::NotRegular:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "non è un file regolare");
    case Cause::SymbolicLink:
        return QUADRIVIO_TRANSLATE_NOOP("platform", "è un collegamento simbolico");
    case Cause::HardLink:
        return QUADRIVIO_TRANSLATE_NOOP(
            "platform", "è un collegamento fisico: lo stesso file ha anche un altro nome");
    case Cause::Other:
        break;
    }
    return error.message;
}

std::vector<int> codesWithCause()
{
    std::vector<int> codes;
    for (const CodeCause &c : kCodeCauses)
        codes.push_back(c.code);
    return codes;
}

Error errorFromCode(int code)
{
    Error error;
    error.cause = causeOfCode(code);
    error.code = code;
    if (code != 0)
        error.message = systemText(code);
    return error;
}

namespace {

// A file refused for what it is, not by the system: no code of its own.
Error refused(Cause cause)
{
    Error error;
    error.cause = cause;
    switch (cause) {
    case Cause::SymbolicLink:
        error.message = "symbolic link";
        break;
    case Cause::HardLink:
        error.message = "more than one name";
        break;
    default:
        error.message = "not a regular file";
        break;
    }
    return error;
}

} // namespace

#ifdef _WIN32

Error flushFile(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return errorFromCode(ERROR_INVALID_HANDLE);
    if (FlushFileBuffers(handle) == 0)
        return lastError();
    return {};
}

Error flushFileData(int fd)
{
    return flushFile(fd);
}

void startWriteback(int, long long, long long)
{
}

Error flushDirectory(const std::string &)
{
    // NTFS journals its directory entries, and a folder's handle cannot be flushed
    // without backup privileges.
    return {};
}

namespace {

// True when another handle has the file open: an open that shares nothing is refused.
bool isOpenElsewhere(const std::wstring &path)
{
    const HANDLE probe = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(probe);
    return false;
}

// Windows refuses to rename over a file that any other handle has open, whatever that
// handle shares, and says "access denied" for it as for a real lack of permission.
Error replaceError(const std::wstring &from, const std::wstring &to)
{
    Error error = lastError();
    if (error.code == ERROR_ACCESS_DENIED && (isOpenElsewhere(to) || isOpenElsewhere(from)))
        error.cause = Cause::InUse;
    return error;
}

} // namespace

Error replaceFile(const std::string &from, const std::string &to)
{
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return replaceError(source, target);
    return {};
}

Error fileKind(const std::string &path, FileKind &kind)
{
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        Error error = lastError();
        if (error.cause == Cause::Missing) {
            kind = FileKind::Missing;
            return {};
        }
        return error;
    }
    const DWORD notRegular =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    kind = (attributes & notRegular) != 0 ? FileKind::Other : FileKind::Regular;
    return {};
}

namespace {

HANDLE toHandle(long long bits)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(bits));
}

FileId idOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    return {info.dwVolumeSerialNumber,
            (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Why the file open at `handle` is not one the program may keep for itself; None when
// it is. A reparse point that is no name surrogate (a cloud folder's placeholder, a
// deduplicated file) is the file itself, which `throughFilter` asks to open again
// through its filter, unless it was already.
Cause refusalOf(HANDLE handle, bool &throughFilter, FileId &id)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || GetFileInformationByHandle(handle, &info) == 0 ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return Cause::NotRegular;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !throughFilter) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) == 0 ||
            IsReparseTagNameSurrogate(tag.ReparseTag))
            return Cause::SymbolicLink;
        throughFilter = true;
        return Cause::None;
    }
    throughFilter = false;
    if (info.nNumberOfLinks != 1)
        return Cause::HardLink;
    id = idOf(info);
    return Cause::None;
}

// Opens `path` as the file itself (FILE_FLAG_OPEN_REPARSE_POINT: a link is not
// followed), and keeps it only when it is a regular file with a single name.
HANDLE openOwn(const std::string &path, DWORD access, DWORD disposition, FileId &id, Error &error)
{
    const std::wstring wide = widePath(path);
    bool throughFilter = false;
    for (;;) {
        const DWORD flags =
            FILE_ATTRIBUTE_NORMAL | (throughFilter ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
        const HANDLE handle = CreateFileW(wide.c_str(), access,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, disposition, flags, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error = lastError();
            // A folder is refused as "access denied".
            const DWORD attributes = GetFileAttributesW(wide.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                error.cause = Cause::NotRegular;
            return INVALID_HANDLE_VALUE;
        }
        const bool wasThroughFilter = throughFilter;
        const Cause cause = refusalOf(handle, throughFilter, id);
        if (cause == Cause::None && !throughFilter)
            return handle;
        CloseHandle(handle);
        if (cause != Cause::None || wasThroughFilter) {
            error = refused(cause == Cause::None ? Cause::SymbolicLink : cause);
            return INVALID_HANDLE_VALUE;
        }
    }
}

long long openOwnFile(const std::string &path, LockAccess access, FileId &id, Error &error)
{
    const bool writes = access == LockAccess::ReadWrite;
    const HANDLE handle = openOwn(path, writes ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                  writes ? OPEN_ALWAYS : OPEN_EXISTING, id, error);
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    return static_cast<long long>(reinterpret_cast<std::intptr_t>(handle));
}

void closeHandle(long long handle)
{
    CloseHandle(toHandle(handle));
}

// The first byte of the file: locks beyond its end are allowed, so it may be empty.
bool tryLock(long long handle, LockMode mode, Error &error)
{
    OVERLAPPED at{};
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (mode == LockMode::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    if (LockFileEx(toHandle(handle), flags, 0, 1, 0, &at) != 0)
        return true;
    error = lastError();
    return false;
}

bool isBusy(const Error &error)
{
    return error.code == ERROR_LOCK_VIOLATION || error.code == ERROR_IO_PENDING;
}

void unlockAndClose(long long handle)
{
    OVERLAPPED at{};
    UnlockFileEx(toHandle(handle), 0, 1, 0, &at);
    CloseHandle(toHandle(handle));
}

OVERLAPPED overlappedAt(long long offset)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<unsigned long long>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
    return at;
}

// One call reads or writes at most this much.
constexpr std::size_t kMaxTransfer = 1u << 30;

Error sizeOf(long long handle, long long &bytes)
{
    LARGE_INTEGER size{};
    if (GetFileSizeEx(toHandle(handle), &size) == 0)
        return lastError();
    bytes = size.QuadPart;
    return {};
}

Error readAt(long long handle, long long offset, char *data, std::size_t size, std::size_t &got)
{
    got = 0;
    while (got < size) {
        OVERLAPPED at = overlappedAt(offset + static_cast<long long>(got));
        DWORD n = 0;
        if (ReadFile(toHandle(handle), data + got,
                     static_cast<DWORD>(std::min(size - got, kMaxTransfer)), &n, &at) == 0) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                return {};
            return lastError();
        }
        if (n == 0)
            return {};
        got += n;
    }
    return {};
}

Error writeAt(long long handle, long long offset, const char *data, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        OVERLAPPED at = overlappedAt(offset + static_cast<long long>(done));
        DWORD n = 0;
        if (WriteFile(toHandle(handle), data + done,
                      static_cast<DWORD>(std::min(size - done, kMaxTransfer)), &n, &at) == 0)
            return lastError();
        done += n;
    }
    return {};
}

Error resizeTo(long long handle, long long bytes)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = bytes;
    if (SetFileInformationByHandle(toHandle(handle), FileEndOfFileInfo, &end, sizeof end) == 0)
        return lastError();
    return {};
}

Error flushDataOf(long long handle)
{
    if (FlushFileBuffers(toHandle(handle)) == 0)
        return lastError();
    return {};
}

} // namespace

Error fileId(const std::string &path, FileId &id)
{
    // No access asked: only the file's information is read, whatever it shares.
    const HANDLE handle = CreateFileW(
        widePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lastError();
    BY_HANDLE_FILE_INFORMATION info{};
    Error error;
    if (GetFileInformationByHandle(handle, &info) == 0)
        error = lastError();
    else
        id = idOf(info);
    CloseHandle(handle);
    return error;
}

#else

Error flushFile(int fd)
{
    if (::fsync(fd) != 0)
        return lastError();
    return {};
}

Error flushFileData(int fd)
{
#if defined(__APPLE__)
    return flushFile(fd);
#else
    if (::fdatasync(fd) != 0)
        return lastError();
    return {};
#endif
}

void startWriteback(int fd, long long offset, long long length)
{
#if defined(__linux__)
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                      SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)offset;
    (void)length;
#endif
}

Error flushDirectory(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    Error error;
    if (::fsync(fd) != 0)
        error = lastError();
    ::close(fd);
    return error;
}

Error replaceFile(const std::string &from, const std::string &to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return {};
}

Error fileKind(const std::string &path, FileKind &kind)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0) {
        Error error = lastError();
        if (error.cause == Cause::Missing) {
            kind = FileKind::Missing;
            return {};
        }
        return error;
    }
    kind = S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
    return {};
}

Error fileId(const std::string &path, FileId &id)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) != 0)
        return lastError();
    id = {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
    return {};
}

namespace {

#ifdef F_OFD_SETLK
constexpr int kSetLock = F_OFD_SETLK;
#else
// Process-owned locks: two locks of one process on one file do not conflict, and
// closing any descriptor of the file drops them.
constexpr int kSetLock = F_SETLK;
#endif

// Why what `status` describes is not a file the program may keep for itself; None when
// it is.
Cause refusalOf(const struct stat &status)
{
    if (S_ISLNK(status.st_mode))
        return Cause::SymbolicLink;
    if (!S_ISREG(status.st_mode))
        return Cause::NotRegular;
    if (status.st_nlink != 1)
        return Cause::HardLink;
    return Cause::None;
}

// Opens `path` as the file itself, and keeps it only when it is a regular file with a
// single name. What is there is looked at first, so that a device is never opened;
// O_NOFOLLOW refuses a link put there meanwhile, O_NONBLOCK keeps a FIFO from being
// waited on (on a regular file it changes nothing), and the open file is checked again.
int openOwn(const std::string &path, int flags, FileId &id, Error &error)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) == 0) {
        if (refusalOf(status) != Cause::None) {
            error = refused(refusalOf(status));
            return -1;
        }
    } else if ((flags & O_CREAT) == 0 && (errno == ENOENT || errno == ENOTDIR)) {
        error = lastError();
        return -1;
    }
    const int fd =
        ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = lastError();
        if (::lstat(path.c_str(), &status) == 0 && refusalOf(status) != Cause::None)
            error.cause = refusalOf(status);
        return -1;
    }
    if (::fstat(fd, &status) != 0 || refusalOf(status) != Cause::None) {
        error = refusalOf(status) != Cause::None ? refused(refusalOf(status)) : lastError();
        ::close(fd);
        return -1;
    }
    id = {static_cast<unsigned long long>(status.st_dev),
          static_cast<unsigned long long>(status.st_ino)};
    return fd;
}

long long openOwnFile(const std::string &path, LockAccess access, FileId &id, Error &error)
{
    const int flags = access == LockAccess::ReadWrite ? O_RDWR | O_CREAT : O_RDONLY;
    return openOwn(path, flags, id, error);
}

void closeHandle(long long fd)
{
    ::close(static_cast<int>(fd));
}

bool setLock(long long fd, short type)
{
    struct flock range
    {
    };
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    return ::fcntl(static_cast<int>(fd), kSetLock, &range) == 0;
}

bool tryLock(long long fd, LockMode mode, Error &error)
{
    const short type = mode == LockMode::Exclusive ? F_WRLCK : F_RDLCK;
    if (setLock(fd, type))
        return true;
    error = lastError();
    return false;
}

bool isBusy(const Error &error)
{
    return error.code == EAGAIN || error.code == EACCES;
}

void unlockAndClose(long long fd)
{
    setLock(fd, F_UNLCK);
    ::close(static_cast<int>(fd));
}

Error sizeOf(long long fd, long long &bytes)
{
    struct stat status
    {
    };
    if (::fstat(static_cast<int>(fd), &status) != 0)
        return lastError();
    bytes = static_cast<long long>(status.st_size);
    return {};
}

Error readAt(long long fd, long long offset, char *data, std::size_t size, std::size_t &got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = ::pread(static_cast<int>(fd), data + got, size - got,
                                  static_cast<off_t>(offset + static_cast<long long>(got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            return {};
        got += static_cast<std::size_t>(n);
    }
    return {};
}

Error writeAt(long long fd, long long offset, const char *data, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(static_cast<int>(fd), data + done, size - done,
                                   static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Error resizeTo(long long fd, long long bytes)
{
    if (::ftruncate(static_cast<int>(fd), static_cast<off_t>(bytes)) != 0)
        return lastError();
    return {};
}

Error flushDataOf(long long fd)
{
    return flushFileData(static_cast<int>(fd));
}

} // namespace

#endif

Error readOwnFile(const std::string &path, long long maxBytes, std::string &bytes, long long &size)
{
    bytes.clear();
    size = 0;
    Error error;
    FileId id;
    const long long handle = openOwnFile(path, LockAccess::ReadOnly, id, error);
    if (handle < 0)
        return error;
    error = sizeOf(handle, size);
    if (!error && size <= maxBytes) {
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t got = 0;
        error = readAt(handle, 0, bytes.data(), bytes.size(), got);
        bytes.resize(got);
    }
    closeHandle(handle);
    return error;
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock &&other) noexcept
    : m_handle(std::exchange(other.m_handle, kNoHandle))
    , m_mode(other.m_mode)
    , m_access(other.m_access)
    , m_id(other.m_id)
{
}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, kNoHandle);
        m_mode = other.m_mode;
        m_access = other.m_access;
        m_id = other.m_id;
    }
    return *this;
}

FileLock FileLock::acquire(const std::string &lockPath, LockMode mode, int timeoutMs, Error &error,
                           LockAccess access)
{
    error = {};
    FileLock lock;
    FileId id;
    const long long handle = openOwnFile(lockPath, access, id, error);
    if (handle == kNoHandle)
        return lock;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Error attempt;
        if (tryLock(handle, mode, attempt)) {
            lock.m_handle = handle;
            lock.m_mode = mode;
            lock.m_access = access;
            lock.m_id = id;
            return lock;
        }
        if (!isBusy(attempt) || std::chrono::steady_clock::now() >= deadline) {
            error = attempt;
            if (isBusy(attempt))
                error.cause = Cause::InUse;
            break;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
    closeHandle(handle);
    return lock;
}

void FileLock::release()
{
    if (m_handle == kNoHandle)
        return;
    unlockAndClose(m_handle);
    m_handle = kNoHandle;
}

namespace {

Error notHeld()
{
#ifdef _WIN32
    return errorFromCode(ERROR_INVALID_HANDLE);
#else
    return errorFromCode(EBADF);
#endif
}

} // namespace

Error FileLock::size(long long &bytes) const
{
    bytes = 0;
    return held() ? sizeOf(m_handle, bytes) : notHeld();
}

Error FileLock::read(long long offset, std::size_t size, std::string &bytes) const
{
    bytes.clear();
    if (!held())
        return notHeld();
    bytes.resize(size);
    std::size_t got = 0;
    const Error error = readAt(m_handle, offset, bytes.data(), size, got);
    bytes.resize(got);
    return error;
}

Error FileLock::write(long long offset, const char *data, std::size_t size)
{
    return held() ? writeAt(m_handle, offset, data, size) : notHeld();
}

Error FileLock::resize(long long bytes)
{
    return held() ? resizeTo(m_handle, bytes) : notHeld();
}

Error FileLock::flushData()
{
    return held() ? flushDataOf(m_handle) : notHeld();
}

#ifdef _WIN32

void preferLargePages(void *, std::size_t)
{
}

#else

void preferLargePages(void *data, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLargePage = 2u << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (begin + size) & ~(kLargePage - 1);
    if (first < end)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

#endif

FontConfigurationLoad::FontConfigurationLoad()
{
#ifdef QUADRIVIO_FONTCONFIG
    try {
        m_thread = std::thread([] {
            // RTLD_NOLOAD: only the copy the process has already; none is added.
            void *library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD);
            if (!library)
                return;
            if (void *symbol = dlsym(library, "FcInit")) {
                int (*init)() = nullptr;
                std::memcpy(&init, &symbol, sizeof init);
                init();
            }
            dlclose(library);
        });
    } catch (const std::system_error &) {
        // No thread: the toolkit reads the configuration when it first needs it.
    }
#endif
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    wait();
}

void FontConfigurationLoad::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
