#include "core/readers/RosterLoader.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/statements/BulkUpdate.h"
#include "core/statements/PlaybookUpdate.h"
#include "core/statements/PlayerUpdate.h"
#include "core/statements/RosterImport.h"
#include "core/statements/TeamUpdate.h"
#include "core/write/History.h"
#include "core/write/RosterBackup.h"
#include "core/write/RosterWrite.h"

#include "League.h"
#include "PlaymapFixture.h"
#include "RosterFolder.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

// Every write of the windows becomes a step that goes back and forth byte for byte,
// and nothing is undone that the table no longer holds.

namespace {

FixturePlayer player(int id, int team, int speed)
{
    FixturePlayer p;
    p.playerId = id;
    p.name = QStringLiteral("Cognome%1").arg(id);
    p.fName = QStringLiteral("Nome%1").arg(id);
    p.set = {{QStringLiteral("Team"), DbValue::number(team)},
             {QStringLiteral("RosterPos"), DbValue::number(id % 15)},
             {QStringLiteral("Speed"), DbValue::number(speed)},
             {QStringLiteral("Position"), DbValue::number(id % 5)},
             {QStringLiteral("Position2"), DbValue::number((id + 1) % 5)}};
    return p;
}

FixtureRoster roster(int team, int speed)
{
    FixtureRoster r;
    for (int id = 1; id <= 6; ++id)
        r.players.push_back(player(id, id == 6 ? 50 : team, speed + id));
    r.teams = someTeams();
    return r;
}

// A league whose old roster has other teams and speeds, and the playbooks' table in
// the new roster's folder.
struct Fixture
{
    Fixture()
        : league(roster(0, 40), roster(50, 70))
    {
        writePlaymap(QDir(league.newDir()).filePath(QStringLiteral("playmap.dbf")),
                     playmapLeague(3));
    }

    RosterModel model() const
    {
        return loadRosters({league.newDir(), league.oldDir(), league.dir.path()})->model;
    }
    WriteRequest request(std::vector<QString> statements = {}, QString label = {}) const
    {
        return {league.dir.path(), WriteDsn::Current, league.newDir(), std::move(statements),
                std::move(label)};
    }
    QByteArray bytes(const QString &table) const
    {
        return TempDir::readFile(QDir(league.newDir()).filePath(table));
    }
    WriteResult move(HistoryMove m, int through = 0, int first = 0) const
    {
        return moveInHistory(request(), m, through, first);
    }

    League league;
};

struct WriteCase
{
    const char *name;
    QString label;
    QString table;
    std::function<std::vector<QString>(const RosterModel &)> statements;
};

std::vector<WriteCase> fiveWrites()
{
    return {
        {"SalvaP1", QStringLiteral("Salva P1: Cognome2 Nome2"), QStringLiteral("players.dbf"),
         [](const RosterModel &m) {
             QStringList values;
             for (int i = 0; i < playerUpdateCount(m.NewHasHotspots()); ++i)
                 values << QString::number(i % 90);
             return std::vector<QString>{BuildPlayerUpdate(values, m.NewHasHotspots(), 2)};
         }},
        {"SalvaTeam", QStringLiteral("Salva Team: Valdimare Aironi"), QStringLiteral("players.dbf"),
         [](const RosterModel &) {
             std::vector<QString> s;
             for (int id = 1; id <= 5; ++id)
                 s.push_back(teamRowStatement({QString::number(id),
                                               QStringLiteral("Starting C"),
                                               0,
                                               QStringLiteral("0"),
                                               {}}));
             return s;
         }},
        {"ImportTrade", QStringLiteral("Copia da Vecchio Roster Trade"),
         QStringLiteral("players.dbf"),
         [](const RosterModel &m) {
             ImportRequest r;
             r.numIdMax = 3061;
             return ImportStatements(m, r).statements;
         }},
        {"ImportTradeAndRatings", QStringLiteral("Copia da Vecchio Roster Trade + Ratings"),
         QStringLiteral("players.dbf"),
         [](const RosterModel &m) {
             ImportRequest r;
             r.numIdMax = 3061;
             r.withRatings = true;
             r.ticked.fill(true);
             return ImportStatements(m, r).statements;
         }},
        {"BulkUpdate", QStringLiteral("Modifiche Globali: Speed +10 %"),
         QStringLiteral("players.dbf"),
         [](const RosterModel &) {
             BulkUpdate u;
             u.column = QStringLiteral("Speed");
             u.kind = BulkUpdate::Kind::Percentuale;
             u.value = QStringLiteral("  10");
             return std::vector<QString>{bulkUpdateStatement(u)};
         }},
        {"Playbook", QStringLiteral("PlayBook: Valdimare Aironi"), QStringLiteral("playmap.dbf"),
         [](const RosterModel &) {
             return std::vector<QString>{playbookUpdateStatement({3, 4, 5, 6}, 1)};
         }},
    };
}

class FiveWrites : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(FiveWrites, UndoneAndRedoneByteForByte)
{
    const WriteCase &c = GetParam();
    Fixture f;
    const QByteArray before = f.bytes(c.table);
    const WriteResult written = writeToRoster(f.request(c.statements(f.model()), c.label));
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_TRUE(written.notices.isEmpty());
    const QByteArray after = f.bytes(c.table);
    ASSERT_NE(before, after);

