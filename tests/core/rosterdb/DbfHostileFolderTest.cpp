#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/TableLock.h"
#include "platform/testhooks/TestHooks.h"

#include "ErrorOf.h"
#include "KillTest.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

// Rosters come from archives and from read-only media: whatever stands where the
// engine keeps its own files (the lock file players.dbf.qlock, an earlier version's
// journal players.dbf.qjournal), a read or a write never changes a file outside the
// table it writes, never creates one elsewhere, never hangs nor crashes. Each case
// runs a SELECT and an UPDATE, through the connection and through the shell.

namespace {

constexpr qint64 kHugeSize = 40LL << 30; // sparse: nothing of it is on the disk

// A roster folder beside a folder of files that are not the roster's: the canary, and
// where a broken link points.
struct Folders
{
    TempDir dir;
    QString roster = dir.file(QStringLiteral("roster"));
    QString elsewhere = dir.file(QStringLiteral("altrove"));
    QString players = roster + QStringLiteral("/players.dbf");
    QString appearance = roster + QStringLiteral("/appearance.dbf");
    QString canary = elsewhere + QStringLiteral("/canarino.dbf");

    Folders()
    {
        QDir().mkpath(roster);
        QDir().mkpath(elsewhere);
        std::vector<std::vector<DbValue>> rows;
        for (int r = 0; r < 3; ++r)
            rows.push_back({DbValue::number(r + 1), DbValue::number(50 + r)});
        createDbfTable(players, DbfFlavour::VisualFoxPro,
                       {{QStringLiteral("PLAYERID"), 'N', 5}, {QStringLiteral("SPEED"), 'N', 3}},
                       rows);
        createDbfTable(appearance, DbfFlavour::VisualFoxPro,
                       {{QStringLiteral("APPEARID"), 'N', 5}, {QStringLiteral("HEIGHT"), 'N', 3}},
                       rows);
        // Each table read once, so that both lock files are there as a program leaves them.
        DbfTable::open(players);
        DbfTable::open(appearance);
        QFile f(canary);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(journalOfPlayers());
    }

    // A complete journal of players.dbf whose rollback would put 7 into the first
    // SPEED: a canary that holds it shows whether a journal was read through a link.
    QByteArray journalOfPlayers() const
    {
        const QByteArray image = TempDir::readFile(players);
        const auto t = DbfTable::open(players);
        const std::int64_t at = t->recordOffset(0) + t->column(1).offset;
        journal::Contents c;
        c.tableSize = image.size();
        c.ranges = {journal::makeRange(at, QByteArrayLiteral("  7"), image.mid(at, 3))};
        return journal::serialize(c);
    }
};

// The first bytes of a file too large to read whole.
QByteArray head(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}

// What a folder holds, entry by entry, without following a link: a link's target, a
// file's bytes (a huge one by its size and first bytes), or what else stands there.
using Contents = std::map<std::string, std::string>;

Contents contentsOf(const QString &folder)
{
    Contents contents;
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QFileInfo info(dir.filePath(name));
        QByteArray what;
        if (info.isSymLink())
            what = "link to " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            what = "folder";
        else if (!info.isFile())
            what = "special file";
        else if (info.size() > (1 << 20))
            what = QByteArray::number(info.size()) + " bytes from " + head(info.filePath());
        else
            what = TempDir::readFile(info.filePath());
        contents[name.toStdString()] = what.toStdString();
    }
    return contents;
}

bool symlink(const QString &target, const QString &at)
{
    std::error_code e;
    std::filesystem::create_symlink(QFile::encodeName(target).toStdString(),
                                    QFile::encodeName(at).toStdString(), e);
    return !e;
}

bool hardLink(const QString &target, const QString &at)
{
    std::error_code e;
    std::filesystem::create_hard_link(QFile::encodeName(target).toStdString(),
                                      QFile::encodeName(at).toStdString(), e);
    return !e;
}

bool sparseFile(const QString &at, const QByteArray &start)
{
    QFile f(at);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(start) == start.size() &&
           f.resize(kHugeSize);
}

struct HostileCase
{
    const char *what;
    const char *name; // the entry of the roster folder it replaces
    // Makes it; false where this system cannot.
    bool (*make)(const Folders &f, const QString &at);
    // A piece of the UPDATE's refusal; nullptr when the UPDATE goes through.
    const char *updateRefusal;
};

