#include "rosterdb/FileSync.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace filesync {

bool flushFile(QFileDevice &file)
{
    if (!file.flush())
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
#else
    return ::fsync(fd) == 0;
#endif
}

bool flushFileData(QFileDevice &file)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return flushFile(file);
#else
    if (!file.flush())
        return false;
    const int fd = file.handle();
    return fd >= 0 && ::fdatasync(fd) == 0;
#endif
}

bool flushDirectory(const QString &folder)
{
#ifdef Q_OS_WIN
    // NTFS journals its directory entries itself, and a directory handle cannot be
    // flushed without backup privileges.
    Q_UNUSED(folder);
    return true;
#else
    const QByteArray path = QFile::encodeName(folder);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

} // namespace filesync
