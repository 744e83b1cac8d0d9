#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dbf {

// The field descriptors of the table file at `tablePath`, as stored from the end of the
// fixed header up to the header length (fewer bytes when the file ends before): the
// table's layout, without the date and the record count that writes change. Reads the
// header alone and checks nothing else; nullopt when the file cannot be opened or is
// shorter than the fixed header.
std::optional<QByteArray> readFieldDescriptors(const QString &tablePath);
// The same from a table's bytes in memory.
std::optional<QByteArray> fieldDescriptorsOf(const QByteArray &tableBytes);

} // namespace dbf
