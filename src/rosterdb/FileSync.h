#pragma once

#include <QFileDevice>
#include <QString>

// Qt's side of the platform layer's flushes: the calls that make written bytes durable.
namespace filesync {

// Flushes Qt's buffer and asks the system to put the file's bytes on the disk.
bool flushFile(QFileDevice &file);

// The same for bytes overwritten in place, the file's size unchanged: only the data
// is made durable, not the modification time (fdatasync), which is all a reader and
// a rollback need.
bool flushFileData(QFileDevice &file);

// Makes the creation or removal of a file in `folder` durable.
bool flushDirectory(const QString &folder);

} // namespace filesync