const char kLock[] = "players.dbf.qlock";
const char kOldJournal[] = "players.dbf.qjournal";
const char kLockSymlink[] = "il file di blocco players.dbf.qlock è un collegamento simbolico";
const char kLockHardLink[] = "il file di blocco players.dbf.qlock è un collegamento fisico";
const char kLockNotAFile[] = "il file di blocco players.dbf.qlock non è un file regolare";
const char kOldJournalRefused[] = "accanto c'è players.dbf.qjournal, che ha il nome del giornale";

bool fifo(const QString &at)
{
    return !platform::makeFifo(QFile::encodeName(at).toStdString());
}

const HostileCase kCases[] = {
    {"the lock file a symbolic link to a file elsewhere", kLock,
     [](const Folders &f, const QString &at) { return symlink(f.canary, at); }, kLockSymlink},
    {"the lock file a hard link to a file elsewhere", kLock,
     [](const Folders &f, const QString &at) { return hardLink(f.canary, at); }, kLockHardLink},
    {"the lock file a symbolic link to the table beside", kLock,
     [](const Folders &f, const QString &at) { return symlink(f.appearance, at); }, kLockSymlink},
    {"the lock file a hard link to the table beside", kLock,
     [](const Folders &f, const QString &at) { return hardLink(f.appearance, at); }, kLockHardLink},
    {"the lock file a symbolic link to its own table", kLock,
     [](const Folders &f, const QString &at) { return symlink(f.players, at); }, kLockSymlink},
    {"the lock file a symbolic link to a file that is not there", kLock,
     [](const Folders &f, const QString &at) {
         return symlink(f.elsewhere + QStringLiteral("/nuovo.qlock"), at);
     },
     kLockSymlink},
    {"the lock file a symbolic link to a device", kLock,
     [](const Folders &, const QString &at) {
         return QFileInfo::exists(QStringLiteral("/dev/full")) &&
                symlink(QStringLiteral("/dev/full"), at);
     },
     kLockSymlink},
    {"the lock file a FIFO", kLock, [](const Folders &, const QString &at) { return fifo(at); },
     kLockNotAFile},
    {"the lock file a folder", kLock,
     [](const Folders &, const QString &at) { return QDir().mkdir(at); }, kLockNotAFile},
    {"the lock file of junk", kLock,
     [](const Folders &, const QString &at) {
         QFile f(at);
         return f.open(QIODevice::WriteOnly) && f.write(QByteArray(3000, '\xA5')) == 3000;
     },
     nullptr},
    {"the lock file a huge sparse file", kLock,
     [](const Folders &, const QString &at) { return sparseFile(at, "nessun giornale"); }, nullptr},
    {"the lock file a huge sparse file that begins as a journal", kLock,
     [](const Folders &, const QString &at) { return sparseFile(at, "QDBFJRN2"); }, nullptr},
    {"an earlier journal a symbolic link to a journal elsewhere", kOldJournal,
     [](const Folders &f, const QString &at) { return symlink(f.canary, at); }, kOldJournalRefused},
    {"an earlier journal a hard link to a journal elsewhere", kOldJournal,
     [](const Folders &f, const QString &at) { return hardLink(f.canary, at); },
     kOldJournalRefused},
    {"an earlier journal a FIFO", kOldJournal,
     [](const Folders &, const QString &at) { return fifo(at); }, kOldJournalRefused},
    {"an earlier journal a folder", kOldJournal,
     [](const Folders &, const QString &at) { return QDir().mkdir(at); }, kOldJournalRefused},
    {"an earlier journal a huge sparse file that begins as one", kOldJournal,
     [](const Folders &, const QString &at) { return sparseFile(at, "QDBFJRN2"); }, nullptr},
};

enum class Via { Connection, Shell };

struct ShellRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

struct Outcome
{
    QString error; // empty when it went through
    QStringList speeds;
};

Outcome select(Via via, const QString &roster)
{
    Outcome o;
    if (via == Via::Shell) {
        QProcess p;
        p.start(QStringLiteral(QUADRIVIO_DB_EXE),
                {roster, QStringLiteral("SELECT SPEED FROM players")});
        EXPECT_TRUE(p.waitForFinished(30000)) << "the shell did not end";
        o.error = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode() == 0, o.error.isEmpty());
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) // after the column names
            if (!lines[i].isEmpty())
                o.speeds << QString::fromUtf8(lines[i]).remove(u'[').remove(u']');
        return o;
    }
    o.error = errorOf([&] {
        RosterDb db;
        db.openFolder(roster);
        RowSet rs = db.select(QStringLiteral("SELECT SPEED FROM players"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            o.speeds << QString::number(rs.field(0).toNumber());
    });
    return o;
}

QString update(Via via, const QString &roster)
{
    const QString statement = QStringLiteral("UPDATE players SET SPEED = 99");
    if (via == Via::Shell) {
        QProcess p;
        p.start(QStringLiteral(QUADRIVIO_DB_EXE), {roster, statement});
        EXPECT_TRUE(p.waitForFinished(30000)) << "the shell did not end";
        const QString error = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode() == 0, error.isEmpty());
        if (p.exitCode() == 0) {
            EXPECT_EQ(p.readAllStandardOutput(), QByteArray("3\n"));
        }
        return error;
    }
    return errorOf([&] {
        RosterDb db;
        db.openFolder(roster);
        EXPECT_EQ(db.update(statement), 3);
        db.close();
    });
}

