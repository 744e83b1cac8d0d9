#pragma once

// For the tests that kill a child process in the middle of a commit: the large table
// it writes, the values found in it afterwards, the moments of the kills, and the check
// of what a kill left.

#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/rosterdb/table/Journal.h"
#include "core/rosterdb/table/TableLock.h"

#include "TempDir.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace killtest {

// Large enough that a commit takes several writes of 64 KiB.
constexpr int kRows = 20000;

// ID, PTS (1 everywhere) and NAME, kRows records.
inline void createTable(const QString &file)
{
    std::vector<std::vector<DbValue>> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(
            {DbValue::number(r), DbValue::number(1), DbValue::text(QStringLiteral("giocatore"))});
    createDbfTable(file, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("ID"), 'I'},
                    {QStringLiteral("PTS"), 'N', 5},
                    {QStringLiteral("NAME"), 'C', 10}},
                   rows);
}

// The distinct PTS values of the table, read through the engine (which rolls back
// a journal first).
inline std::set<double> ptsValues(const QString &file)
{
    const auto t = DbfTable::open(file);
    std::set<double> values;
    for (std::int64_t r = 0; r < t->recordCount(); ++r)
        values.insert(t->value(r, 1).toNumber());
    return values;
}

// Same, on the raw file as the kill left it: more than one value means torn.
inline std::set<QByteArray> rawPts(const QString &file)
{
    const QByteArray b = TempDir::readFile(file);
    const int header = dbf::readU16(b.constData() + dbf::kHeaderLengthOffset);
    const int length = dbf::readU16(b.constData() + dbf::kRecordLengthOffset);
    std::set<QByteArray> values;
    for (int r = 0; r < kRows; ++r)
        values.insert(b.mid(header + r * length + 5, 5));
    return values;
}

// Whether the table's lock file holds a journal that an open would settle.
inline bool journalPending(const QString &file)
{
    const QByteArray lockFile = TempDir::readFile(TableLock::pathFor(file));
    return journal::holdsJournal(lockFile.constData(), static_cast<std::size_t>(lockFile.size()));
}

// Starts the child and waits for its "writing": the journal is durable and the
// commit's writes begin. Call through ASSERT_NO_FATAL_FAILURE.
inline void startWriting(QProcess &child, const QString &program, const QStringList &args)
{
    child.start(program, args);
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForReadyRead(30000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("writing"));
}

// With the children's 150 ms between seven writes, most kills land between them and
// some after the last. The first two rounds aim between the writes, so that a torn
// write is always among the cases; the others are drawn from `random`.
inline unsigned long killDelay(int round, std::mt19937 &random)
{
    return round < 2 ? 225ul + 300ul * static_cast<unsigned long>(round)
                     : std::uniform_int_distribution<unsigned long>(0, 1500)(random);
}

inline void killAfter(QProcess &child, unsigned long delayMs)
{
    QThread::msleep(delayMs);
    child.kill();
    child.waitForFinished(10000);
}

// What a round's kill left: the raw file may be torn (counted in `torn`), but once an
// open settled it no journal is left and every record holds one PTS value, `before` or
// `after`, which goes into `found`. Call through ASSERT_NO_FATAL_FAILURE.
inline void checkKilledRound(const QString &file, int round, double before, double after, int &torn,
                             double &found)
{
    if (rawPts(file).size() > 1)
        ++torn;
    const std::set<double> values = ptsValues(file);
    EXPECT_FALSE(QFile::exists(journal::pathFor(file))) << "round " << round;
    EXPECT_FALSE(journalPending(file)) << "round " << round;
    ASSERT_EQ(values.size(), 1u) << "round " << round << ": a mix of old and new values";
    found = *values.begin();
    ASSERT_TRUE(found == before || found == after) << "round " << round << ": " << found;
}

} // namespace killtest
