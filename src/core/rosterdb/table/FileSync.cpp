#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace filesync {

namespace {

platform::Error flushWith(QFileDevice &file, platform::Error (*flushFd)(int))
{
    if (!file.flush())
        return errorOf(file);
    const int fd = file.handle();
    if (fd < 0)
        return platform::Error{platform::Cause::Other, 0,
                               QT_TRANSLATE_NOOP("platform", "il file non è aperto")};
    return flushFd(fd);
}

// A failure that Qt reports in words of its own, with no system code behind them.
platform::Cause causeOfQtText(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    if (info.isDir())
        return platform::Cause::NotRegular;
    // QSaveFile refuses a target it may not replace before the system is asked.
    if (info.exists() && !info.isWritable() &&
        (file.error() == QFileDevice::OpenError || file.error() == QFileDevice::WriteError))
        return platform::Cause::ReadOnly;
    return platform::Cause::Other;
}

} // namespace

platform::Error errorOf(const QFileDevice &file)
{
    // Qt keeps the system's text of a failure, not its code: the code is the one whose
    // text Qt would give.
    const QString text = file.errorString();
    for (const int code : platform::codesWithCause()) {
        if (qt_error_string(code) == text)
            return platform::errorFromCode(code);
    }
    platform::Error error;
    error.cause = causeOfQtText(file);
    error.message = text.toStdString();
    return error;
}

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

QString causeText(const platform::Error &error)
{
    // The system's own text, for a cause the platform has no words for, is no source
    // text of the translations: translate() gives it back as it is.
    return QCoreApplication::translate("platform", platform::italianCause(error).c_str());
}

QString failureCause(const QFileDevice &file, const platform::Error &flushError)
{
    return causeText(flushError ? flushError : errorOf(file));
}

} // namespace filesync
