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

// Why the last operation on `file` failed, as the platform layer names the causes:
// the system's text that Qt reports is traced back to its code; a text of Qt's own
// gets the cause the file shows (a folder, a file that may not be written), or Other.
platform::Error errorOf(const QFileDevice &file);

// In the user's language, the cause as the platform layer words it (italianCause),
// translated: the common causes in words of the program, the rest in the system's.
QString causeText(const platform::Error &error);

// In the user's language, why the last operation on `file` (or the flush that gave flushError)
// failed: the common causes in words of the program, the rest in the system's. Every
// message that reports a failed file operation says its cause through this.
QString failureCause(const QFileDevice &file, const platform::Error &flushError = {});

} // namespace filesync
