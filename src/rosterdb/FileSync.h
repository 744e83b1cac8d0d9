#pragma once

#include "platform/Platform.h"

#include <QFileDevice>
#include <QString>

// Qt's side of the platform layer's flushes: the calls that make written bytes durable.
namespace filesync {

// Flushes Qt's buffer and asks the system to put the file's bytes on the disk.
bool flushFile(QFileDevice &file);
// The same, with the cause of a failure.
platform::Error flush(QFileDevice &file);

// The same for bytes overwritten in place, the file's size unchanged: only the data
// is made durable, not the modification time, which is all a reader and a rollback
// need.
platform::Error flushData(QFileDevice &file);

// Makes the creation or removal of a file in `folder` durable.
bool flushDirectory(const QString &folder);

// In Italian, why the last write to `file` or `flushError` failed: a full disk says so
// (Qt reports it as a resource error), the rest in the system's words.
QString failureCause(const QFileDevice &file, const platform::Error &flushError = {});

} // namespace filesync
