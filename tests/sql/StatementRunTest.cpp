#include "sql/StatementRun.h"
#include "rosterdb/DbfWriter.h"
#include "rosterdb/DsnFile.h"
#include "rosterdb/RosterDb.h"
#include "sql/TeamUpdate.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Three players in a table as narrow as the game's: TEAM has two digits.
class Roster
{
public:
    Roster()
    {
        std::vector<std::vector<DbValue>> rows;
        for (int id : {1, 2, 3})
            rows.push_back({DbValue::number(id), DbValue::number(5), DbValue::number(10 + id),
                            DbValue::number(1)});
        createDbfTable(dir.file(QStringLiteral("players.dbf")), DbfFlavour::VisualFoxPro,
                       {{QStringLiteral("PLAYERID"), 'N', 5, 0, false},
                        {QStringLiteral("ROSTERPOS"), 'N', 2, 0, false},
                        {QStringLiteral("TEAM"), 'N', 2, 0, false},
                        {QStringLiteral("ISPLAYABLE"), 'N', 1, 0, false}},
                       rows);
        CreaDSNsuFile(dsnFilePath(dir.path(), DsnCurrent), dir.path());
    }

    QString connection() const { return dsnConnectionString(dir.path(), DsnCurrent); }

    std::vector<double> teams() const
    {
        RosterDb db;
        db.open(connection());
        RowSet rows = db.select(QStringLiteral("SELECT * FROM players"));
        std::vector<double> values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values.push_back(rows.field(u"TEAM").toNumber());
        return values;
    }

    TempDir dir;
};

QString team(int id, int team)
{
    return teamUpdateStatement(3, team, 1, QString::number(id));
}

TEST(RunStatements, ExecutesEveryStatementAndKeepsThem)
{
    Roster roster;
    const StatementRun run =
        runStatements(roster.connection(), {team(1, 20), team(3, 40), team(9, 50)});
    EXPECT_TRUE(run.ok());
    EXPECT_EQ(run.executed, 3);
    EXPECT_EQ(run.total, 3);
    // An id that is in no row changes nothing and is no failure.
    EXPECT_EQ(roster.teams(), (std::vector<double>{20, 12, 40}));
}

TEST(RunStatements, StopsAtTheFirstRefusedStatementKeepingTheOnesBefore)
{
    Roster roster;
    const StatementRun run =
        runStatements(roster.connection(), {team(1, 20), team(2, 123), team(3, 40)});
    EXPECT_EQ(run.stage, StatementRun::Statement);
    EXPECT_EQ(run.executed, 1);
    EXPECT_FALSE(run.error.isEmpty());
    EXPECT_EQ(roster.teams(), (std::vector<double>{20, 12, 13}));
    EXPECT_EQ(statementRunFailure(run),
              run.error + QStringLiteral("\n\nComandi scritti prima dell'errore: 1 su 3; "
                                         "i successivi non sono stati eseguiti."));
}

TEST(RunStatements, AConnectionThatCannotOpenWritesNothing)
{
    Roster roster;
    const QString missing =
        dsnConnectionString(roster.dir.file(QStringLiteral("altrove")), DsnCurrent);
    const StatementRun run = runStatements(missing, {team(1, 20)});
    EXPECT_EQ(run.stage, StatementRun::Open);
    EXPECT_EQ(run.executed, 0);
    EXPECT_EQ(roster.teams(), (std::vector<double>{11, 12, 13}));
    EXPECT_TRUE(
        statementRunFailure(run).endsWith(QString::fromUtf8("Il roster non è stato modificato.")));
}

TEST(RunStatements, AMissingTableFailsTheFirstStatement)
{
    Roster roster;
    QFile::remove(roster.dir.file(QStringLiteral("players.dbf")));
    const StatementRun run = runStatements(roster.connection(), {team(1, 20), team(2, 30)});
    EXPECT_EQ(run.stage, StatementRun::Statement);
    EXPECT_EQ(run.executed, 0);
    EXPECT_TRUE(statementRunFailure(run).contains(QStringLiteral(": 0 su 2;")));
}

TEST(RunStatements, NoStatementsIsNoFailure)
{
    Roster roster;
    const StatementRun run = runStatements(roster.connection(), {});
    EXPECT_TRUE(run.ok());
    EXPECT_TRUE(statementRunFailure(run).isEmpty());
}

} // namespace
