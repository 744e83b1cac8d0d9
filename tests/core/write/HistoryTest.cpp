#include "core/write/History.h"
#include "core/write/FolderKey.h"

#include "StepFileBytes.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// The store of the steps: its file format, its order, its limits.

namespace {

using namespace stepbytes;

Step stepOf(const QString &folder, const QString &label, int rangeBytes = 16)
{
    Step s;
    s.info.folder = folderIdentity(folder);
    s.info.label = label;
    s.info.time = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    s.info.rowsChanged = 3;
    s.info.tables = {QStringLiteral("players.dbf")};
    s.info.number = 5;
    s.info.previousNumber = 4;
    s.info.previousMark = 0x1234'5678u;
    StepTable t;
    t.fileName = QStringLiteral("players.dbf");
    t.tableSize = 65536;
    t.layout = 0xABCDu;
    t.changes = {{1, QByteArray("\x7a\x01\x02", 3), QByteArray("\x7e\x0c\x17", 3)},
                 {600, QByteArray(rangeBytes, 'a'), QByteArray(rangeBytes, 'b')}};
    t.surroundings = {0x1111'2222'3333'4444u, 0x5555'6666'7777'8888u};
    t.checksum = 0x0123'4567'89AB'CDEFu;
    s.tables.push_back(std::move(t));
    return s;
}

// stepOf()'s file, claiming `count` ranges with its checksums right.
QByteArray claimingRanges(std::uint32_t count)
{
    return stepbytes::claimingRanges(
        stepfile::serialize(stepOf(QStringLiteral("/tmp/lega"), QStringLiteral("x"))), count);
}

// "uno due* tre*": the labels in list order, an undone step starred.
std::string labels(const std::vector<HistoryEntry> &entries)
{
    QStringList l;
    for (const HistoryEntry &e : entries)
        l << e.info.label + (e.undone ? QStringLiteral("*") : QString());
    return l.join(QLatin1Char(' ')).toStdString();
}

struct Folders
{
    Folders()
    {
        QDir().mkpath(roster());
        QDir().mkpath(other());
    }
    QString program() const { return dir.path(); }
    QString roster() const { return dir.file(QStringLiteral("lega/nuovo")); }
    QString other() const { return dir.file(QStringLiteral("altra lega/nuovo")); }
    TempDir dir;
};

TEST(StepFile, RoundTripKeepsEveryByteAndTheHeaderReadsAlone)
{
    for (const std::uint32_t version : {stepfile::kVersion, stepfile::kFirstVersion}) {
        SCOPED_TRACE(version);
        Step s = stepOf(QStringLiteral("/tmp/lega"), QString::fromUtf8("Salva P1: Rossi Mario"));
        s.version = version;
        const QByteArray bytes = stepfile::serialize(s);
        const std::optional<Step> back = stepfile::parse(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(stepfile::serialize(*back), bytes);
        EXPECT_EQ(back->version, version);
        EXPECT_EQ(back->info.label, s.info.label);
        EXPECT_EQ(back->info.time, s.info.time);
        EXPECT_EQ(back->info.rowsChanged, 3);
        ASSERT_EQ(back->tables.size(), 1u);
        const StepTable &t = back->tables[0];
        EXPECT_EQ(t.layout, 0xABCDu);
        EXPECT_EQ(t.tableSize, 65536);
        ASSERT_EQ(t.changes.size(), 2u);
        EXPECT_EQ(t.changes[1].offset, 600);
        EXPECT_EQ(t.changes[0].written, QByteArray("\x7e\x0c\x17", 3));
        // Version 1 knows neither the order nor the table's identity.
        const bool identified = version >= 2;
        EXPECT_EQ(back->info.number, identified ? 5u : 0u);
        EXPECT_EQ(back->info.previousMark, identified ? 0x1234'5678u : 0u);
        EXPECT_EQ(t.checksum, identified ? s.tables[0].checksum : 0u);
        EXPECT_EQ(t.surroundings,
                  identified ? s.tables[0].surroundings : std::vector<std::uint64_t>{});

        const QByteArray start =
            bytes.left(stepfile::headerBytes(bytes.left(stepfile::kFixedSize)));
        EXPECT_LT(start.size(), bytes.size());
        const std::optional<stepfile::Header> header = stepfile::parseHeader(start, bytes.size());
        ASSERT_TRUE(header);
        EXPECT_EQ(header->info.folder, s.info.folder);
        EXPECT_EQ(header->version, version);
        EXPECT_EQ(header->tableSizes, std::vector<std::int64_t>{65536});
        EXPECT_EQ(header->mark, u32At(bytes, headerEnd(bytes)));
    }
}

TEST(StepFile, EveryDamageIsRefused)
{
    const QByteArray good =
        stepfile::serialize(stepOf(QStringLiteral("/tmp/lega"), QStringLiteral("x")));
    struct Damage
    {
        const char *what;
        QByteArray bytes;
    };
    const auto flipped = [&](qsizetype at) {
        QByteArray b = good;
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    // The first range: offset (i64) right after the header's checksum.
    const qsizetype firstRange = headerEnd(good) + 4;
    const qsizetype secondRange = firstRange + 20 + 2 * 3;
    const auto withU32 = [&](qsizetype at, std::uint32_t value) {
        QByteArray b = good;
        putU32(b, at, value);
        return repaired(b);
    };
    const Damage cases[] = {
        {"empty", QByteArray()},
        {"magic", flipped(0)},
        {"version", flipped(8)},
        {"header", flipped(20)},
        {"range bytes", flipped(good.size() - 8)},
        {"checksum", flipped(good.size() - 1)},
        {"cut short", good.left(good.size() - 5)},
        {"longer", good + QByteArray(4, '\0')},
        // The checksums right, the contents not.
        {"2^31 ranges claimed", claimingRanges(0x8000'0000u)},
        {"one range more than the body holds", claimingRanges(3)},
        {"an unknown version", withU32(8, 3)},
        {"a range past the end of its table", withU32(firstRange, 65535)},
        {"ranges out of order", withU32(secondRange, 2)},
        {"a range of no bytes", withU32(firstRange + 8, 0)},
    };
    for (const Damage &d : cases) {
        EXPECT_FALSE(stepfile::parse(d.bytes)) << d.what;
        EXPECT_NE(stepfile::serialize(stepOf(QStringLiteral("/tmp/lega"), QStringLiteral("x"))),
                  d.bytes)
            << d.what;
    }
    // The list reads only the header, and knows the file's size: a count that the size
    // cannot hold is no step to offer.
    const QByteArray lying = claimingRanges(0x8000'0000u);
    EXPECT_FALSE(stepfile::parseHeader(lying, lying.size()));
    EXPECT_TRUE(stepfile::parseHeader(good, good.size()));
}

TEST(History, StepsListInOrderAndANewWriteEndsTheRedoSide)
{
    Folders f;
    History h(f.program(), f.roster());
    for (const char *l : {"uno", "due", "tre"})
        h.record(stepOf(f.roster(), QLatin1String(l)));
    h.markUndone(*h.lastDone());
    h.markUndone(*h.lastDone());
    EXPECT_EQ(labels(h.entries()), "uno due* tre*");
    EXPECT_EQ(h.nextUndone()->info.label, QStringLiteral("due"));
    h.markRedone(*h.nextUndone());
    h.record(stepOf(f.roster(), QStringLiteral("quattro")));
    EXPECT_EQ(labels(History(f.program(), f.roster()).entries()), "uno due quattro");
    EXPECT_TRUE(History(f.program(), f.other()).entries().empty());
}

TEST(History, KeepsTheLastStepsOfAFolder)
{
    Folders f;
    History h(f.program(), f.roster(), {3, std::int64_t{1} << 30});
    for (int i = 1; i <= 5; ++i)
        h.record(stepOf(f.roster(), QString::number(i)));
    EXPECT_EQ(labels(h.entries()), "3 4 5");
    History defaults(f.program(), f.other());
    for (int i = 1; i <= 101; ++i)
        defaults.record(stepOf(f.other(), QString::number(i)));
    EXPECT_EQ(defaults.entries().size(), 100u);
    EXPECT_EQ(defaults.entries().front().info.label, QStringLiteral("2"));
}

TEST(History, KeepsAllFoldersWithinTheSizeAndTheOldestGoFirst)
{
    Folders f;
    const std::int64_t stepSize =
        stepfile::serialize(stepOf(f.roster(), QStringLiteral("a"), 1000)).size();
    const HistoryLimits limits{100, 3 * stepSize + stepSize / 2};
    History a(f.program(), f.roster(), limits);
    History b(f.program(), f.other(), limits);
    // Apart in time, as writes are: the files' times tell the oldest.
    for (History *h : {&a, &b, &a, &b}) {
        const bool inA = h == &a;
        h->record(stepOf(inA ? f.roster() : f.other(),
                         QStringLiteral("%1%2").arg(inA ? 'a' : 'b').arg(h->entries().size() + 1),
                         1000));
        QThread::msleep(20);
    }
    EXPECT_EQ(labels(a.entries()), "a2");
    EXPECT_EQ(labels(b.entries()), "b1 b2");
    // A step larger than the whole budget still stays: it is the only way back.
    a.record(stepOf(f.roster(), QStringLiteral("grande"), 8000));
    EXPECT_EQ(labels(a.entries()), "grande");
}

TEST(History, AFileThatIsDamagedOrOfAnotherFolderIsSetAsideWithAMessage)
{
    Folders f;
    History h(f.program(), f.roster());
    h.record(stepOf(f.roster(), QStringLiteral("buono")));
    History other(f.program(), f.other());
    other.record(stepOf(f.other(), QStringLiteral("altrui")));
    const QString copied = QDir(h.directory()).filePath(QStringLiteral("00000007.qstep"));
    ASSERT_TRUE(QFile::copy(other.lastDone()->filePath, copied));
    TempDir::readFile(copied);
    QFile junk(QDir(h.directory()).filePath(QStringLiteral("00000008.qstep")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("QSTORIA1 non proprio");
    junk.close();
    // Checksums right, but 2^31 ranges in a file of a few hundred bytes.
    Step lying = stepOf(f.roster(), QStringLiteral("bugiardo"));
    QFile huge(QDir(h.directory()).filePath(QStringLiteral("00000009.qstep")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(stepbytes::claimingRanges(stepfile::serialize(lying), 0x8000'0000u));
    huge.close();

    EXPECT_EQ(labels(h.entries()), "buono");
    const QStringList notices = h.takeNotices();
    ASSERT_EQ(notices.size(), 3);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("appartiene alla cartella")));
    EXPECT_TRUE(notices[1].contains(QStringLiteral("00000008.qstep è danneggiato")));
    EXPECT_TRUE(notices[2].contains(QStringLiteral("00000009.qstep è danneggiato")));
    EXPECT_TRUE(QFile::exists(copied + QStringLiteral(".scartato")));
    EXPECT_TRUE(h.takeNotices().isEmpty());
    EXPECT_EQ(labels(h.entries()), "buono"); // set aside once
    EXPECT_TRUE(h.takeNotices().isEmpty());
}

// Rewrites a step file with `change` made to its step (checksums made right).
void rewriteStep(const QString &path, const std::function<void(Step &)> &change)
{
    std::optional<Step> step = stepfile::parse(TempDir::readFile(path));
    ASSERT_TRUE(step);
    change(*step);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(stepfile::serialize(*step));
}

TEST(History, EachStepKnowsItsPlaceAndAHistoryOutOfOrderIsSaid)
{
    struct Case
    {
        const char *what;
        // On a history of four steps: which step is asked about, and what is done first.
        int asked;
        std::function<void(const History &)> tamper;
        const char *fault; // a piece of orderFault(); nullptr when it chains
    };
    const auto path = [](const History &h, int n) {
        return QDir(h.directory())
            .filePath(QStringLiteral("%1.qstep").arg(n, 8, 10, QLatin1Char('0')));
    };
    const auto swap = [&](const History &h, int a, int b) {
        const QString aside = path(h, a) + QStringLiteral(".x");
        ASSERT_TRUE(QFile::rename(path(h, a), aside));
        ASSERT_TRUE(QFile::rename(path(h, b), path(h, a)));
        ASSERT_TRUE(QFile::rename(aside, path(h, b)));
    };
    const Case cases[] = {
        {"as written", 4, [](const History &) {}, nullptr},
        {"the last two files swapped", 4, [&](const History &h) { swap(h, 3, 4); },
         "il file 00000004.qstep contiene il passo n. 3"},
        {"a neighbour swapped", 2, [&](const History &h) { swap(h, 3, 4); },
         "il file 00000003.qstep contiene il passo n. 4"},
        {"a step before it put in from elsewhere", 4,
         [&](const History &h) {
             rewriteStep(path(h, 3), [](Step &s) { s.info.label = QStringLiteral("altrove"); });
         },
         "il passo n. 4 non è stato scritto dopo il passo n. 3"},
        {"a step before it written after an older one", 4,
         [&](const History &h) {
             rewriteStep(path(h, 4), [](Step &s) { s.info.previousNumber = 1; });
         },
         "il passo n. 4 è stato scritto dopo il passo n. 1"},
        // A step that went (damaged, set aside) leaves a gap: the tables tell then.
        {"a missing step between", 4, [&](const History &h) { QFile::remove(path(h, 3)); },
         nullptr},
        // Files of the first version know no order.
        {"version 1", 4,
         [&](const History &h) {
             for (int n = 1; n <= 4; ++n)
                 rewriteStep(path(h, n), [](Step &s) { s.version = stepfile::kFirstVersion; });
         },
         nullptr},
    };
    for (const Case &c : cases) {
        Folders f;
        History h(f.program(), f.roster());
        for (const char *l : {"uno", "due", "tre", "quattro"})
            h.record(stepOf(f.roster(), QLatin1String(l)));
        c.tamper(h);
        std::optional<HistoryEntry> asked;
        for (HistoryEntry &e : h.entries()) {
            if (e.number == c.asked)
                asked = std::move(e);
        }
        ASSERT_TRUE(asked) << c.what;
        const QString fault = h.orderFault(*asked);
        if (!c.fault)
            EXPECT_TRUE(fault.isEmpty()) << c.what << ": " << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.fault)))
                << c.what << ": " << fault.toStdString();
    }
}

// A save does not list the folder when the process wrote its last step: between two
// saves another program (or a second editor on the same roster) may have written,
// undone, replaced or removed steps, or removed the whole history, and the next step
// still takes the number after the last done one, the mark of that one, and ends what
// could be redone.
TEST(History, ASaveGoesOnFromWhatTheFolderHoldsAfterAnotherProgramChangedIt)
{
    struct Case
    {
        const char *what;
        std::function<void(const History &, const QString &roster)> meanwhile;
        const char *before; // labels of the steps listed before the new one
    };
    const auto path = [](const History &h, int n, const char *suffix = ".qstep") {
        return QDir(h.directory())
            .filePath(QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')) + QLatin1String(suffix));
    };
    // A step as another program writes it: its number, the one before and its mark.
    const auto written = [&](const History &h, const QString &roster, int number,
                             const char *label) {
        Step s = stepOf(roster, QLatin1String(label));
        s.info.number = static_cast<std::uint32_t>(number);
        s.info.previousNumber = static_cast<std::uint32_t>(number - 1);
        s.info.previousMark = stepfile::parseHeader(TempDir::readFile(path(h, number - 1)),
                                                    QFileInfo(path(h, number - 1)).size())
                                  ->mark;
        QFile out(path(h, number));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(stepfile::serialize(s));
    };
    const Case cases[] = {
        {"nothing", [](const History &, const QString &) {}, "uno due"},
        {"a step written after the last",
         [&](const History &h, const QString &r) { written(h, r, 3, "altrui"); }, "uno due altrui"},
        {"two steps written, the second undone",
         [&](const History &h, const QString &r) {
             written(h, r, 3, "tre");
             written(h, r, 4, "annullato");
             ASSERT_TRUE(QFile::rename(path(h, 4), path(h, 4, ".qredo")));
         },
         "uno due tre"},
        {"the last step undone",
         [&](const History &h, const QString &) {
             ASSERT_TRUE(QFile::rename(path(h, 2), path(h, 2, ".qredo")));
         },
         "uno"},
        {"the last step replaced by another of its number",
         [&](const History &h, const QString &r) {
             QFile::remove(path(h, 2));
             written(h, r, 2, "sostituito");
         },
         "uno sostituito"},
        {"the last step removed",
         [&](const History &h, const QString &) { ASSERT_TRUE(QFile::remove(path(h, 2))); }, "uno"},
        {"the whole history removed",
         [](const History &h, const QString &) {
             ASSERT_TRUE(QDir(h.directory()).removeRecursively());
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Folders f;
        History h(f.program(), f.roster());
        h.record(stepOf(f.roster(), QStringLiteral("uno")));
        h.record(stepOf(f.roster(), QStringLiteral("due")));
        History::settlePending();
        ASSERT_NO_FATAL_FAILURE(c.meanwhile(h, f.roster()));
        h.record(stepOf(f.roster(), QStringLiteral("nuovo")));

        const std::vector<HistoryEntry> list = History(f.program(), f.roster()).entries();
        ASSERT_FALSE(list.empty());
        const HistoryEntry &added = list.back();
        EXPECT_EQ(labels(list),
                  (QLatin1String(c.before) + QStringLiteral(" nuovo")).trimmed().toStdString());
        if (list.size() == 1) {
            EXPECT_EQ(added.number, 1);
            EXPECT_EQ(added.info.previousNumber, 0u);
            continue;
        }
        const HistoryEntry &before = list[list.size() - 2];
        EXPECT_EQ(added.number, before.number + 1);
        EXPECT_EQ(added.info.previousNumber, static_cast<std::uint32_t>(before.number));
        EXPECT_EQ(added.info.previousMark, before.mark);
        EXPECT_TRUE(h.orderFault(added).isEmpty()) << h.orderFault(added).toStdString();
    }
}

#ifdef Q_OS_UNIX
// Every name the history writes, as a link to a file outside it: nothing is written
// there, nothing made there, and the history goes on with files of its own.
TEST(History, ANameThatIsALinkIsReplacedNeverWrittenThrough)
{
    struct Case
    {
        const char *what;
        const char *name; // in the folder's history, after two steps
        bool hardLink;    // else a symbolic link
        std::function<void(History &)> act;
        const char *last; // the last done step's label after it
    };
    const auto recordOne = [](History &h) {
        h.record(stepOf(QFileInfo(h.folder()).filePath(), QStringLiteral("tre")));
    };
    const auto undo = [](History &h) { h.markUndone(*h.lastDone()); };
    const Case cases[] = {
        {"the next step's name", "00000003.qstep", false, recordOne, "tre"},
        {"the next step's file while it is written", "00000003.qstep.parziale", false, recordOne,
         "tre"},
        {"the same as a hard link", "00000003.qstep.parziale", true, recordOne, "tre"},
        // Made by the save before, and replaced meanwhile.
        {"the file made ahead for the next step", "00000003.qstep.pronto", false, recordOne, "tre"},
        {"the same as a hard link", "00000003.qstep.pronto", true, recordOne, "tre"},
        {"the name of a step once undone", "00000002.qredo", false, undo, "uno"},
        {"the name a damaged step is set aside as", "00000001.qstep.scartato", false,
         [](History &h) { h.setAside(h.entries().front(), QStringLiteral("è di prova")); }, "due"},
    };
    for (const Case &c : cases) {
        for (const bool dangling : {false, true}) {
            if (dangling && c.hardLink)
                continue;
            SCOPED_TRACE(std::string(c.what) + (dangling ? ", dangling" : ""));
            Folders f;
            TempDir outside;
            const QByteArray canary("non toccare", 11);
            outside.write(QStringLiteral("canarino"), canary);
            const QString target = outside.file(QStringLiteral("canarino"));
            const QString missing = outside.file(QStringLiteral("mancante"));
            History h(f.program(), f.roster());
            h.record(stepOf(f.roster(), QStringLiteral("uno")));
            h.record(stepOf(f.roster(), QStringLiteral("due")));
            History::settlePending();
            const QString name = QDir(h.directory()).filePath(QLatin1String(c.name));
            QFile::remove(name); // the file made ahead, if it is that one
            if (c.hardLink)
                ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                                 QFile::encodeName(name).constData()),
                          0);
            else
                ASSERT_TRUE(QFile::link(dangling ? missing : target, name));

            c.act(h);
            EXPECT_EQ(TempDir::readFile(target), canary);
            EXPECT_FALSE(QFileInfo::exists(missing));
            EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files),
                      QStringList{QStringLiteral("canarino")});
            // The history goes on with files of its own, whatever stood at their names.
            EXPECT_EQ(h.lastDone()->info.label, QLatin1String(c.last));
        }
    }
}

TEST(History, AStepFileThatIsALinkIsSetAsideUnreadAndAFolderThatIsALinkIsNotUsed)
{
    Folders f;
    TempDir outside;
    History h(f.program(), f.roster());
    h.record(stepOf(f.roster(), QStringLiteral("uno")));
    // A step of this folder, but kept elsewhere and reached through a link.
    const QString elsewhere = outside.file(QStringLiteral("passo"));
    ASSERT_TRUE(QFile::copy(h.lastDone()->filePath, elsewhere));
    const QString linked = QDir(h.directory()).filePath(QStringLiteral("00000002.qstep"));
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    EXPECT_EQ(labels(h.entries()), "uno");
    ASSERT_EQ(h.takeNotices().size(), 1);
    EXPECT_TRUE(QFileInfo(linked + QStringLiteral(".scartato")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere));

    // The whole folder of the history as a link to another folder.
    const QString other = outside.file(QStringLiteral("cronologia"));
    ASSERT_TRUE(QDir().mkpath(other));
    History second(f.program(), f.other());
    ASSERT_TRUE(QDir().mkpath(History::rootFor(f.program())));
    ASSERT_TRUE(QFile::link(other, second.directory()));
    EXPECT_THROW(second.record(stepOf(f.other(), QStringLiteral("fuori"))), HistoryError);
    EXPECT_TRUE(second.entries().empty());
    EXPECT_TRUE(QDir(other).isEmpty());
}
#endif

TEST(FolderKey, OneReadableSafeNamePerFolder)
{
    TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("a/Lega 2026: è")));
    QDir().mkpath(dir.file(QStringLiteral("b/Lega 2026: è")));
    const QString a = folderKey(dir.file(QStringLiteral("a/Lega 2026: è")));
    EXPECT_TRUE(a.startsWith(QStringLiteral("Lega_2026___-"))) << a.toStdString();
    EXPECT_NE(a, folderKey(dir.file(QStringLiteral("b/Lega 2026: è"))));
    EXPECT_EQ(a, folderKey(dir.file(QStringLiteral("a/../a/Lega 2026: è/"))));
}

} // namespace