    History history(f.league.dir.path(), f.league.newDir());
    const std::optional<HistoryEntry> step = history.lastDone();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->info.label, c.label);
    EXPECT_EQ(step->info.tables, QStringList{c.table});
    EXPECT_GT(step->info.rowsChanged, 0);

    for (int round = 0; round < 2; ++round) {
        const WriteResult undone = f.move(HistoryMove::Undo);
        ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
        EXPECT_EQ(undone.label, c.label);
        EXPECT_EQ(f.bytes(c.table), before) << "round " << round;
        EXPECT_FALSE(history.lastDone());
        const WriteResult redone = f.move(HistoryMove::Redo);
        ASSERT_TRUE(redone.ok()) << redone.error.toStdString();
        EXPECT_EQ(f.bytes(c.table), after) << "round " << round;
        EXPECT_FALSE(history.nextUndone());
    }
}

INSTANTIATE_TEST_SUITE_P(HistoryWrite, FiveWrites, ::testing::ValuesIn(fiveWrites()),
                         [](const auto &info) { return std::string(info.param.name); });

std::vector<QString> speedOf(int id, int speed)
{
    return {QStringLiteral("UPDATE players SET SPEED=%1 WHERE PLAYERID=%2").arg(speed).arg(id)};
}

TEST(HistoryWrite, UndoIsRefusedAfterAnOutsideChangeAndWritesNothing)
{
    Fixture f;
    ASSERT_TRUE(
        writeToRoster(f.request(speedOf(3, 91), QStringLiteral("Salva P1: Cognome3 Nome3"))).ok());
    {
        RosterDb outside; // another program, or a write not made through the editor
        outside.openFolder(f.league.newDir());
        outside.update(QStringLiteral("UPDATE players SET SPEED=12 WHERE PLAYERID=3"));
    }
    const QByteArray changed = f.bytes(QStringLiteral("players.dbf"));

    const WriteResult undone = f.move(HistoryMove::Undo);
    EXPECT_EQ(undone.stage, WriteResult::Stage::Refused);
    EXPECT_TRUE(undone.error.contains(QStringLiteral("players.dbf"))) << undone.error.toStdString();
    EXPECT_TRUE(undone.error.contains(QStringLiteral("«Salva P1: Cognome3 Nome3»")));
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), changed);
    // The step stays, for when the table holds its bytes again.
    EXPECT_TRUE(History(f.league.dir.path(), f.league.newDir()).lastDone());
}

TEST(HistoryWrite, StepsAreUndoneInOrderBackToAChosenOneAndANewWriteEndsTheRedoSide)
{
    Fixture f;
    const QByteArray original = f.bytes(QStringLiteral("players.dbf"));
    std::vector<QByteArray> states;
    for (int speed : {81, 82, 83}) {
        ASSERT_TRUE(
            writeToRoster(f.request(speedOf(1, speed), QStringLiteral("v%1").arg(speed))).ok());
        states.push_back(f.bytes(QStringLiteral("players.dbf")));
    }
    const WriteResult back = f.move(HistoryMove::Undo, 2);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.executed, 2);
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), states[0]);

    ASSERT_TRUE(f.move(HistoryMove::Redo).ok());
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), states[1]);

    ASSERT_TRUE(writeToRoster(f.request(speedOf(2, 50), QStringLiteral("nuova"))).ok());
    History history(f.league.dir.path(), f.league.newDir());
    EXPECT_FALSE(history.nextUndone());
    EXPECT_EQ(f.move(HistoryMove::Redo).stage, WriteResult::Stage::Refused);
    const WriteResult all = f.move(HistoryMove::Undo, 1);
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    EXPECT_EQ(all.executed, 3);
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), original);
}

