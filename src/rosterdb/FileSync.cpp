#include "rosterdb/FileSync.h"

namespace filesync {

namespace {

platform::Error flushWith(QFileDevice &file, platform::Error (*flushFd)(int))
{
    if (!file.flush()) {
        platform::Error error;
        error.cause = file.error() == QFileDevice::ResourceError ? platform::Cause::DiskFull
                                                                 : platform::Cause::Other;
        error.message = file.errorString().toStdString();
        return error;
    }
    const int fd = file.handle();
    if (fd < 0)
        return platform::Error{platform::Cause::Other, 0, "the file is not open"};
    return flushFd(fd);
}

} // namespace

platform::Error flush(QFileDevice &file)
{
    return flushWith(file, platform::flushFile);
}

platform::Error flushData(QFileDevice &file)
{
    return flushWith(file, platform::flushFileData);
}

bool flushFile(QFileDevice &file)
{
    return !flush(file);
}

bool flushDirectory(const QString &folder)
{
    return !platform::flushDirectory(folder.toStdString());
}

QString failureCause(const QFileDevice &file, const platform::Error &flushError)
{
    platform::Error error = flushError;
    if (!error) {
        error.cause = file.error() == QFileDevice::ResourceError ? platform::Cause::DiskFull
                                                                 : platform::Cause::Other;
        error.message = file.errorString().toStdString();
    }
    return QString::fromStdString(platform::italianCause(error));
}

} // namespace filesync
