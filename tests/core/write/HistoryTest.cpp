#include "core/write/History.h"
#include "core/write/FolderKey.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

// The store of the steps: its file format, its order, its limits.

namespace {

Step stepOf(const QString &folder, const QString &label, int rangeBytes = 16)
{
    Step s;
    s.info.folder = folderIdentity(folder);
    s.info.label = label;
    s.info.time = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    s.info.rowsChanged = 3;
    s.info.tables = {QStringLiteral("players.dbf")};
    s.tables.push_back({QStringLiteral("players.dbf"),
                        4096,
                        0xABCDu,
                        {{1, QByteArray("\x7a\x01\x02", 3), QByteArray("\x7e\x0c\x17", 3)},
                         {600, QByteArray(rangeBytes, 'a'), QByteArray(rangeBytes, 'b')}}});
    return s;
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
    const Step s = stepOf(QStringLiteral("/tmp/lega"), QString::fromUtf8("Salva P1: Rossi Mario"));
    const QByteArray bytes = stepfile::serialize(s);
    const std::optional<Step> back = stepfile::parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->info.label, s.info.label);
    EXPECT_EQ(back->info.time, s.info.time);
    EXPECT_EQ(back->info.rowsChanged, 3);
    ASSERT_EQ(back->tables.size(), 1u);
    EXPECT_EQ(back->tables[0].layout, 0xABCDu);
    EXPECT_EQ(back->tables[0].tableSize, 4096);
    ASSERT_EQ(back->tables[0].changes.size(), 2u);
    EXPECT_EQ(back->tables[0].changes[1].offset, 600);
    EXPECT_EQ(back->tables[0].changes[0].written, QByteArray("\x7e\x0c\x17", 3));

    const QByteArray start = bytes.left(stepfile::headerBytes(bytes.left(stepfile::kFixedSize)));
    EXPECT_LT(start.size(), bytes.size());
    ASSERT_TRUE(stepfile::parseInfo(start));
    EXPECT_EQ(stepfile::parseInfo(start)->folder, s.info.folder);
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
    const Damage cases[] = {
        {"empty", QByteArray()},
        {"magic", flipped(0)},
        {"version", flipped(8)},
        {"header", flipped(20)},
        {"range bytes", flipped(good.size() - 8)},
        {"checksum", flipped(good.size() - 1)},
        {"cut short", good.left(good.size() - 5)},
        {"longer", good + QByteArray(4, '\0')},
    };
    for (const Damage &d : cases)
        EXPECT_FALSE(stepfile::parse(d.bytes)) << d.what;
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

    EXPECT_EQ(labels(h.entries()), "buono");
    const QStringList notices = h.takeNotices();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("appartiene alla cartella")));
    EXPECT_TRUE(notices[1].contains(QStringLiteral("danneggiato")));
    EXPECT_TRUE(QFile::exists(copied + QStringLiteral(".scartato")));
    EXPECT_TRUE(h.takeNotices().isEmpty());
    EXPECT_EQ(labels(h.entries()), "buono"); // set aside once
    EXPECT_TRUE(h.takeNotices().isEmpty());
}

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
