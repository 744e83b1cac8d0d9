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

#include "core/write/FolderKey.h"

#include "KillTest.h"
#include "League.h"
#include "PlaymapFixture.h"
#include "RosterFolder.h"
#include "StepFileBytes.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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
        {"BulkUpdate", QString::fromUtf8("Modifiche Globali: Velocità +10 %"),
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

void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// The folder's newest step, done or undone, read whole.
Step lastStep(const Fixture &f)
{
    History history(f.league.dir.path(), f.league.newDir());
    const std::vector<HistoryEntry> entries = history.entries();
    EXPECT_FALSE(entries.empty());
    return entries.empty() ? Step() : history.load(entries.back()).value_or(Step());
}

// players.dbf as it was before the last step, with one byte `from` the step's last
// range changed: another roster of the same layout and size that holds, where the
// step wrote, the bytes it found.
void putOtherRosterBeforeTheStep(const Fixture &f, std::int64_t from)
{
    const Step step = lastStep(f);
    ASSERT_EQ(step.tables.size(), 1u);
    QByteArray bytes = f.bytes(QStringLiteral("players.dbf"));
    for (const RangeChange &c : step.tables[0].changes)
        bytes.replace(c.offset, c.original.size(), c.original);
    const RangeChange &last = step.tables[0].changes.back();
    const qsizetype at = from < 0 ? bytes.size() + from : last.offset + last.original.size() + from;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    overwrite(QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf")), bytes);
}

QString stepPath(const Fixture &f, int number)
{
    return QDir(History(f.league.dir.path(), f.league.newDir()).directory())
        .filePath(QStringLiteral("%1.qstep").arg(number, 8, 10, QLatin1Char('0')));
}

// The step is written after the table's commit, beside its name, then renamed, and
// never flushed: a crash or a power cut in between leaves the table written and, of
// the step, a file under its temporary name or a file whose bytes did not all reach
// the disk. Neither is ever applied, the table stays as the write left it, and the
// next write is recorded and undone as any other.
TEST(HistoryWrite, AStepTornByACrashAfterTheTableIsWrittenIsNeverApplied)
{
    struct Case
    {
        const char *what;
        std::function<void(const QString &step)> crash;
    };
    const auto cut = [](const QString &path, qint64 size) {
        QFile file(path);
        ASSERT_TRUE(file.resize(size < 0 ? file.size() + size : size));
    };
    const Case cases[] = {
        {"still under its temporary name, half written",
         [&](const QString &step) {
             const QString temporary = step + QStringLiteral(".parziale");
             ASSERT_TRUE(QFile::rename(step, temporary));
             cut(temporary, QFileInfo(temporary).size() / 2);
         }},
        {"renamed, none of its bytes on the disk", [&](const QString &step) { cut(step, 0); }},
        {"renamed, its header cut short", [&](const QString &step) { cut(step, 12); }},
        {"renamed, its header whole but its ranges cut short",
         [&](const QString &step) { cut(step, -12); }},
        {"renamed, its last block zeros",
         [&](const QString &step) {
             QByteArray bytes = TempDir::readFile(step);
             bytes.replace(bytes.size() - 16, 16, QByteArray(16, '\0'));
             overwrite(step, bytes);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("primo"))).ok());
        ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 78), QStringLiteral("secondo"))).ok());
        const QByteArray written = f.bytes(QStringLiteral("players.dbf"));
        ASSERT_NO_FATAL_FAILURE(c.crash(stepPath(f, 2)));

        const WriteResult undone = f.move(HistoryMove::Undo);
        EXPECT_EQ(undone.stage, WriteResult::Stage::Refused) << undone.error.toStdString();
        EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), written);
        for (const HistoryEntry &e : History(f.league.dir.path(), f.league.newDir()).entries())
            EXPECT_NE(e.info.label, QStringLiteral("secondo"));

        ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 79), QStringLiteral("dopo"))).ok());
        const WriteResult after = f.move(HistoryMove::Undo);
        ASSERT_TRUE(after.ok()) << after.error.toStdString();
        EXPECT_EQ(after.label, QStringLiteral("dopo"));
        EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), written);
    }
}

