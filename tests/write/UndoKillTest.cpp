#include "history/History.h"
#include "rosterdb/DbfTable.h"
#include "rosterdb/DbfWriter.h"
#include "rosterdb/Journal.h"
#include "write/RosterWrite.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <set>

// An undo killed at any moment leaves the table as before the undo or after it, and
// the history finds its way from either.

namespace {

constexpr int kRows = 20000;

std::set<double> ptsValues(const QString &file)
{
    const auto t = DbfTable::open(file);
    std::set<double> values;
    for (std::int64_t r = 0; r < t->recordCount(); ++r)
        values.insert(t->value(r, 1).toNumber());
    return values;
}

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

TEST(UndoKill, AKilledUndoLeavesTheTableBeforeOrAfterIt)
{
    TempDir dir;
    const QString folder = dir.file(QStringLiteral("lega"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("grande.dbf"));
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(
            {DbValue::number(r), DbValue::number(1), DbValue::text(QStringLiteral("giocatore"))});
    createDbfTable(file, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("ID"), 'I'},
                    {QStringLiteral("PTS"), 'N', 5},
                    {QStringLiteral("NAME"), 'C', 10}},
                   rows);
    const WriteRequest where(dir.path(), WriteDsn::Current, folder, {});
    ASSERT_TRUE(writeToRoster({dir.path(),
                               WriteDsn::Current,
                               folder,
                               {QStringLiteral("UPDATE grande SET PTS = 2")},
                               QStringLiteral("tutti")})
                    .ok());
    const QByteArray written = TempDir::readFile(file);

    std::mt19937 random(20261223);
    int torn = 0;
    for (int round = 0; round < 8; ++round) {
        QProcess child;
        child.start(QStringLiteral(QUADRIVIO_UNDO_KILL_CHILD),
                    {dir.path(), folder, QStringLiteral("150000")});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("writing"));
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
        ASSERT_TRUE(*after.begin() == 1 || *after.begin() == 2) << *after.begin();
        if (*after.begin() == 2) {
            // Killed before the commit: the step is still there to undo.
            EXPECT_TRUE(History(dir.path(), folder).lastDone()) << "round " << round;
            continue;
        }
        // Killed after the commit, perhaps before the history noted it: the next undo
        // only settles the history, and the redo writes the step again.
        if (History(dir.path(), folder).lastDone()) {
            ASSERT_TRUE(moveInHistory(where, HistoryMove::Undo).ok());
        }
        const WriteResult redone = moveInHistory(where, HistoryMove::Redo);
        ASSERT_TRUE(redone.ok()) << redone.error.toStdString();
        EXPECT_EQ(TempDir::readFile(file), written) << "round " << round;
    }
    EXPECT_GT(torn, 0) << "no kill landed in the middle of a write";

    // Left alone, the child finishes.
    QProcess child;
    child.start(QStringLiteral(QUADRIVIO_UNDO_KILL_CHILD),
                {dir.path(), folder, QStringLiteral("0")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(ptsValues(file), std::set<double>{1});
    EXPECT_TRUE(History(dir.path(), folder).nextUndone());
}

} // namespace