TEST(DbfHostileFolder, WhatStandsInPlaceOfTheEnginesFilesNeverChangesAnotherFile)
{
    for (const HostileCase &c : kCases) {
        for (const Via via : {Via::Connection, Via::Shell}) {
            const std::string label =
                std::string(c.what) + (via == Via::Shell ? ", through the shell" : "");
            Folders f;
            const QString at = f.roster + QLatin1Char('/') + QLatin1String(c.name);
            QFile::remove(at);
            if (!c.make(f, at)) {
                std::printf("  (%s: not made on this system)\n", label.c_str());
                continue;
            }
            const QByteArray players = TempDir::readFile(f.players);
            const Contents roster = contentsOf(f.roster);
            const Contents elsewhere = contentsOf(f.elsewhere);

            // A read goes ahead and writes nothing anywhere.
            const Outcome read = select(via, f.roster);
            EXPECT_EQ(read.error, QString()) << label;
            EXPECT_EQ(read.speeds, (QStringList{QStringLiteral("50"), QStringLiteral("51"),
                                                QStringLiteral("52")}))
                << label;
            EXPECT_EQ(contentsOf(f.roster), roster) << label;
            EXPECT_EQ(contentsOf(f.elsewhere), elsewhere) << label;

            // A write is refused, saying why and writing nothing, or goes through and
            // changes its table alone.
            const QString error = update(via, f.roster);
            Contents after = contentsOf(f.roster);
            EXPECT_EQ(contentsOf(f.elsewhere), elsewhere) << label;
            EXPECT_EQ(after.at("appearance.dbf"), roster.at("appearance.dbf")) << label;
            if (c.updateRefusal) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.updateRefusal)) &&
                            error.contains(QStringLiteral("Non è stato scritto nulla")))
                    << label << ": " << error.toStdString();
                EXPECT_EQ(after, roster) << label;
                continue;
            }
            EXPECT_EQ(error, QString()) << label;
            EXPECT_EQ(DbfTable::open(f.players)->value(2, 1), DbValue::number(99)) << label;
            EXPECT_NE(TempDir::readFile(f.players), players) << label;
            if (QLatin1String(c.name) == QLatin1String(kOldJournal)) {
                EXPECT_EQ(after.at(kOldJournal), roster.at(kOldJournal))
                    << label << ": not ours, left alone";
            }
            after.erase("players.dbf");
            after.erase(kLock);
            Contents before = roster;
            before.erase("players.dbf");
            before.erase(kLock);
            EXPECT_EQ(after, before) << label;
        }
    }
}

// Junk, or a file too large for a journal of the table, in the lock file: not a journal
// of ours, so an open neither settles it nor marks it done.
TEST(DbfHostileFolder, ALockFileThatHoldsNoJournalIsLeftAsItIs)
{
    Folders f;
    const QString lock = f.roster + QLatin1Char('/') + QLatin1String(kLock);
    const QByteArray junk = QByteArray("QDBFJRN3") + QByteArray(500, 'x');
    for (const QByteArray &bytes : {junk, QByteArray("QDBF"), QByteArray(2000, '\0')}) {
        QFile::remove(lock);
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(DbfTable::open(f.players)->value(0, 1), DbValue::number(50));
        EXPECT_EQ(TempDir::readFile(lock), bytes);
        DbfTable::openForWrite(f.players);
        EXPECT_EQ(TempDir::readFile(lock), bytes) << "an open for a write does not mark it either";
    }
    // One that begins as a journal but is larger than any journal of the table.
    ASSERT_TRUE(sparseFile(lock, "QDBFJRN2"));
    EXPECT_EQ(DbfTable::open(f.players)->value(0, 1), DbValue::number(50));
    EXPECT_EQ(QFileInfo(lock).size(), kHugeSize);
    EXPECT_EQ(head(lock), QByteArray("QDBFJRN2") + QByteArray(8, '\0'));
}

