#include "core/rosterdb/table/DbfHeader.h"

#include "core/rosterdb/table/DbfFormat.h"

#include <QFile>

#include <algorithm>

namespace dbf {

std::optional<QByteArray> readFieldDescriptors(const QString &tablePath)
{
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray fixed = file.read(kHeaderFixedSize);
    if (fixed.size() < kHeaderFixedSize)
        return std::nullopt;
    const int headerLength = readU16(fixed.constData() + kHeaderLengthOffset);
    return file.read(std::max(0, headerLength - kHeaderFixedSize));
}

std::optional<QByteArray> fieldDescriptorsOf(const QByteArray &tableBytes)
{
    if (tableBytes.size() < kHeaderFixedSize)
        return std::nullopt;
    const int headerLength = readU16(tableBytes.constData() + kHeaderLengthOffset);
    return tableBytes.mid(kHeaderFixedSize, std::max(0, headerLength - kHeaderFixedSize));
}

} // namespace dbf