// After a save the folder holds its steps and, while the program runs, the next
// step's file made ahead, empty; one left behind by a program that did not end
// cleanly goes when the folder is next listed, and a program that ends removes its own.
TEST(HistoryWrite, TheNextStepsFileIsMadeAheadAndGoesWithTheProgram)
{
    Fixture f;
    const QString dir = History(f.league.dir.path(), f.league.newDir()).directory();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString leftOver = QDir(dir).filePath(QStringLiteral("00000007.qstep.pronto"));
    ASSERT_TRUE(QFile(leftOver).open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 77), QStringLiteral("uno"))).ok());
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 78), QStringLiteral("due"))).ok());
    History::settlePending();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("00000001.qstep"), QStringLiteral("00000002.qstep"),
                           QStringLiteral("00000003.qstep.pronto")}));
    EXPECT_EQ(QFileInfo(QDir(dir).filePath(QStringLiteral("00000003.qstep.pronto"))).size(), 0);

    QProcess child;
    child.start(QStringLiteral(QUADRIVIO_WRITE_CHILD),
                {f.league.dir.path(), f.league.newDir(),
                 QStringLiteral("UPDATE players SET SPEED=79 WHERE PLAYERID=1"),
                 QStringLiteral("tre")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readAllStandardOutput().split('\n').value(0), QByteArray("0"));
    // The other program listed the folder (it knew nothing of it), which took this
    // one's file made ahead as a leftover, and removed its own as it ended.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("00000001.qstep"), QStringLiteral("00000002.qstep"),
                           QStringLiteral("00000003.qstep")}));

    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 80), QStringLiteral("quattro"))).ok());
    History::settlePending();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name).last(),
              QStringLiteral("00000005.qstep.pronto"));
    QStringList labels;
    for (const HistoryEntry &e : History(f.league.dir.path(), f.league.newDir()).entries())
        labels << e.info.label;
    EXPECT_EQ(labels.join(QLatin1Char(' ')), QStringLiteral("uno due tre quattro"));
}

TEST(HistoryWrite, AStepGoesOnlyIntoTheTableAndTheOrderItWasWrittenFor)
{
    struct Case
    {
        const char *what;
        std::function<void(Fixture &)> prepare; // the writes, and what happens after
        HistoryMove move;
        const char *error; // a piece of the refusal; nullptr when the move goes through
        const char *notice = nullptr;
    };
    const auto write = [](Fixture &f, int id, int speed) {
        ASSERT_TRUE(
            writeToRoster(f.request(speedOf(id, speed), QStringLiteral("v%1").arg(speed))).ok());
    };
    const Case cases[] = {
        {"another roster of the same size, holding the step's original bytes",
         [&](Fixture &f) {
             write(f, 1, 77);
             putOtherRosterBeforeTheStep(f, -10); // a byte of another player
         },
         HistoryMove::Undo, "non è la tabella di allora"},
        {"redone into another roster of the same size",
         [&](Fixture &f) {
             write(f, 1, 77);
             ASSERT_TRUE(f.move(HistoryMove::Undo).ok());
             putOtherRosterBeforeTheStep(f, 40); // a byte beside the ones written
         },
         HistoryMove::Redo, "non è quella su cui la modifica è stata fatta"},
        {"another program changed another player meanwhile",
         [&](Fixture &f) {
             write(f, 1, 77);
             RosterDb outside;
             outside.openFolder(f.league.newDir());
             outside.update(QStringLiteral("UPDATE players SET SPEED=12 WHERE PLAYERID=5"));
         },
         HistoryMove::Undo, nullptr},
        {"the last two step files swapped",
         [&](Fixture &f) {
             for (int speed : {81, 82, 83})
                 write(f, 1, speed);
             const QString aside = stepPath(f, 2) + QStringLiteral(".x");
             ASSERT_TRUE(QFile::rename(stepPath(f, 2), aside));
             ASSERT_TRUE(QFile::rename(stepPath(f, 3), stepPath(f, 2)));
             ASSERT_TRUE(QFile::rename(aside, stepPath(f, 3)));
         },
         HistoryMove::Undo, "non è in ordine: il file 00000003.qstep contiene il passo n. 2"},
        {"a step put in from elsewhere before the last",
         [&](Fixture &f) {
             write(f, 1, 81);
             write(f, 2, 82);
             std::optional<Step> other = stepfile::parse(TempDir::readFile(stepPath(f, 1)));
             ASSERT_TRUE(other);
             other->info.label = QStringLiteral("da un'altra cronologia");
             overwrite(stepPath(f, 1), stepfile::serialize(*other));
         },
         HistoryMove::Undo, "il passo n. 2 non è stato scritto dopo il passo n. 1"},
        {"a step that claims 2^31 ranges, its checksums right",
         [&](Fixture &f) {
             write(f, 1, 77);
             overwrite(stepPath(f, 1),
                       stepbytes::claimingRanges(TempDir::readFile(stepPath(f, 1)), 0x8000'0000u));
         },
         HistoryMove::Undo, "Non ci sono modifiche da annullare", "danneggiato"},
    };
    for (const Case &c : cases) {
        Fixture f;
        ASSERT_NO_FATAL_FAILURE(c.prepare(f)) << c.what;
        History::settlePending();
        const QByteArray before = f.bytes(QStringLiteral("players.dbf"));
        const QStringList files = QDir(History(f.league.dir.path(), f.league.newDir()).directory())
                                      .entryList(QDir::Files, QDir::Name);
        const WriteResult moved = f.move(c.move);
        if (!c.error) {
            EXPECT_TRUE(moved.ok()) << c.what << ": " << moved.error.toStdString();
            EXPECT_NE(f.bytes(QStringLiteral("players.dbf")), before) << c.what;
            continue;
        }
        EXPECT_EQ(moved.stage, WriteResult::Stage::Refused) << c.what;
        EXPECT_TRUE(moved.error.contains(QString::fromUtf8(c.error)))
            << c.what << ": " << moved.error.toStdString();
        EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), before) << c.what;
        if (c.notice) {
            EXPECT_TRUE(moved.notices.join(QLatin1Char(' ')).contains(QString::fromUtf8(c.notice)))
                << c.what;
        } else {
            EXPECT_TRUE(moved.notices.isEmpty()) << c.what;
            EXPECT_EQ(QDir(History(f.league.dir.path(), f.league.newDir()).directory())
                          .entryList(QDir::Files, QDir::Name),
                      files)
                << c.what << ": the history is left as it was";
        }
    }
}

