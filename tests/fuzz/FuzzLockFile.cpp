// libFuzzer target: any bytes as the lock file (or an earlier version's journal) beside
// a valid table, which is then opened, read and written. An open may change the table
// only inside the ranges of a journal that parses, and a write only there and in what
// it writes; nothing but the engine's own files appears in the folder; a lock file that
// holds no journal keeps its bytes; nothing crashes, and no more of a file is read than
// a journal of the table can take (libFuzzer's memory limit stops a read of a huge one).
//
// The first byte of an input chooses, the rest is the file's bytes:
//   bits 0-1  the table as a commit of three ranges left it: 1 torn (its first write
//             done, the second not), 2 after both writes; 0 or 3 before the commit
//   bit 2     the bytes go into players.dbf.qjournal, the lock file stays empty
//   bit 3     the last four bytes become the checksum of those before, so that a
//             changed journal still parses
//   bit 4     the file then grows, sparse, to 1 GiB << (bits 5-7)
//
// Seeds: build/fuzz/tests/fuzz/fuzz_lock_file -runs=0 with QUADRIVIO_LOCK_SEEDS=<folder>
// writes them there: the commit's real journal, taken by the commit hook while the
// commit was under way, over each state of the table, as an earlier version's file, cut,
// marked done, changed and repaired, and junk.

#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/TableLock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr int kRows = 300;

struct Setup
{
    std::unique_ptr<QTemporaryDir> dir;
    QString table;
    QString lock;
    QString oldJournal;
    QByteArray states[3]; // before the commit, torn, after it
    QByteArray journal;   // the commit's, as the lock file held it while it ran
};

Setup g;

bool g_torn = false;

// Called before each write in place: the journal is durable by then.
bool snapshot(int write)
{
    if (write == 0)
        g.journal = [] {
            QFile f(g.lock);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
    if (write == 1) {
        QFile f(g.table);
        if (f.open(QIODevice::ReadOnly))
            g.states[1] = f.readAll();
        g_torn = true;
    }
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(f.write(bytes) == bytes.size());
}

// A table of 300 records and a commit of raw ranges (the header date kept as the
// ranges leave it, so that the seeds stay valid on another day): the date and two
// records near the start in one write, the last record in a second one.
void build()
{
    g.dir = std::make_unique<QTemporaryDir>(QDir(QStringLiteral("/dev/shm")).exists()
                                                ? QStringLiteral("/dev/shm/fuzz-lock-XXXXXX")
                                                : QDir::tempPath() +
                                                      QStringLiteral("/fuzz-lock-XXXXXX"));
    check(g.dir->isValid());
    g.table = g.dir->filePath(QStringLiteral("players.dbf"));
    g.lock = TableLock::pathFor(g.table);
    g.oldJournal = journal::pathFor(g.table);
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(
            {DbValue::number(r), DbValue::number(50), DbValue::text(QStringLiteral("giocatore"))});
    createDbfTable(g.table, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("PLAYERID"), 'N', 5},
                    {QStringLiteral("SPEED"), 'N', 3},
                    {QStringLiteral("NAME"), 'C', 12}},
                   rows);
    QByteArray image = readFile(g.table);
    std::memcpy(image.data() + dbf::kHeaderDateOffset, "\x7C\x03\x0E", 3);
    writeFile(g.table, image);
    g.states[0] = image;

    const auto table = DbfTable::open(g.table);
    const auto speed = [&](int row) { return table->recordOffset(row) + table->column(1).offset; };
    const auto field = [&](std::int64_t at, const QByteArray &written) {
        return RangeChange{at, image.mid(at, written.size()), written};
    };
    table->stageRawRanges({field(dbf::kHeaderDateOffset, QByteArray("\x7D\x01\x02", 3)),
                           field(speed(3), " 77"), field(speed(4), " 78"),
                           field(speed(kRows - 1), " 99")});
    DbfTable::setCommitHookForTests(snapshot);
    table->commit();
    DbfTable::setCommitHookForTests(nullptr);
    check(g_torn && !g.journal.isEmpty() && journal::parse(g.journal));
    g.states[2] = readFile(g.table);
    check(g.states[1] != g.states[0] && g.states[1] != g.states[2]);
}

void writeSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    const auto seed = [&](const char *name, char choice, const QByteArray &bytes) {
        writeFile(folder + QLatin1Char('/') + QLatin1String(name), QByteArray(1, choice) + bytes);
    };
    const QByteArray &j = g.journal;
    seed("journal-before", 0, j);
    seed("journal-torn", 1, j);
    seed("journal-after", 2, j);
    seed("earlier-journal-torn", 1 | 4, j);
    seed("earlier-journal-after", 2 | 4, j);
    seed("journal-marked-done", 2, QByteArray(journal::kDoneMark, journal::kMarkSize) + j.mid(8));
    seed("journal-cut", 1, j.left(j.size() / 2));
    QByteArray changed = j;
    changed[40] = static_cast<char>(changed[40] ^ 0x20); // an original byte, checksum repaired
    seed("journal-changed-repaired", 1 | 8, changed);
    QByteArray first = j; // the first layout's magic: no checksums of the new bytes
    first[7] = '1';
    seed("journal-first-layout-repaired", 1 | 8, first);
    const char junk[] = "PK\x03\x04 un archivio, non un giornale";
    seed("junk", 1, QByteArray(junk, sizeof junk - 1));
    seed("empty", 1, QByteArray());
    seed("huge-sparse-journal", static_cast<char>(1 | 16 | (2 << 5)), QByteArray("QDBFJRN2"));
    seed("huge-sparse-earlier-journal", static_cast<char>(1 | 4 | 16), QByteArray("QDBFJRN2"));
}