// A move names the step the user was asked about: when another step is next by then,
// nothing moves; the named one still moves.
TEST(HistoryWrite, AMoveFromANamedStepIsRefusedWhenAnotherIsNext)
{
    Fixture f;
    for (int speed : {81, 82})
        ASSERT_TRUE(
            writeToRoster(f.request(speedOf(1, speed), QStringLiteral("v%1").arg(speed))).ok());
    History history(f.league.dir.path(), f.league.newDir());
    const int asked = history.lastDone()->number;
    ASSERT_TRUE(writeToRoster(f.request(speedOf(2, 50), QStringLiteral("altrove"))).ok());
    const QByteArray written = f.bytes(QStringLiteral("players.dbf"));

    for (int through : {asked, asked - 1}) {
        const WriteResult undone = f.move(HistoryMove::Undo, through, asked);
        EXPECT_EQ(undone.stage, WriteResult::Stage::Refused);
        EXPECT_EQ(undone.written, 0);
        EXPECT_TRUE(undone.error.contains(QString::fromUtf8("«altrove»")))
            << undone.error.toStdString();
        EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), written);
    }
    const int last = history.lastDone()->number;
    ASSERT_TRUE(f.move(HistoryMove::Undo, last, last).ok());
    const WriteResult redone = f.move(HistoryMove::Redo, asked, asked);
    EXPECT_EQ(redone.stage, WriteResult::Stage::Refused);
    EXPECT_TRUE(f.move(HistoryMove::Redo, last, last).ok());
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), written);
}

TEST(HistoryWrite, TheHistoryIsOnDiskBesideTheProgramAndEachFolderHasItsOwn)
{
    Fixture f;
    const QString other = f.league.oldDir(); // written here as a second roster folder
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("nuovo"))).ok());
    ASSERT_TRUE(writeToRoster({f.league.dir.path(), WriteDsn::Current, other, speedOf(1, 66),
                               QStringLiteral("vecchio")})
                    .ok());
    const QByteArray otherAfter =
        TempDir::readFile(QDir(other).filePath(QStringLiteral("players.dbf")));

    // Nothing of the history in the roster folder, which the game reads: its tables,
    // and the engine's lock files beside them.
    QStringList files =
        QDir(f.league.newDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    files.removeIf([](const QString &name) { return name.endsWith(QStringLiteral(".qlock")); });
    EXPECT_EQ(files, (QStringList{QStringLiteral("appearance.dbf"), QStringLiteral("players.dbf"),
                                  QStringLiteral("playmap.dbf"), QStringLiteral("teams.dbf")}));
    // A history read afresh, as after a restart, knows the step.
    EXPECT_EQ(History(f.league.dir.path(), f.league.newDir()).lastDone()->info.label,
              QStringLiteral("nuovo"));
    ASSERT_TRUE(f.move(HistoryMove::Undo).ok());
    EXPECT_EQ(TempDir::readFile(QDir(other).filePath(QStringLiteral("players.dbf"))), otherAfter);
    EXPECT_EQ(History(f.league.dir.path(), other).lastDone()->info.label,
              QStringLiteral("vecchio"));
    EXPECT_EQ(f.move(HistoryMove::Undo).stage, WriteResult::Stage::Refused);
}

TEST(HistoryWrite, ADamagedStepIsSetAsideAndNeverApplied)
{
    Fixture f;
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("rovinato"))).ok());
    const QByteArray written = f.bytes(QStringLiteral("players.dbf"));
    const std::optional<HistoryEntry> step =
        History(f.league.dir.path(), f.league.newDir()).lastDone();
    ASSERT_TRUE(step);
    QByteArray file = TempDir::readFile(step->filePath);
    file[file.size() - 10] = static_cast<char>(file[file.size() - 10] ^ 0x5A); // in a range's bytes
    QFile out(step->filePath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    const WriteResult undone = f.move(HistoryMove::Undo);
    EXPECT_EQ(undone.stage, WriteResult::Stage::Refused);
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), written);
    ASSERT_EQ(undone.notices.size(), 1);
    EXPECT_TRUE(undone.notices[0].contains(QStringLiteral("danneggiato")));
    EXPECT_FALSE(QFile::exists(step->filePath));
    EXPECT_TRUE(QFile::exists(step->filePath + QStringLiteral(".scartato")));
}

