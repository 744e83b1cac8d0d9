#pragma once

#include "core/rosterdb/table/RangeChange.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// One write of the editor as the history keeps it: which tables of which roster
// folder, and every changed range with its bytes before and after.

struct StepTable
{
    QString fileName;           // "players.dbf", as the folder spells it
    std::int64_t tableSize = 0; // of the file after the write
    std::uint32_t layout = 0;   // tableLayout() of the file
    std::vector<RangeChange> changes;
};

struct StepInfo
{
    QString folder; // folderIdentity() of the roster folder
    QString label;  // "Salva P1: Rossi Mario"
    QDateTime time; // of the write
    int rowsChanged = 0;
    QStringList tables; // file names, in the order of Step::tables
};

struct Step
{
    StepInfo info;
    std::vector<StepTable> tables;
};

// The file of one step. Layout (little-endian):
//   8 bytes magic "QSTORIA1", u32 version, u32 header size,
//   the header (QDataStream, Qt 6.0: folder, label, time in ms since 1970 UTC, rows
//   changed, table count, per table its file name, size, layout and range count),
//   u32 CRC-32 of everything before it,
//   per range of each table: i64 offset, u32 length, the original bytes, the written
//   bytes,
//   u32 CRC-32 of the whole file before it.
// The header has a checksum of its own, so that a list of steps reads only headers.
namespace stepfile {

inline constexpr std::uint32_t kVersion = 1;

QByteArray serialize(const Step &step);

// The header from the first bytes of a step file (as many as headerBytes() asks
// for); nullopt when they are not a whole, intact header of our format.
std::optional<StepInfo> parseInfo(const QByteArray &start);
// How many bytes of a file parseInfo() needs: the fixed part, then (once those are
// known) the header's own size.
inline constexpr int kFixedSize = 16;
std::int64_t headerBytes(const QByteArray &fixedPart);

// The whole step; nullopt when the file is damaged.
std::optional<Step> parse(const QByteArray &bytes);

} // namespace stepfile
