#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The rollback journal of a table write: the original bytes of every range about to
// change, the table's size, and a checksum over all of it. Layout (little-endian):
//   8 bytes magic "QDBFJRN1", u64 table size, u32 range count,
//   per range: u64 offset, u32 length, the original bytes,
//   u32 CRC-32 of everything before it.
namespace journal {

struct Range
{
    std::int64_t offset = 0;
    QByteArray original;
};

struct Contents
{
    std::int64_t tableSize = 0;
    std::vector<Range> ranges;
};

// "players.dbf" -> "players.dbf.qjournal", beside the table.
QString pathFor(const QString &tablePath);

QByteArray serialize(const Contents &contents);
// nullopt for a journal that is incomplete, corrupt or not ours.
std::optional<Contents> parse(const QByteArray &bytes);

std::uint32_t crc32(const char *data, std::size_t size);

} // namespace journal