TEST(HistoryWrite, AStepOfAnotherTableOfTheSameNameIsSetAside)
{
    Fixture f;
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("prima"))).ok());
    // Another players.dbf in its place, of other columns.
    const QString players = QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf"));
    QFile::remove(players);
    createDbfTable(players, DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("PLAYERID"), 'N', 5, 0, false}}, {{DbValue::number(1)}});
    const QByteArray replaced = f.bytes(QStringLiteral("players.dbf"));

    const WriteResult undone = f.move(HistoryMove::Undo);
    EXPECT_EQ(undone.stage, WriteResult::Stage::Refused);
    EXPECT_TRUE(undone.error.contains(QStringLiteral("players.dbf")));
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), replaced);
    EXPECT_FALSE(History(f.league.dir.path(), f.league.newDir()).lastDone());
}

TEST(HistoryWrite, AnUndoAlreadyOnDiskOnlySettlesTheHistory)
{
    Fixture f;
    const QByteArray before = f.bytes(QStringLiteral("players.dbf"));
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("fatto"))).ok());
    // As a crash between the undo's commit and the history's note of it leaves them.
    QFile::remove(QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf")));
    QFile out(QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(before);
    out.close();

    const WriteResult undone = f.move(HistoryMove::Undo);
    ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
    EXPECT_EQ(undone.notices.size(), 1);
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), before);
    EXPECT_TRUE(History(f.league.dir.path(), f.league.newDir()).nextUndone());
}

QStringList backupsOf(const QString &programDir)
{
    return QDir(backupRootFor(programDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(HistoryWrite, TheFirstWriteOfARunBacksTheTablesUpOnce)
{
    Fixture f;
    QFile::copy(f.league.ini(), QDir(f.league.newDir()).filePath(QStringLiteral("note.ini")));
    std::map<QString, QByteArray> tables;
    for (const QString &t : QDir(f.league.newDir()).entryList({QStringLiteral("*.dbf")}))
        tables[t] = f.bytes(t);

    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("uno"))).ok());
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 78), QStringLiteral("due"))).ok());
    ASSERT_TRUE(f.move(HistoryMove::Undo).ok());

    const QStringList backups = backupsOf(f.league.dir.path());
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups[0].startsWith(QStringLiteral("nuovo-")));
    const QDir backup(QDir(backupRootFor(f.league.dir.path())).filePath(backups[0]));
    EXPECT_EQ(backup.entryList(QDir::Files).size(), static_cast<qsizetype>(tables.size()));
    for (const auto &[name, bytes] : tables)
        EXPECT_EQ(TempDir::readFile(backup.filePath(name)), bytes) << name.toStdString();
}

TEST(HistoryWrite, NoWriteWithoutItsBackup)
{
    Fixture f;
    // A file where the backup folder would go: no backup can be made there.
    QFile blocker(backupRootFor(f.league.dir.path()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray before = f.bytes(QStringLiteral("players.dbf"));

    const WriteResult refused = writeToRoster(f.request(speedOf(1, 77), QStringLiteral("uno")));
    EXPECT_EQ(refused.stage, WriteResult::Stage::Backup);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("copia di sicurezza")))
        << refused.error.toStdString();
    EXPECT_TRUE(writeFailureMessage(refused).contains(QStringLiteral("non è stato modificato")));
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), before);
    EXPECT_FALSE(History(f.league.dir.path(), f.league.newDir()).lastDone());

    // Once the backup can be made, the next write makes it.
    QFile::remove(backupRootFor(f.league.dir.path()));
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("uno"))).ok());
    EXPECT_EQ(backupsOf(f.league.dir.path()).size(), 1);
}

TEST(HistoryWrite, TheLastTenBackupsOfAFolderAreKept)
{
    Fixture f;
    QStringList made;
    for (int i = 0; i < kBackupsKept + 2; ++i)
        made << QFileInfo(makeBackup(f.league.dir.path(), f.league.newDir())).fileName();
    makeBackup(f.league.dir.path(), f.league.oldDir());
    const QStringList left = backupsOf(f.league.dir.path());
    EXPECT_EQ(left.size(), kBackupsKept + 1);
    EXPECT_EQ(left.filter(QRegularExpression(QStringLiteral("^nuovo-")))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              made.sliced(2).join(QLatin1Char(' ')).toStdString());
}

} // namespace
