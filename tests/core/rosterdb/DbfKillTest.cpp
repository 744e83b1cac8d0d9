#include "KillTest.h"
#include "TempDir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <random>
#include <set>

// A commit killed at any moment leaves the table entirely old or entirely new once
// it is opened again, and a second program reading the table meanwhile never sees
// it otherwise.

namespace {

using namespace killtest;

TEST(DbfKill, KilledCommitIsAllOrNothing)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("grande.dbf"));
    createTable(file);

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
        ASSERT_NO_FATAL_FAILURE(
            startWriting(child, QStringLiteral(QUADRIVIO_KILL_CHILD),
                         {file, QString::number(next), QStringLiteral("150000")}));
        killAfter(child, killDelay(round, random));
        double found = 0;
        ASSERT_NO_FATAL_FAILURE(checkKilledRound(file, round, current, next, torn, found));
        current = found;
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

// Killed once the table is durable and before its journal is marked done, the commit
// went through: the journal found at the next open is of a finished commit, which
// stays.
TEST(DbfKill, ACommitKilledOnceDurableIsKept)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("grande.dbf"));
    createTable(file);
    QProcess child;
    child.start(QStringLiteral(QUADRIVIO_KILL_CHILD),
                {file, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("60000000")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray said;
    while (!said.contains("durable\n") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("durable\n")) << child.readAllStandardError().toStdString();
    killAfter(child, 0);

    EXPECT_EQ(rawPts(file), std::set<QByteArray>{"    5"});
    EXPECT_TRUE(journalPending(file)) << "the journal was not marked done";
    EXPECT_EQ(ptsValues(file), std::set<double>{5});
    EXPECT_FALSE(journalPending(file));
    EXPECT_EQ(rawPts(file), std::set<QByteArray>{"    5"});
}

} // namespace