// The set-aside copy of a journal that is not the table's goes under a name of its own:
// a broken link already under the first name is not followed.
TEST(DbfHostileFolder, AJournalSetAsideNeverGoesThroughALink)
{
    Folders f;
    const QString lock = f.roster + QLatin1Char('/') + QLatin1String(kLock);
    // A journal of a file of another size.
    journal::Contents c;
    c.tableSize = QFileInfo(f.players).size() + 10;
    c.ranges = {journal::makeRange(40, "ab", "cd")};
    const QByteArray foreign = journal::serialize(c);
    QFile::remove(lock);
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(foreign);
    file.close();
    const QString trap = f.elsewhere + QStringLiteral("/rubato");
    ASSERT_TRUE(symlink(trap, lock + QStringLiteral(".rifiutato")));
    const QByteArray players = TempDir::readFile(f.players);

    const QString e = errorOf([&] { DbfTable::open(f.players); });
    EXPECT_TRUE(e.contains(QStringLiteral("messo da parte come players.dbf.qlock.rifiutato2")))
        << e.toStdString();
    EXPECT_FALSE(QFileInfo::exists(trap));
    EXPECT_EQ(TempDir::readFile(lock + QStringLiteral(".rifiutato2")), foreign);
    EXPECT_EQ(TempDir::readFile(f.players), players);
    EXPECT_EQ(DbfTable::open(f.players)->value(0, 1), DbValue::number(50));
}

// --- A folder that may not be written ------------------------------------------------

// The commit the cases interrupt: PTS from 1 to 2 in every record of the kill tests'
// table, stopped before its third write (2) or once it is durable (-1); the table and
// its lock file as the interruption found them.
struct Interrupted
{
    QByteArray table;
    QByteArray lockFile;
};

QString g_interruptedTable;
int g_stopAt = 0;
Interrupted g_found;

bool stopThere(int write)
{
    if (write != g_stopAt)
        return true;
    g_found = {TempDir::readFile(g_interruptedTable),
               TempDir::readFile(TableLock::pathFor(g_interruptedTable))};
    return false;
}

Interrupted interruptedCommit(const QString &file, int stopAt)
{
    killtest::createTable(file);
    const auto table = DbfTable::open(file);
    std::vector<DbfTable::CellWrite> writes;
    for (std::int64_t r = 0; r < table->recordCount(); ++r)
        writes.push_back({r, 1, 2});
    table->stage(writes);
    g_interruptedTable = file;
    g_stopAt = stopAt;
    DbfTable::setCommitHookForTests(stopThere);
    errorOf([&] { table->commit(); });
    DbfTable::setCommitHookForTests(nullptr);
    return g_found;
}

