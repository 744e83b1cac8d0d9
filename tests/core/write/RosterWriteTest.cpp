#include "core/write/RosterWrite.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/statements/TeamUpdate.h"
#include "core/write/RosterBackup.h"

#include "TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Three players in a table as narrow as the game's: TEAM has two digits. The roster
// lives in "roster" of a program folder, whose DSN file names another folder until a
// write rewrites it.
class Roster
{
public:
    Roster()
    {
        QDir().mkpath(folder());
        std::vector<std::vector<DbValue>> rows;
        for (int id : {1, 2, 3})
            rows.push_back({DbValue::number(id), DbValue::number(5), DbValue::number(10 + id),
                            DbValue::number(1)});
        createDbfTable(players(), DbfFlavour::VisualFoxPro,
                       {{QStringLiteral("PLAYERID"), 'N', 5, 0, false},
                        {QStringLiteral("ROSTERPOS"), 'N', 2, 0, false},
                        {QStringLiteral("TEAM"), 'N', 2, 0, false},
                        {QStringLiteral("ISPLAYABLE"), 'N', 1, 0, false}},
                       rows);
        CreaDSNsuFile(dsn(), dir.file(QStringLiteral("altrove")));
    }

    QString folder() const { return dir.file(QStringLiteral("roster")); }
    QString players() const { return dir.file(QStringLiteral("roster/players.dbf")); }
    QString dsn(const char *name = DsnCurrent) const { return dsnFilePath(dir.path(), name); }

    WriteRequest request(std::vector<QString> statements) const
    {
        return {dir.path(), WriteDsn::Current, folder(), std::move(statements)};
    }

    // A request that requires players.dbf to be still `loaded`.
    WriteRequest checkedRequest(std::vector<QString> statements, const TableIdentity &loaded) const
    {
        WriteRequest r = request(std::move(statements));
        r.expected = ExpectedTable{QStringLiteral("players"), loaded};
        return r;
    }

    // players.dbf as a window's load reads it.
    TableIdentity read() const
    {
        RosterDb db;
        db.openFolder(folder());
        RowSet rows = db.select(QStringLiteral("SELECT * FROM players"));
        const TableIdentity identity = rows.tableIdentity();
        EXPECT_TRUE(identity.isValid());
        return identity;
    }