// Whether the bytes begin with the magic of a journal of either layout: only then may
// an open mark them done.
bool beginsAsJournal(const QByteArray &bytes)
{
    return bytes.startsWith("QDBFJRN2") || bytes.startsWith("QDBFJRN1");
}

// The ranges a journal names, when the bytes parse as one.
std::vector<std::pair<std::int64_t, std::int64_t>> journalRanges(const QByteArray &bytes)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    if (const std::optional<journal::Contents> c = journal::parse(bytes)) {
        for (const journal::Range &r : c->ranges)
            ranges.emplace_back(r.offset, r.offset + r.original.size());
    }
    return ranges;
}

// Every byte where `before` and `after` differ lies in one of `ranges`; a table that
// changed size is a failure.
void changedOnlyIn(const QByteArray &before, const QByteArray &after,
                   const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges)
{
    check(before.size() == after.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        bool inside = false;
        for (const auto &[start, end] : ranges)
            inside = inside || (i >= start && i < end);
        check(inside);
    }
}

// Only the table and the engine's own files.
void onlyOwnFiles()
{
    for (const QString &name :
         QDir(g.dir->path())
             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        check(name == QLatin1String("players.dbf") || name == QLatin1String("players.dbf.qlock") ||
              name == QLatin1String("players.dbf.qjournal") ||
              name.startsWith(QLatin1String("players.dbf.qlock.rifiutato")) ||
              name.startsWith(QLatin1String("players.dbf.qjournal.rifiutato")));
    }
}

void clearFolder()
{
    QDir dir(g.dir->path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name != QLatin1String("players.dbf"))
            check(dir.remove(name));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    build();
    const QByteArray seeds = qgetenv("QUADRIVIO_LOCK_SEEDS");
    if (!seeds.isEmpty())
        writeSeeds(QString::fromLocal8Bit(seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    if ((choice & 8) && bytes.size() > 4) {
        const auto body = static_cast<std::size_t>(bytes.size() - 4);
        dbf::writeU32(bytes.data() + body, journal::crc32(bytes.constData(), body));
    }
    const bool old = (choice & 4) != 0;
    const bool huge = (choice & 16) != 0;
    const QByteArray &table = g.states[(choice & 3) == 3 ? 0 : choice & 3];

    clearFolder();
    writeFile(g.table, table);
    writeFile(old ? g.oldJournal : g.lock, bytes);
    if (huge) {
        QFile f(old ? g.oldJournal : g.lock);
        check(f.resize(qint64(1) << (30 + (choice >> 5))));
    }
    const auto ranges = huge ? decltype(journalRanges(bytes))() : journalRanges(bytes);

    // The open: the table changes only where a journal says, and a lock file that
    // holds no journal keeps its bytes.
    std::shared_ptr<DbfTable> opened;
    try {
        opened = DbfTable::open(g.table);
    } catch (const DbError &) {
    }
    const QByteArray settled = readFile(g.table);
    changedOnlyIn(table, settled, ranges);
    if (!old && !huge && !beginsAsJournal(bytes))
        check(readFile(g.lock) == bytes);
    if (huge)
        check(QFileInfo(old ? g.oldJournal : g.lock).size() == (qint64(1) << (30 + (choice >> 5))));
    onlyOwnFiles();
    if (opened) {
        check(opened->recordCount() == kRows);
        for (std::int64_t r = 0; r < opened->recordCount(); ++r) {
            for (int c = 0; c < opened->columnCount(); ++c) {
                try {
                    (void)opened->value(r, c); // junk a changed journal put back says so
                } catch (const DbError &) {
                }
            }
        }
    }

    // A write: where it went through, its value is in the table and nothing changed
    // but the journal's ranges, the header date and the field written.
    try {
        const auto writer = opened ? opened : DbfTable::open(g.table);
        writer->stage({{7, 1, 123}});
        writer->commit();
        check(DbfTable::open(g.table)->value(7, 1) == DbValue::number(123));
    } catch (const DbError &) {
    }
    const QByteArray written = readFile(g.table);
    auto allowed = ranges;
    const auto probe = DbfTable::fromBytes(table, QStringLiteral("players.dbf"));
    const std::int64_t field = probe->recordOffset(7) + probe->column(1).offset;
    allowed.emplace_back(field, field + probe->column(1).length);
    allowed.emplace_back(dbf::kHeaderDateOffset, dbf::kHeaderDateOffset + dbf::kHeaderDateSize);
    changedOnlyIn(table, written, allowed);
    onlyOwnFiles();
    return 0;
}