TEST(HistoryWrite, StepsOfTheFirstVersionAreStillUndoneAndRedone)
{
    Fixture f;
    const QByteArray original = f.bytes(QStringLiteral("players.dbf"));
    ASSERT_TRUE(writeToRoster(f.request(speedOf(1, 81), QStringLiteral("uno"))).ok());
    ASSERT_TRUE(writeToRoster(f.request(speedOf(2, 82), QStringLiteral("due"))).ok());
    const QByteArray written = f.bytes(QStringLiteral("players.dbf"));
    for (int n : {1, 2}) {
        std::optional<Step> step = stepfile::parse(TempDir::readFile(stepPath(f, n)));
        ASSERT_TRUE(step);
        step->version = stepfile::kFirstVersion;
        overwrite(stepPath(f, n), stepfile::serialize(*step));
    }
    // A step of the current version after them chains to the last of them.
    ASSERT_TRUE(writeToRoster(f.request(speedOf(3, 83), QStringLiteral("tre"))).ok());
    History history(f.league.dir.path(), f.league.newDir());
    const std::vector<HistoryEntry> listed = history.entries();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].version, stepfile::kFirstVersion);
    EXPECT_EQ(listed[2].version, stepfile::kVersion);

    const WriteResult undone = f.move(HistoryMove::Undo, 1);
    ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
    EXPECT_EQ(undone.executed, 3);
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), original);
    const WriteResult redone = f.move(HistoryMove::Redo, 2);
    ASSERT_TRUE(redone.ok()) << redone.error.toStdString();
    EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), written);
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

