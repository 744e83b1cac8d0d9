#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/rosterdb/table/Journal.h"

#include "ErrorOf.h"
#include "KillTest.h"
#include "ProcessControl.h"
#include "TempDir.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

// Programs sharing one table through its lock: what each reports is what the table
// holds afterwards, and a reader never undoes nor sees half of another's commit.

namespace {

constexpr int kPlayers = 2001;

QString makePlayers(const TempDir &dir)
{
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < kPlayers; ++r)
        rows.push_back({DbValue::number(r), DbValue::number(0), DbValue::number(0),
                        DbValue::number(0), DbValue::text(QStringLiteral("giocatore"))});
    const QString file = dir.file(QStringLiteral("players.dbf"));
    createDbfTable(file, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("PLAYERID"), 'I'},
                    {QStringLiteral("SPEED"), 'N', 4},
                    {QStringLiteral("QUICK"), 'N', 4},
                    {QStringLiteral("SHOT"), 'N', 4},
                    {QStringLiteral("NAME"), 'C', 12}},
                   rows);
    return file;
}

// The values of a column over every record.
std::set<double> columnValues(const DbfTable &table, int column)
{
    std::set<double> values;
    for (std::int64_t r = 0; r < table.recordCount(); ++r)
        values.insert(table.value(r, column).toNumber());
    return values;
}

TEST(DbfConcurrency, ShellsWritingAtOnceLoseNothingAndTearNothing)
{
    TempDir dir;
    const QString file = makePlayers(dir);
    constexpr int kRounds = 20;
    // Two writers on columns of their own, two on the same one.
    const std::array<QString, 4> columns = {QStringLiteral("SPEED"), QStringLiteral("QUICK"),
                                            QStringLiteral("SHOT"), QStringLiteral("SHOT")};
    std::array<std::unique_ptr<QProcess>, 4> writers;
    for (std::size_t w = 0; w < writers.size(); ++w) {
        QStringList args = {dir.path()};
        for (int round = 0; round < kRounds; ++round)
            args << QStringLiteral("UPDATE players SET %1 = %1 + 1").arg(columns[w]);
        writers[w] = std::make_unique<QProcess>();
        writers[w]->start(QStringLiteral(QUADRIVIO_DB_EXE), args);
    }
    std::array<int, 4> reported{};
    for (std::size_t w = 0; w < writers.size(); ++w) {
        ASSERT_TRUE(writers[w]->waitForFinished(120000));
        const QByteArray out = writers[w]->readAllStandardOutput();
        const QString err = QString::fromUtf8(writers[w]->readAllStandardError());
        for (const QByteArray &line : out.split('\n')) {
            if (line.isEmpty())
                continue;
            EXPECT_EQ(line, QByteArray::number(kPlayers)) << "writer " << w;
            ++reported[w];
        }
        // A refusal stops the shell: then only the lock may have refused it.
        if (reported[w] < kRounds)
            EXPECT_TRUE(err.contains(QStringLiteral("è in uso da un altro programma")))
                << err.toStdString();
        else
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }

    const auto table = DbfTable::open(file);
    EXPECT_EQ(columnValues(*table, 1), std::set<double>{double(reported[0])});
    EXPECT_EQ(columnValues(*table, 2), std::set<double>{double(reported[1])});
    EXPECT_EQ(columnValues(*table, 3), std::set<double>{double(reported[2] + reported[3])});
    EXPECT_GT(reported[2] + reported[3], kRounds) << "both writers of SHOT got their turns";
    EXPECT_FALSE(QFile::exists(journal::pathFor(file)));
    EXPECT_FALSE(killtest::journalPending(file));
}

// The raw PTS bytes of every record: more than one value means a commit is half done.
std::set<QByteArray> rawColumn(const QString &file, int offset, int length)
{
    const QByteArray b = TempDir::readFile(file);
    const int header = static_cast<unsigned char>(b[8]) | (static_cast<unsigned char>(b[9]) << 8);
    const int record = static_cast<unsigned char>(b[10]) | (static_cast<unsigned char>(b[11]) << 8);
    std::set<QByteArray> values;
    for (int at = header; at + record <= b.size(); at += record)
        values.insert(b.mid(at + offset, length));
    return values;
}

TEST(DbfConcurrency, AReaderDuringACommitWaitsAndNeverRollsItBack)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("grande.dbf"));
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < 20000; ++r)
        rows.push_back(
            {DbValue::number(r), DbValue::number(1), DbValue::text(QStringLiteral("g"))});
    createDbfTable(file, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("ID"), 'I'},
                    {QStringLiteral("PTS"), 'N', 5},
                    {QStringLiteral("NAME"), 'C', 10}},
                   rows);

    // Seven writes of 64 KiB, 300 ms apart; stopped once the first is in the file.
    QProcess writer;
    ASSERT_NO_FATAL_FAILURE(
        killtest::startWriting(writer, QStringLiteral(QUADRIVIO_KILL_CHILD),
                               {file, QStringLiteral("2"), QStringLiteral("300000")}));
    for (int wait = 0; wait < 250 && rawColumn(file, 5, 5).size() < 2; ++wait)
        QThread::msleep(20);
    if (!processcontrol::pause(writer)) {
        writer.kill();
        writer.waitForFinished(10000);
        GTEST_SKIP() << "this system cannot pause a process";
    }
    // A writer that already ended (a zombie takes the stop as well) leaves its journal
    // to any reader: say why instead of blaming the reader.
    ASSERT_FALSE(writer.waitForFinished(0)) << "the writer ended before it was stopped: "
                                            << writer.readAllStandardError().toStdString();
    const QByteArray midCommit = TempDir::readFile(file);
    EXPECT_EQ(rawColumn(file, 5, 5).size(), 2u) << "the writer is stopped in the middle";
    ASSERT_TRUE(killtest::journalPending(file));
    const QByteArray liveJournal = TempDir::readFile(TableLock::pathFor(file));

    const QString e = errorOf([&] { DbfTable::open(file, 300); });
    EXPECT_EQ(e, QStringLiteral("La tabella grande.dbf è in uso da un altro programma: riprovare"));
    EXPECT_EQ(TempDir::readFile(file), midCommit) << "the reader wrote nothing";
    EXPECT_EQ(TempDir::readFile(TableLock::pathFor(file)), liveJournal)
        << "the live journal is untouched";

    ASSERT_TRUE(processcontrol::resume(writer));
    ASSERT_TRUE(writer.waitForFinished(60000));
    EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    const auto table = DbfTable::open(file);
    EXPECT_EQ(columnValues(*table, 1), std::set<double>{2});
    EXPECT_FALSE(QFile::exists(journal::pathFor(file)));
    EXPECT_FALSE(killtest::journalPending(file));
}

} // namespace
