#pragma once

#include <QFileDevice>
#include <QString>

// Qt's side of the platform layer's flushes: the calls that make written bytes durable.
namespace filesync {

// Flushes Qt's buffer and asks the system to put the file's bytes on the disk.
bool flushFile(QFileDevice &file);

// Makes the creation or removal of a file in `folder` durable.
bool flushDirectory(const QString &folder);

} // namespace filesync
