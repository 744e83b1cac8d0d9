#pragma once

#include "core/rosterdb/table/RangeChange.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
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

    // What tells this table from another one of the same layout and size (from
    // version 2 of the file on; empty and 0 in a step of version 1):
    // per change, the checksum of the bytes around it (stepfile::surroundingsOf), and
    // the checksum of the whole file, both as the write left them.
    std::vector<std::uint64_t> surroundings;
    std::uint64_t checksum = 0; // TableIdentity::checksum
};

struct StepInfo
{
    QString folder; // folderIdentity() of the roster folder
    QString label;  // "Salva P1: Rossi Mario"
    QDateTime time; // of the write
    int rowsChanged = 0;
    QStringList tables; // file names, in the order of Step::tables

    // The step's place in its folder's history (from version 2 on; 0 in a step of
    // version 1), so that files swapped or put in from elsewhere are not applied out
    // of order: its own number, and the number and mark (stepfile::Header::mark) of
    // the step it was written after, 0 for none.
    std::uint32_t number = 0;
    std::uint32_t previousNumber = 0;
    std::uint32_t previousMark = 0;
};

namespace stepfile {
// Version 1 lacks the order and the table's identity; it is still read.
inline constexpr std::uint32_t kFirstVersion = 1;
inline constexpr std::uint32_t kVersion = 2;
} // namespace stepfile

struct Step
{
    std::uint32_t version = stepfile::kVersion; // of the file it is read from or written as
    StepInfo info;
    std::vector<StepTable> tables;
};

// The file of one step. Layout (little-endian):
//   8 bytes magic "QSTORIA1", u32 version, u32 header size,
//   the header (QDataStream, Qt 6.0): folder, label, time in ms since 1970 UTC, rows
//   changed, [2: number, previous number, previous mark (u32 each)], table count, per
//   table its file name, size (i64), layout and range count (u32), [2: checksum (u64)],
//   u32 CRC-32 of everything before it,
//   per range of each table, in offset order: i64 offset, u32 length, [2: u64
//   checksum of its surroundings], the original bytes, the written bytes,
//   u32 CRC-32 of the whole file before it.
// The header has a checksum of its own, so that a list of steps reads only headers.
// Every count is checked against the bytes that can hold it before anything is
// made for it.
namespace stepfile {

// In step.version's layout; a change without its surroundings gets 0.
QByteArray serialize(const Step &step);

// What a list of steps knows of one: its header.
struct Header
{
    std::uint32_t version = 0;
    StepInfo info;
    // The header's own checksum, which names the step to the one written after it.
    std::uint32_t mark = 0;
    std::vector<std::int64_t> tableSizes; // per table, as in info.tables
    std::vector<std::uint32_t> layouts;
};

// How many bytes of a file parseHeader() needs: the fixed part, then (once those are
// known) the header's own size.
inline constexpr int kFixedSize = 16;
std::int64_t headerBytes(const QByteArray &fixedPart);

// The header from the first bytes of a step file of fileSize bytes (as many as
// headerBytes() asks for); nullopt when they are not a whole, intact header of our
// format, or when the file is too short or too long for the ranges it claims.
std::optional<Header> parseHeader(const QByteArray &start, std::int64_t fileSize);

// The whole step; nullopt when the file is damaged. Never throws.
std::optional<Step> parse(const QByteArray &bytes);

// Bytes on each side of a change that its surroundings take in.
inline constexpr std::int64_t kSurroundingBytes = 128;

// Reads [offset, offset + length) of the table; fewer bytes when it cannot.
using TableReader = std::function<QByteArray(std::int64_t offset, std::int64_t length)>;

// Per change (in offset order, inside a table of tableSize bytes), the checksum of
// the bytes from kSurroundingBytes before it to kSurroundingBytes after it, with the
// written bytes of every change laid over them: of the table as the write left it,
// whichever side of the write it holds now. Nearby changes are read as one piece.
// Empty when a read comes back short.
std::vector<std::uint64_t> surroundingsOf(const std::vector<RangeChange> &changes,
                                          std::int64_t tableSize, const TableReader &read);

} // namespace stepfile
