#include "core/write/History.h"
#include "core/write/RosterWrite.h"

#include "KillTest.h"
#include "TempDir.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <random>
#include <set>

// An undo killed at any moment leaves the table as before the undo or after it, and
// the history finds its way from either.

namespace {

using namespace killtest;

TEST(UndoKill, AKilledUndoLeavesTheTableBeforeOrAfterIt)
{
    TempDir dir;
    const QString folder = dir.file(QStringLiteral("lega"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("grande.dbf"));
    createTable(file);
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
        ASSERT_NO_FATAL_FAILURE(startWriting(child, QStringLiteral(QUADRIVIO_UNDO_KILL_CHILD),
                                             {dir.path(), folder, QStringLiteral("150000")}));
        killAfter(child, killDelay(round, random));
        double found = 0;
        ASSERT_NO_FATAL_FAILURE(checkKilledRound(file, round, 2, 1, torn, found));
        if (found == 2) {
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