    std::vector<double> teams() const
    {
        RosterDb db;
        db.openFolder(folder());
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

TEST(WriteToRoster, ExecutesEveryStatementThroughTheDsnOfTheLoadedFolder)
{
    Roster roster;
    const WriteResult result =
        writeToRoster(roster.request({team(1, 20), team(3, 40), team(9, 50)}));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.executed, 3);
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(result.total, 3);
    // An id that is in no row changes nothing and is no failure.
    EXPECT_EQ(result.rowsChanged, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(roster.teams(), (std::vector<double>{20, 12, 40}));
    EXPECT_EQ(QDir::cleanPath(readDsnSourceDb(roster.dsn())), QDir::cleanPath(roster.folder()));
    EXPECT_TRUE(writeFailureMessage(result).isEmpty());
}

TEST(WriteToRoster, ThePlaybookWriteGoesThroughItsOwnDsnFile)
{
    Roster roster;
    WriteRequest request = roster.request({team(2, 30)});
    request.dsn = WriteDsn::OffPlaybook;
    EXPECT_TRUE(writeToRoster(request).ok());
    EXPECT_EQ(QDir::cleanPath(readDsnSourceDb(roster.dsn(DsnOffPlaybook))),
              QDir::cleanPath(roster.folder()));
    // The roster's DSN file is not touched.
    EXPECT_EQ(readDsnSourceDb(roster.dsn()), roster.dir.file(QStringLiteral("altrove")));
    EXPECT_EQ(roster.teams(), (std::vector<double>{11, 30, 13}));
}

TEST(WriteToRoster, StopsAtTheFirstRefusedStatementKeepingTheOnesBefore)
{
    Roster roster;
    const WriteResult result =
        writeToRoster(roster.request({team(1, 20), team(2, 123), team(3, 40)}));
    EXPECT_EQ(result.stage, WriteResult::Stage::Statement);
    EXPECT_EQ(result.executed, 1);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.rowsChanged, std::vector<int>{1});
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(roster.teams(), (std::vector<double>{20, 12, 13}));
    EXPECT_EQ(writeFailureMessage(result),
              result.error + QStringLiteral("\n\nComandi scritti prima dell'errore: 1 su 3; "
                                            "i successivi non sono stati eseguiti."));
}

TEST(WriteToRoster, AFolderThatCannotBeOpenedWritesNothing)
{
    Roster roster;
    WriteRequest request = roster.request({team(1, 20)});
    request.folder = roster.dir.file(QStringLiteral("altrove"));
    const WriteResult result = writeToRoster(request);
    EXPECT_EQ(result.stage, WriteResult::Stage::Open);
    EXPECT_EQ(result.executed, 0);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(roster.teams(), (std::vector<double>{11, 12, 13}));
    EXPECT_TRUE(writeFailureMessage(result).endsWith(
        QString::fromUtf8("Il roster non è stato modificato.")));
}

TEST(WriteToRoster, WithoutALoadedRosterNothingIsWrittenNotEvenTheDsn)
{
    Roster roster;
    const QByteArray dsnBefore = TempDir::readFile(roster.dsn());
    WriteRequest request = roster.request({team(1, 20)});
    request.folder.clear();
    const WriteResult result = writeToRoster(request);
    EXPECT_EQ(result.stage, WriteResult::Stage::Open);
    EXPECT_EQ(result.error, QString::fromUtf8("Nessun roster è caricato."));
    EXPECT_EQ(TempDir::readFile(roster.dsn()), dsnBefore);
}

TEST(WriteToRoster, AMissingTableFailsTheFirstStatement)
{
    Roster roster;
    QFile::remove(roster.players());
    const WriteResult result = writeToRoster(roster.request({team(1, 20), team(2, 30)}));
    EXPECT_EQ(result.stage, WriteResult::Stage::Statement);
    EXPECT_EQ(result.executed, 0);
    EXPECT_TRUE(writeFailureMessage(result).contains(QStringLiteral(": 0 su 2;")));
}

TEST(WriteToRoster, AFailedCommitSaysOnceThatNothingWasWritten)
{
    Roster roster;
    // The run's backup is made: the first write of a run to a read-only table is
    // refused before it, and what fails here is the commit.
    backUpOncePerRun(roster.dir.path(), roster.folder());
    const QByteArray before = TempDir::readFile(roster.players());
    QFile::setPermissions(roster.players(), QFile::ReadOwner | QFile::ReadUser);
    const WriteResult result = writeToRoster(roster.request({team(1, 20), team(3, 40)}));
    QFile::setPermissions(roster.players(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(result.stage, WriteResult::Stage::Commit);
    EXPECT_EQ(result.executed, 2);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(TempDir::readFile(roster.players()), before);
    const QString message = writeFailureMessage(result);
    EXPECT_TRUE(message.endsWith(QString::fromUtf8("Il roster non è stato modificato.")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Comandi"))) << message.toStdString();
}

TEST(WriteToRoster, ARefusedStatementAndAFailedCommitWriteNothing)
{
    Roster roster;
    // The run's backup is made: the first write of a run to a read-only table is
    // refused before it, and what fails here is the commit.
    backUpOncePerRun(roster.dir.path(), roster.folder());
    const QByteArray before = TempDir::readFile(roster.players());
    QFile::setPermissions(roster.players(), QFile::ReadOwner | QFile::ReadUser);
    const WriteResult result = writeToRoster(roster.request({team(1, 20), team(2, 123)}));
    QFile::setPermissions(roster.players(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(result.stage, WriteResult::Stage::Statement);
    EXPECT_EQ(result.executed, 1);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(TempDir::readFile(roster.players()), before);
    const QString message = writeFailureMessage(result);
    EXPECT_TRUE(message.endsWith(QString::fromUtf8("Il roster non è stato modificato.")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Comandi scritti"))) << message.toStdString();
}

TEST(WriteToRoster, NoStatementsIsNoFailure)
{
    Roster roster;
    const WriteResult result = writeToRoster(roster.request({}));
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.rowsChanged.empty());
    EXPECT_TRUE(writeFailureMessage(result).isEmpty());
}

const QString ChangedOutside =
    QString::fromUtf8("players.dbf è stato modificato da un altro programma dopo il "
                      "caricamento: ricaricare con Aggiorna Percorsi");

// Changes of players.dbf made by another program after the window read it.
void updateThroughAnotherConnection(const Roster &roster)
{
    RosterDb other;
    other.openFolder(roster.folder());
    other.update(team(3, 77));
    other.close();
}

// A script that rewrites the bytes in place and puts the old time back: only the
// content tells.
void rewriteBytesKeepingSizeAndTime(const Roster &roster)
{
    const QDateTime modified = QFileInfo(roster.players()).lastModified();
    QByteArray bytes = TempDir::readFile(roster.players());
    const qsizetype lastTeamDigit = bytes.lastIndexOf("13") + 1;
    bytes[lastTeamDigit] = '9';
    QFile f(roster.players());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush()); // the time is set after the last write reached the file
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    f.close();
    ASSERT_EQ(QFileInfo(roster.players()).lastModified(), modified);
}

TEST(WriteToRoster, ATableChangedSinceTheReadRefusesTheWholeWrite)
{
    struct Case
    {
        const char *what;
        void (*change)(const Roster &);
        std::vector<double> outsideTeams;
    };
    const Case cases[] = {
        {"another connection's UPDATE", updateThroughAnotherConnection, {11, 12, 77}},
        {"bytes rewritten, same size and time", rewriteBytesKeepingSizeAndTime, {11, 12, 19}},
    };
    for (const Case &c : cases) {
        Roster roster;
        const TableIdentity loaded = roster.read();
        c.change(roster);
        const QByteArray outside = TempDir::readFile(roster.players());
        const WriteResult result =
            writeToRoster(roster.checkedRequest({team(1, 20), team(2, 30)}, loaded));
        EXPECT_EQ(result.stage, WriteResult::Stage::Statement) << c.what;
        EXPECT_EQ(result.error, ChangedOutside) << c.what;
        EXPECT_EQ(result.executed, 0) << c.what;
        EXPECT_EQ(result.written, 0) << c.what;
        EXPECT_TRUE(result.rowsChanged.empty()) << c.what;
        EXPECT_TRUE(writeFailureMessage(result).startsWith(ChangedOutside)) << c.what;
        EXPECT_EQ(TempDir::readFile(roster.players()), outside) << c.what;
        EXPECT_EQ(roster.teams(), c.outsideTeams) << c.what;
        // The lock is given back: the table read again can be written.
        EXPECT_TRUE(writeToRoster(roster.checkedRequest({team(1, 20)}, roster.read())).ok())
            << c.what;
    }
}

TEST(WriteToRoster, AWriteMovesTheTableOnAndARefusedStatementDoesNot)
{
    Roster roster;
    const TableIdentity loaded = roster.read();
    // Refused by the engine: nothing written, so the table is still the one read.
    EXPECT_EQ(writeToRoster(roster.checkedRequest({team(2, 123)}, loaded)).stage,
              WriteResult::Stage::Statement);
    ASSERT_EQ(roster.read(), loaded);
    EXPECT_TRUE(writeToRoster(roster.checkedRequest({team(1, 20), team(2, 30)}, loaded)).ok());
    // After its own write the caller reads the table again (the windows reload);
    // holding on to the old identity would take the write for someone else's.
    EXPECT_EQ(writeToRoster(roster.checkedRequest({team(3, 40)}, loaded)).error, ChangedOutside);
    const TableIdentity reloaded = roster.read();
    EXPECT_TRUE(writeToRoster(roster.checkedRequest({team(3, 40)}, reloaded)).ok());
    EXPECT_TRUE(writeToRoster(roster.checkedRequest({team(1, 21)}, roster.read())).ok());
    EXPECT_EQ(roster.teams(), (std::vector<double>{21, 30, 40}));
}

// The TEAM field of a player's record (row from 0), as raw bytes of the file.
RangeChange teamRange(const Roster &roster, int row, const char *now, const char *then)
{
    const std::shared_ptr<DbfTable> table = DbfTable::open(roster.players());
    const DbfField &team = table->column(table->columnIndex(u"TEAM"));
    return RangeChange{table->recordOffset(row) + team.offset, QByteArray(now), QByteArray(then)};
}

TEST(WriteToRoster, RawRangesGoInAsGivenDatedAndTheirUndoGivesTheBytesBack)
{
    Roster roster;
    QByteArray before = TempDir::readFile(roster.players());
    before.replace(1, 3, QByteArray("\x65\x01\x01")); // last written on 1 January 2001
    roster.dir.write(QStringLiteral("roster/players.dbf"), before);
    WriteRequest request = roster.request({});
    request.label = QStringLiteral("Unisci: altro");
    request.rawWrites = {{QStringLiteral("players"),
                          {teamRange(roster, 0, "11", "21"), teamRange(roster, 2, "13", "3 ")},
                          2}};
    const WriteResult result = writeToRoster(request);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.rowsChanged, std::vector<int>{2});
    EXPECT_EQ(result.writtenTables, QStringList{QStringLiteral("players.dbf")});
    const QByteArray after = TempDir::readFile(roster.players());
    const RangeChange first = teamRange(roster, 0, "21", "21");
    EXPECT_EQ(after.mid(first.offset, 2), QByteArray("21"));
    // "3 " is not how the engine would write 3: the bytes are taken as they are.
    EXPECT_EQ(after.mid(teamRange(roster, 2, "", "").offset, 2), QByteArray("3 "));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(static_cast<int>(after[2]), today.month());
    EXPECT_EQ(static_cast<int>(after[3]), today.day());

    const WriteResult undo = moveInHistory(roster.request({}), HistoryMove::Undo);
    ASSERT_TRUE(undo.ok()) << undo.error.toStdString();
    EXPECT_EQ(undo.label, QStringLiteral("Unisci: altro"));
    EXPECT_EQ(TempDir::readFile(roster.players()), before);
}

TEST(WriteToRoster, ARawRangeThatNoLongerFitsRefusesTheStatementsToo)
{
    Roster roster;
    const QByteArray before = TempDir::readFile(roster.players());
    WriteRequest request = roster.request({team(2, 30)});
    request.rawWrites = {{QStringLiteral("players"), {teamRange(roster, 0, "99", "21")}, 1}};
    const WriteResult result = writeToRoster(request);
    EXPECT_EQ(result.stage, WriteResult::Stage::Refused);
    EXPECT_TRUE(result.error.contains(QStringLiteral("players.dbf"))) << result.error.toStdString();
    EXPECT_EQ(result.written, 0);
    EXPECT_TRUE(writeFailureMessage(result).endsWith(
        QString::fromUtf8("Il roster non è stato modificato.")));
    EXPECT_EQ(TempDir::readFile(roster.players()), before);
    EXPECT_EQ(moveInHistory(roster.request({}), HistoryMove::Undo).stage,
              WriteResult::Stage::Refused); // nothing was recorded
}

TEST(WriteToRoster, AnExpectedTableChangedSinceTheReadRefusesEvenWhenNotWritten)
{
    Roster roster;
    const QString teams = roster.dir.file(QStringLiteral("roster/teams.dbf"));
    createDbfTable(teams, DbfFlavour::VisualFoxPro, {{QStringLiteral("TEAMNUM"), 'N', 2, 0, false}},
                   {{DbValue::number(5)}});
    const TableIdentity teamsRead = DbfTable::open(teams)->identity();
    {
        RosterDb other;
        other.openFolder(roster.folder());
        other.update(QStringLiteral("UPDATE teams SET TEAMNUM = 6"));
    }
    const QByteArray before = TempDir::readFile(roster.players());
    WriteRequest request = roster.request({team(1, 20)});
    request.expectedTables = {{QStringLiteral("players"), roster.read()},
                              {QStringLiteral("teams"), teamsRead}};
    const WriteResult result = writeToRoster(request);
    EXPECT_EQ(result.stage, WriteResult::Stage::Refused);
    EXPECT_TRUE(result.error.startsWith(QString::fromUtf8("teams.dbf è stato modificato")))
        << result.error.toStdString();
    EXPECT_EQ(TempDir::readFile(roster.players()), before);
    // With the table read again, the same write goes through, and the lock of the
    // table it only checked is given back.
    request.expectedTables[1].identity = DbfTable::open(teams)->identity();
    EXPECT_TRUE(writeToRoster(request).ok());
    EXPECT_EQ(roster.teams(), (std::vector<double>{20, 12, 13}));
}

TEST(WrittenFolderNote, NamesTheWrittenFolderOnlyWhenTheBoxShowsAnother)
{
    TempDir dir;
    const QString loaded = dir.file(QStringLiteral("nuovo"));
    QDir().mkpath(loaded);
    EXPECT_TRUE(writtenFolderNote(loaded, loaded).isEmpty());
    EXPECT_TRUE(writtenFolderNote(loaded, loaded + QStringLiteral("/")).isEmpty());
    EXPECT_TRUE(writtenFolderNote(loaded, dir.file(QStringLiteral("x/../nuovo"))).isEmpty());
    const QString note = writtenFolderNote(loaded, dir.file(QStringLiteral("vecchio")));
    EXPECT_TRUE(note.startsWith(QStringLiteral("\n\nCartella scritta: ")));
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(loaded)));
}

} // namespace
