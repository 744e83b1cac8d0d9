#pragma once

#include "core/rosterdb/table/Crc32.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The rollback journal of a table write: the original bytes of every range about to
// change, a checksum of what each range holds after the write, the table's size, and a
// checksum over all of it. Layout (little-endian):
//   8 bytes magic "QDBFJRN2", u64 table size, u32 range count,
//   per range: u64 offset, u32 length, the original bytes, then one u32 CRC-32 of the
//   new bytes per piece of the range (the range cut at file offsets that are multiples
//   of kPieceSize),
//   u32 CRC-32 of everything before it.
// A write torn by a crash or a kill stops at a sector or page boundary, so each piece
// holds all old or all new bytes; a piece that holds neither means the file is not the
// one the journal was written for. Journals of the first layout ("QDBFJRN1", no
// checksums of the new bytes) are still read: they are rolled back when the size
// matches, as they always were.
//
// A commit keeps its journal in the table's lock file (TableLock), which stays beside
// the table, so that neither writing nor ending a journal makes or removes a file.
// The lock file holds nothing (never used yet), a journal, or kDoneMark over a
// journal's magic: the commit went through, and what follows the mark means nothing.
// Ending a commit only writes the mark, without a flush: a journal whose every range
// holds its new bytes is a commit that went through and is kept; any other complete
// journal is rolled back. Journals of earlier versions were files of their own
// (pathFor), where a complete journal is always rolled back. Bytes that do not begin
// with a journal's magic, or more than a journal of the table can take (maxSize()),
// are no journal of ours: they are left as they are, neither settled nor marked.
namespace journal {

constexpr std::int64_t kPieceSize = 512;
constexpr std::size_t kMarkSize = 8;
constexpr char kDoneMark[kMarkSize] = {'Q', 'D', 'B', 'F', 'J', 'E', 'N', 'D'};

struct Range
{
    std::int64_t offset = 0;
    QByteArray original;
    std::vector<std::uint32_t> updated; // per piece; empty in a first-layout journal
};

struct Contents
{
    std::int64_t tableSize = 0;
    std::vector<Range> ranges;
    bool verifiable = true; // false for a first-layout journal
};

// "players.dbf" -> "players.dbf.qjournal", beside the table: the journal of an
// earlier version.
QString pathFor(const QString &tablePath);

// Whether the first bytes of a lock file say that it holds a journal to settle: they
// begin with the magic of either layout.
bool holdsJournal(const char *head, std::size_t size);

// The most bytes a journal of a table of `tableSize` bytes takes: its ranges are apart
// and inside the table, so there are at most as many as the table has bytes, and
// their original bytes are at most the table's. A larger file is not such a journal,
// and is not read.
std::int64_t maxSize(std::int64_t tableSize);

// The range at `offset` whose bytes are `original` now and `updated` after the write.
Range makeRange(std::int64_t offset, const QByteArray &original, const QByteArray &updated);

// Whether `current`, the bytes the range covers in the file now, hold piece by piece
// either the original or the new bytes. Always true for a first-layout journal.
bool holdsOldOrNew(const Range &range, const QByteArray &current);
// Whether every piece of `current` holds the new bytes. False for a first-layout
// journal, which does not know them.
bool holdsNew(const Range &range, const QByteArray &current);

QByteArray serialize(const Contents &contents);

// The same layout built range by range from the original and the new bytes, without
// a Contents: for a commit of many ranges. `capacity` is at least what the ranges
// added will take, rangeSize() summed.
class Builder
{
public:
    Builder(std::int64_t tableSize, std::size_t capacity);
    static std::size_t rangeSize(std::int64_t offset, std::size_t length);
    // At least the capacity that `ranges` ranges of `bytes` bytes in all take.
    static std::size_t capacityFor(std::size_t ranges, std::size_t bytes);
    void add(std::int64_t offset, const char *original, const char *updated, std::size_t length);
    QByteArray finish();

private:
    QByteArray m_bytes;
    char *m_at = nullptr;
    std::uint32_t m_count = 0;
};
// nullopt for a journal that is incomplete, corrupt or not ours.
std::optional<Contents> parse(const QByteArray &bytes);

} // namespace journal