namespace {

// A roster folder "lega" with the kill tests' large table (400 KB, so that copying it
// takes many writes), in a program folder.
struct LargeFolder
{
    LargeFolder()
    {
        QDir().mkpath(folder());
        killtest::createTable(table());
    }
    QString folder() const { return dir.file(QStringLiteral("lega")); }
    QString table() const { return dir.file(QStringLiteral("lega/grande.dbf")); }
    QString statement() const { return QStringLiteral("UPDATE grande SET PTS = 5 WHERE ID = 0"); }
    WriteRequest request() const
    {
        return {dir.path(), WriteDsn::Current, folder(), {statement()}, QStringLiteral("uno")};
    }
    TempDir dir;
};

TEST(HistoryWrite, TheBackupWaitsForAnotherProgramsCommitAndCopiesTheTableSettled)
{
    struct Case
    {
        const char *what;
        bool killed;
        const char *pts; // in every record of the backup
    };
    const Case cases[] = {
        {"another program in the middle of its commit", false, "2"},
        {"a program killed in the middle of its commit", true, "1"},
    };
    for (const Case &c : cases) {
        LargeFolder f;
        // Seven writes of 64 KiB, 150 ms apart.
        QProcess writer;
        ASSERT_NO_FATAL_FAILURE(
            killtest::startWriting(writer, QStringLiteral(QUADRIVIO_KILL_CHILD),
                                   {f.table(), QStringLiteral("2"), QStringLiteral("150000")}));
        for (int wait = 0; wait < 250 && killtest::rawPts(f.table()).size() < 2; ++wait)
            QThread::msleep(20);
        ASSERT_EQ(killtest::rawPts(f.table()).size(), 2u) << c.what << ": the table is torn";
        if (c.killed) {
            writer.kill();
            writer.waitForFinished(10000);
        }

        const WriteResult written = writeToRoster(f.request());
        ASSERT_TRUE(written.ok()) << c.what << ": " << written.error.toStdString();
        if (!c.killed) {
            ASSERT_TRUE(writer.waitForFinished(60000));
            EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        }
        const QStringList backups = backupsOf(f.dir.path());
        ASSERT_EQ(backups.size(), 1) << c.what;
        const QString copy =
            QDir(backupRootFor(f.dir.path())).filePath(backups[0] + QStringLiteral("/grande.dbf"));
        const std::set<QByteArray> pts = killtest::rawPts(copy);
        ASSERT_EQ(pts.size(), 1u) << c.what << ": the backup holds a torn table";
        EXPECT_EQ(pts.begin()->trimmed(), QByteArray(c.pts)) << c.what;
        EXPECT_FALSE(killtest::journalPending(f.table())) << c.what;
    }
}

TEST(HistoryWrite, OldBackupsThatAreLinksGoWithoutWhatTheyPointTo)
{
    Fixture f;
    TempDir outside;
    QDir().mkpath(outside.file(QStringLiteral("vecchio")));
    outside.write(QStringLiteral("vecchio/canarino.dbf"), QByteArray("non toccare"));
    const QDir root(backupRootFor(f.league.dir.path()));
    ASSERT_TRUE(QDir().mkpath(root.path()));
    // The oldest backup of the folder by its name, as a link to a folder elsewhere.
    const QString oldest =
        root.filePath(folderKey(f.league.newDir()) + QStringLiteral("-20000101-000000-000"));
    ASSERT_TRUE(QFile::link(outside.file(QStringLiteral("vecchio")), oldest));

    for (int i = 0; i < kBackupsKept; ++i)
        makeBackup(f.league.dir.path(), f.league.newDir());
    EXPECT_EQ(backupsOf(f.league.dir.path()).size(), kBackupsKept);
    EXPECT_FALSE(QFileInfo(oldest).isSymLink());
    EXPECT_EQ(outside.read(QStringLiteral("vecchio/canarino.dbf")), QByteArray("non toccare"));
}

#ifdef Q_OS_UNIX
// What the write child printed.
struct ChildWrite
{
    int stage = -1;
    QString error;
    QString notices;
};

// Runs the write child in a mount namespace of its own once `mounts` (shell commands,
// with $1 the program folder, $2 the roster folder, $3 the folder's history) has run
// there: a full disk or read-only media only for it. Nullopt, with `why`, where the
// system gives a test no such namespace.
std::optional<ChildWrite> writeWithMounts(const QString &mounts, const QString &program,
                                          const QString &folder, const QString &statement,
                                          QString &why)
{
    QStringList args;
    if (::geteuid() != 0)
        args << QStringLiteral("--map-root-user");
    args << QStringLiteral("--mount") << QStringLiteral("sh") << QStringLiteral("-c")
         << mounts + QStringLiteral(" || exit 97; shift 3; exec \"$@\"") << QStringLiteral("sh")
         << program << folder << History(program, folder).directory()
         << QStringLiteral(QUADRIVIO_WRITE_CHILD) << program << folder << statement;
    QProcess child;
    child.start(QStringLiteral("unshare"), args);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit) {
        why = QStringLiteral("unshare did not run: ") + child.errorString();
        return std::nullopt;
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    if (child.exitCode() != 0 || lines.size() < 3) {
        why = QStringLiteral("no mount namespace for a test here (unshare --mount): ") +
              QString::fromUtf8(child.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return ChildWrite{lines[0].toInt(), QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2])};
}

// How a write is kept from happening, and what it says.
struct CannotWrite
{
    const char *what;
    // Makes the folder unwritable and runs the write; nullopt, with why, to skip.
    std::function<std::optional<ChildWrite>(const Fixture &, QString &why)> write;
    const char *error; // a piece of it
};

std::optional<ChildWrite> writeInProcess(const Fixture &f)
{
    const WriteResult r = writeToRoster(f.request(speedOf(1, 77), QStringLiteral("uno")));
    return ChildWrite{static_cast<int>(r.stage), r.error, r.notices.join(QLatin1Char('\n'))};
}

TEST(HistoryWrite, AWriteThatCannotHappenMakesNoBackup)
{
    const CannotWrite cases[] = {
        {"players.dbf marked read-only",
         [](const Fixture &f, QString &) {
             QFile::setPermissions(QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf")),
                                   QFile::ReadOwner | QFile::ReadUser);
             return writeInProcess(f);
         },
         "è di sola lettura"},
        {"a folder in the place of players.dbf's lock file",
         [](const Fixture &f, QString &) {
             QDir().mkpath(QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf.qlock")));
             return writeInProcess(f);
         },
         "players.dbf"},
        // Even root may not write on read-only media.
        {"the roster folder on read-only media",
         [](const Fixture &f, QString &why) {
             return writeWithMounts(QStringLiteral("mount --bind \"$2\" \"$2\" && "
                                                   "mount -o remount,bind,ro \"$2\" \"$2\""),
                                    f.league.dir.path(), f.league.newDir(), speedOf(1, 77)[0], why);
         },
         "sola lettura"},
    };
    for (const CannotWrite &c : cases) {
        Fixture f;
        const QByteArray before = f.bytes(QStringLiteral("players.dbf"));
        QString why;
        const std::optional<ChildWrite> written = c.write(f, why);
        if (!written) {
            std::cout << "[  SKIPPED ] " << c.what << ": " << why.toStdString() << std::endl;
            continue;
        }
        EXPECT_EQ(written->stage, static_cast<int>(WriteResult::Stage::Open))
            << c.what << ": " << written->error.toStdString();
        EXPECT_TRUE(written->error.contains(QString::fromUtf8(c.error)))
            << c.what << ": " << written->error.toStdString();
        EXPECT_TRUE(backupsOf(f.league.dir.path()).isEmpty()) << c.what;
        EXPECT_EQ(f.bytes(QStringLiteral("players.dbf")), before) << c.what;
        EXPECT_FALSE(History(f.league.dir.path(), f.league.newDir()).lastDone()) << c.what;
        QFile::setPermissions(QDir(f.league.newDir()).filePath(QStringLiteral("players.dbf")),
                              QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST(HistoryWrite, AFullDiskIsSaidInItalianForTheStepAndForTheBackup)
{
    struct Case
    {
        const char *what;
        const char *mounts; // a small disk in place of a folder, (nearly) filled
        WriteResult::Stage stage;
    };
    const Case cases[] = {
        {"the history's disk full",
         "mount -t tmpfs -o size=16k tmpfs \"$1/cronologia\" && mkdir -p \"$3\" && "
         "{ head -c 1048576 /dev/zero > \"$1/cronologia/pieno\" 2>/dev/null; true; }",
         WriteResult::Stage::Done},
        // Room for part of the table: the copy's first write is cut short.
        {"the backup's disk full",
         "mount -t tmpfs -o size=64k tmpfs \"$1/backup\" && "
         "head -c 40960 /dev/zero > \"$1/backup/pieno\"",
         WriteResult::Stage::Backup},
    };
    for (const Case &c : cases) {
        LargeFolder f;
        for (const char *mountPoint : {"cronologia", "backup"})
            ASSERT_TRUE(QDir().mkpath(f.dir.file(QLatin1String(mountPoint))));
        QString why;
        const std::optional<ChildWrite> written =
            writeWithMounts(QLatin1String(c.mounts), f.dir.path(), f.folder(), f.statement(), why);
        if (!written)
            GTEST_SKIP() << why.toStdString();
        EXPECT_EQ(written->stage, static_cast<int>(c.stage)) << c.what;
        const QString said = written->error + QLatin1Char(' ') + written->notices;
        EXPECT_TRUE(said.contains(QStringLiteral("il disco è pieno")))
            << c.what << ": " << said.toStdString();
        for (const char *english : {"No space", "Unknown error"})
            EXPECT_FALSE(said.contains(QLatin1String(english)))
                << c.what << ": " << said.toStdString();
    }
}
#endif

} // namespace