// A user who may read the folder and write nothing in it: "nobody" where the tests
// run as the superuser (whom permissions do not stop), the user itself otherwise,
// with the folder and its files marked read-only.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const TempDir &dir)
        : m_dir(dir)
        , m_folder(dir.file(QStringLiteral("ro")))
    {
        QDir().mkpath(m_folder);
    }
    ~ReadOnlyFolder() { setWritable(true); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    const QString &path() const { return m_folder; }
    QString file(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

    // Why the case cannot run here; empty when it can.
    QString close()
    {
        if (platform::isSuperUser()) {
            if (platform::lookUpUser("nobody", m_nobody))
                return QStringLiteral("no user \"nobody\" to drop the superuser's rights to");
            m_asNobody = true;
        }
        setWritable(false);
        if (!m_asNobody) {
            QFile probe(file(QStringLiteral("prova")));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                return QStringLiteral("this user writes even where permissions say no");
            }
        }
        return QString();
    }

    // The shell run as that user.
    ShellRun run(const QString &statement) const
    {
        QProcess p;
        if (m_asNobody) {
            const platform::UserIds ids = m_nobody;
            p.setChildProcessModifier([ids] { platform::becomeUserOrExit(ids, 125); });
        }
        p.start(QStringLiteral(QUADRIVIO_DB_EXE), {m_folder, statement});
        EXPECT_TRUE(p.waitForFinished(60000));
        return ShellRun{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    }

private:
    // The superuser's folder is left as it is for itself, open to others for reading:
    // nobody may not write it. The user's own folder is marked read-only.
    void setWritable(bool writable) const
    {
        const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto enter = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const auto write = writable || m_asNobody ? QFile::WriteOwner : QFile::Permissions();
        QFile::setPermissions(m_dir.path(), read | enter | QFile::WriteOwner);
        QFile::setPermissions(m_folder, read | enter | write);
        for (const QString &name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(file(name), read | write);
    }

    const TempDir &m_dir;
    QString m_folder;
    bool m_asNobody = false;
    platform::UserIds m_nobody;
};

// The PTS values the shell's SELECT printed.
std::set<QByteArray> printedValues(const QByteArray &out)
{
    std::set<QByteArray> values;
    const QList<QByteArray> lines = out.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            values.insert(lines[i]);
    return values;
}

TEST(DbfReadOnlyFolder, ATableUnderALiveJournalIsReadAsTheJournalSaysNeverTorn)
{
    TempDir scratch;
    const QString source = scratch.file(QStringLiteral("grande.dbf"));
    const Interrupted torn = interruptedCommit(source, 2);
    const Interrupted finished = interruptedCommit(source, -1);
    QByteArray other; // the same layout and size, every PTS 5
    {
        TempDir otherDir;
        const QString path = otherDir.file(QStringLiteral("grande.dbf"));
        killtest::createTable(path);
        const auto t = DbfTable::open(path);
        std::vector<DbfTable::CellWrite> writes;
        for (std::int64_t r = 0; r < t->recordCount(); ++r)
            writes.push_back({r, 1, 5});
        t->stage(writes);
        t->commit();
        other = TempDir::readFile(path);
    }
    const struct
    {
        const char *what;
        QByteArray table;
        QByteArray lockFile;
        QByteArray oldJournal; // empty: none
        const char *read;      // the one PTS value read, or a piece of the refusal
    } cases[] = {
        {"torn, its journal in the lock file", torn.table, torn.lockFile, {}, "[1]"},
        {"gone through, its journal not marked done", finished.table, finished.lockFile, {}, "[2]"},
        {"torn, its journal in a file of an earlier version", torn.table, {}, torn.lockFile, "[1]"},
        {"another file in its place",
         other,
         torn.lockFile,
         {},
         "nella cartella non si può scrivere per metterlo da parte"},
    };
    for (const auto &c : cases) {
        TempDir dir;
        ReadOnlyFolder folder(dir);
        dir.write(QStringLiteral("ro/grande.dbf"), c.table);
        dir.write(QStringLiteral("ro/grande.dbf.qlock"), c.lockFile);
        if (!c.oldJournal.isEmpty())
            dir.write(QStringLiteral("ro/grande.dbf.qjournal"), c.oldJournal);
        ASSERT_GT(killtest::rawPts(folder.file(QStringLiteral("grande.dbf"))).size(),
                  c.table == torn.table ? 1u : 0u)
            << c.what;
        if (const QString why = folder.close(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        const Contents before = contentsOf(folder.path());

        const ShellRun read = folder.run(QStringLiteral("SELECT PTS FROM grande"));
        if (QByteArray(c.read).startsWith('[')) {
            EXPECT_EQ(read.exitCode, 0) << c.what << ": " << read.err.toStdString();
            EXPECT_EQ(printedValues(read.out), std::set<QByteArray>{c.read}) << c.what;
        } else {
            EXPECT_EQ(read.exitCode, 1) << c.what;
            EXPECT_TRUE(QString::fromUtf8(read.err).contains(QString::fromUtf8(c.read)))
                << c.what << ": " << read.err.toStdString();
            EXPECT_EQ(read.out, QByteArray()) << c.what << ": no row";
        }
        const ShellRun write = folder.run(QStringLiteral("UPDATE grande SET PTS = 3"));
        EXPECT_EQ(write.exitCode, 1) << c.what;
        EXPECT_FALSE(write.err.isEmpty()) << c.what;
        EXPECT_EQ(contentsOf(folder.path()), before) << c.what << ": nothing written";
    }
}

// One process that reaches a folder through a linked folder and through its own path
// is one program: its reader does not wait for its own writer.
TEST(DbfHostileFolder, AFolderReachedThroughALinkIsTheSameFolder)
{
    Folders f;
    const QString linked = f.dir.file(QStringLiteral("collegata"));
    ASSERT_TRUE(symlink(f.roster, linked));
    const auto writer = DbfTable::openForWrite(f.players, 100);
    ASSERT_TRUE(writer->holdsWriteLock());
    EXPECT_EQ(errorOf([&] {
                  EXPECT_EQ(
                      DbfTable::open(linked + QStringLiteral("/players.dbf"), 100)->value(0, 1),
                      DbValue::number(50));
              }),
              QString());
    writer->stage({{0, 1, 60}});
    writer->commit();
    EXPECT_EQ(DbfTable::open(linked + QStringLiteral("/players.dbf"), 100)->value(0, 1),
              DbValue::number(60));
}

} // namespace
