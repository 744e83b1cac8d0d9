#include "rosterdb/DbfTable.h"
#include "rosterdb/DbfWriter.h"
#include "rosterdb/Journal.h"

#include "TempDir.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <set>

// A commit killed at any moment leaves the table entirely old or entirely new once
// it is opened again, and a second program reading the table meanwhile never sees
// it otherwise.

namespace {

constexpr int kRows = 20000;

// The distinct PTS values of the table, read through the engine (which rolls back
// a journal first).
std::set<double> ptsValues(const QString &file)
{
    const auto t = DbfTable::open(file);
    std::set<double> values;
    for (std::int64_t r = 0; r < t->recordCount(); ++r)
        values.insert(t->value(r, 1).toNumber());
    return values;
}

// Same, on the raw file as the kill left it: more than one value means torn.
std::set<QByteArray> rawPts(const QString &file)
{
    const QByteArray b = TempDir::readFile(file);
    const int header = static_cast<unsigned char>(b[8]) | (static_cast<unsigned char>(b[9]) << 8);
    const int length = static_cast<unsigned char>(b[10]) | (static_cast<unsigned char>(b[11]) << 8);
    std::set<QByteArray> values;
    for (int r = 0; r < kRows; ++r)
        values.insert(b.mid(header + r * length + 5, 5));
    return values;
}

TEST(DbfKill, KilledCommitIsAllOrNothing)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("grande.dbf"));
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(
            {DbValue::number(r), DbValue::number(1), DbValue::text(QStringLiteral("giocatore"))});
    createDbfTable(file, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("ID"), 'I'},
                    {QStringLiteral("PTS"), 'N', 5},
                    {QStringLiteral("NAME"), 'C', 10}},
                   rows);

    // From the third round on, another program reads the table in a loop; the first
    // two aim between the writes, and the raw check after them must see the torn
    // table before any reader rolls it back.
    QProcess reader;
    std::mt19937 random(20240314);
    double current = 1;
    int torn = 0;
    for (int round = 0; round < 8; ++round) {
        if (round == 2) {
            reader.start(QStringLiteral(QUADRIVIO_READ_CHILD),
                         {file, QStringLiteral("PTS"), QStringLiteral("200")});
            ASSERT_TRUE(reader.waitForStarted(10000));
        }
        const double next = current + 1;
        QProcess child;
        child.start(QStringLiteral(QUADRIVIO_KILL_CHILD),
                    {file, QString::number(next), QStringLiteral("150000")});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("writing"));
        // Seven writes of 64 KiB, 150 ms apart: most kills land between them, some
        // after the last. The first two rounds aim between the writes, so that a
        // torn write is always among the cases.
        const unsigned long delay =
            round < 2 ? 225ul + 300ul * static_cast<unsigned long>(round)
                      : std::uniform_int_distribution<unsigned long>(0, 1500)(random);
        QThread::msleep(delay);
        child.kill();
        child.waitForFinished(10000);

        if (rawPts(file).size() > 1)
            ++torn;
        const std::set<double> after = ptsValues(file);
        EXPECT_FALSE(QFile::exists(journal::pathFor(file))) << "round " << round;
        ASSERT_EQ(after.size(), 1u) << "round " << round << ": a mix of old and new values";
        EXPECT_TRUE(*after.begin() == current || *after.begin() == next) << *after.begin();
        current = *after.begin();
    }
    EXPECT_GT(torn, 0) << "no kill landed in the middle of a write";

    // Left alone, the child finishes.
    QProcess child;
    child.start(QStringLiteral(QUADRIVIO_KILL_CHILD),
                {file, QStringLiteral("99"), QStringLiteral("0")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(ptsValues(file), std::set<double>{99});

    reader.kill();
    reader.waitForFinished(10000);
    const QList<QByteArray> reads = reader.readAllStandardOutput().split('\n');
    EXPECT_TRUE(reads.contains("same")) << "the reader never read the table";
    for (const QByteArray &read : reads)
        EXPECT_TRUE(read.isEmpty() || read == "same" || read == "busy") << read.toStdString();
}

} // namespace
