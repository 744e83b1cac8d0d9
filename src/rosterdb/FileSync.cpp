#include "rosterdb/FileSync.h"

#include "platform/Platform.h"

namespace filesync {

bool flushFile(QFileDevice &file)
{
    if (!file.flush())
        return false;
    const int fd = file.handle();
    return fd >= 0 && !platform::flushFile(fd);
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
    return !platform::flushDirectory(folder.toStdString());
}

} // namespace filesync
