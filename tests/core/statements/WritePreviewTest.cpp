#include "RosterFolder.h"
#include "TempDir.h"

#include "core/readers/RosterLoader.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/statements/ModelStatement.h"
#include "core/statements/WritePreview.h"
#include "core/write/RosterWrite.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A roster pair in a temporary folder, loaded as the main window loads it; write()
// runs statements on the new roster and reload() reads it back.
struct Rosters
{
    explicit Rosters(quint64 demoSeed)
    {
        makeDemoLeague(dir.path(), demoSeed);
        reload();
    }
    Rosters(const FixtureRoster &newRoster, const FixtureRoster &oldRoster)
    {
        writeRoster(dir.file(QStringLiteral("nuovo")), newRoster);
        writeRoster(dir.file(QStringLiteral("vecchio")), oldRoster);
        reload();
    }
    void reload()
    {
        QDir(dir.path()).mkpath(QStringLiteral("programma"));
        model = loadRosters({dir.file(QStringLiteral("nuovo")), dir.file(QStringLiteral("vecchio")),
                             programDir()})
                    ->model;
    }
    QString programDir() const { return dir.file(QStringLiteral("programma")); }
    QString connection() const { return dsnConnectionString(programDir(), DsnCurrent); }
    std::vector<PlayerRecord> newPlayers() const
    {
        const PlayerArray &p = model.NewPlayers();
        return {p.begin(), p.begin() + loadedPlayerCount(p)};
    }
    int update(const QString &statement) const
    {
        RosterDb db;
        db.open(connection());
        const int changed = db.update(statement);
        db.close();
        return changed;
    }

    TempDir dir;
    RosterModel model;
};

ImportRequest request(bool withRatings, std::initializer_list<int> boxes)
{
    ImportRequest r;
    r.numIdMax = 3061;
    r.withRatings = withRatings;
    for (int b : boxes)
        r.ticked[static_cast<std::size_t>(b)] = true;
    return r;
}

// The preview's counts, worked out again from the rosters before and after the write.
void expectImportAsWritten(Rosters &rosters, const ImportRequest &req)
{
    const RosterModel before = rosters.model;
    const ImportPlan plan = ImportStatements(before, req);
    const ImportPreview preview = previewImport(before, req, plan);
    ASSERT_TRUE(writeToRoster({rosters.programDir(), WriteDsn::Current,
                               rosters.model.newRosterDir(), plan.statements})
                    .ok());
    rosters.reload();
    const std::vector<PlayerRecord> written = rosters.newPlayers();
    EXPECT_EQ(preview.after, written);

    std::size_t moves = 0;
    for (std::size_t s = 0; s < plan.steps.size(); ++s) {
        const auto i = static_cast<std::size_t>(plan.steps[s].newIndex);
        if (plan.steps[s].oldIndex >= 0 && written[i].Team != before.NewPlayers()[i].Team)
            ++moves;
    }
    EXPECT_EQ(preview.moves.size(), moves);
    // Made free agents: only those whose team changes; a free agent not found is at
    // most locked.
    EXPECT_EQ(static_cast<int>(preview.freeAgents.size()), plan.notFound);
    std::size_t madeFree = 0;
    std::size_t locked = 0;
    for (const ImportStep &step : plan.steps) {
        if (step.oldIndex >= 0)
            continue;
        const PlayerRecord &was = before.NewPlayers()[static_cast<std::size_t>(step.newIndex)];
        const PlayerRecord &is = written[static_cast<std::size_t>(step.newIndex)];
        EXPECT_EQ(is.Team, FreeAgentsTeam);
        EXPECT_EQ(is.IsPlayable, 0);
        madeFree += was.Team != FreeAgentsTeam ? 1 : 0;
        locked += was.Team == FreeAgentsTeam && was.IsPlayable != 0 ? 1 : 0;
    }
    EXPECT_EQ(preview.freeAgents.size(), madeFree);
    EXPECT_EQ(preview.locked.size(), locked);
    for (const ImportPreview::Move &m : preview.freeAgents)
        EXPECT_NE(m.fromTeam, FreeAgentsTeam);
    for (const ImportPreview::RatingCount &r : preview.ratings) {
        qint16 PlayerRecord::*member = RatingBoxes[static_cast<std::size_t>(r.box)].column->member;
        int changed = 0;
        for (std::size_t i = 0; i < written.size(); ++i)
            changed += written[i].*member != before.NewPlayers()[i].*member ? 1 : 0;
        EXPECT_EQ(r.changed, changed) << r.box;
    }
}

FixturePlayer player(int id, const char *name, const char *fName, int team, int overall)
{
    FixturePlayer p = ratedPlayer(id, name, fName, team, overall);
    p.set.push_back({QStringLiteral("Speed"), DbValue::number(45)});
    return p;
}

// A trade, a rookie, a retirement and a name the old roster writes in capitals.
FixtureRoster smallNew()
{
    FixtureRoster r;
    r.teams = someTeams();
    r.players = {player(1, "Rossi", "Mario", 1, 72), player(2, "Bianchi", "Ezio", 2, 60),
                 player(4000, "Nuovo", "Arrivato", 50, 50), player(4001, "Verdi", "Luca", 2, 66)};
    return r;
}

FixtureRoster smallOld()
{
    FixtureRoster r;
    r.teams = someTeams();
    r.players = {player(1, "Rossi", "Mario", 1, 70), player(2, "Bianchi", "Ezio", 1, 60),
                 player(5, "Ritirato", "Tizio", 2, 80), player(4001, "VERDI", "Luca", 2, 68)};
    return r;
}

BulkUpdate bulk(const char *column, BulkUpdate::Kind kind, const char *value, int position = -1,
                int position2 = -1)
{
    BulkUpdate u;
    u.column = QString::fromLatin1(column);
    u.kind = kind;
    u.value = QString::fromLatin1(value);
    u.minOri = QStringLiteral("50");
    u.maxOri = QStringLiteral("93");
    u.minNew = QStringLiteral("55");
    u.maxNew = QStringLiteral("75");
    u.position = position;
    u.position2 = position2;
    return u;
}

} // namespace

TEST(ImportPreview, EqualsWhatTheImportWritesOnTheDemoLeague)
{
    struct Case
    {
        const char *what;
        ImportRequest request;
    };
    const Case cases[] = {
        {"trades", request(false, {2})},
        {"trades and ratings", request(true, {0, 2, 15, 32, 41})},
        {"ratings asked, none ticked", request(true, {})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rosters rosters(DemoDefaultSeed);
        expectImportAsWritten(rosters, c.request);
    }
}

TEST(ImportPreview, SmallPairListsTheTradeAndTheFreeAgentsByName)
{
    Rosters rosters(smallNew(), smallOld());
    const ImportRequest req = request(true, {2});
    const ImportPlan plan = ImportStatements(rosters.model, req);
    const ImportPreview preview = previewImport(rosters.model, req, plan);
    ASSERT_EQ(preview.moves.size(), 1u);
    EXPECT_EQ(preview.moves[0].newIndex, 1);
    EXPECT_EQ(preview.moves[0].fromTeam, 2);
    EXPECT_EQ(preview.moves[0].toTeam, 1);
    // Verdi, whom the capitals of the old roster hide; the rookie is a free agent
    // already, and is only locked.
    ASSERT_EQ(preview.freeAgents.size(), 1u);
    EXPECT_EQ(preview.freeAgents[0].newIndex, 3);
    ASSERT_EQ(preview.locked.size(), 1u);
    EXPECT_EQ(preview.locked[0].newIndex, 2);
    ASSERT_EQ(preview.ratings.size(), 1u);
    EXPECT_EQ(preview.ratings[0].changed, 1); // Rossi's overall, 72 back to 70

    const WritePreview text = importPreviewText(rosters.model, preview);
    EXPECT_EQ(text.summary, QString::fromUtf8("4 giocatori aggiornati dal vecchio roster: 1 "
                                              "cambiano squadra, 1 diventano FREE AGENTS perché "
                                              "non trovati."));
    EXPECT_FALSE(text.warning.isEmpty());
    // The free agents by name, so that a failed pairing shows at once.
    EXPECT_EQ(text.lines.filter(QStringLiteral("  Verdi Luca: ")).size(), 1)
        << text.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(text.lines.contains(QStringLiteral("  Overall: 1")));
    expectImportAsWritten(rosters, req);
}

// A second import finds the players the first made free agents where it left them.
TEST(ImportPreview, ListsOnlyThePlayersWhoseTeamOrLockChanges)
{
    FixtureRoster newRoster = smallNew();
    // The rookie, a free agent, is locked already; Libero is not.
    newRoster.players[2].set.push_back({QStringLiteral("IsPlayable"), DbValue::number(0)});
    FixturePlayer playable = player(4002, "Libero", "Franco", 50, 55);
    playable.set.push_back({QStringLiteral("IsPlayable"), DbValue::number(1)});
    newRoster.players.push_back(playable);
    Rosters rosters(newRoster, smallOld());
    const ImportRequest req = request(false, {});

    struct Round
    {
        const char *what;
        std::vector<int> freeAgents; // newIndex
        std::vector<int> locked;
        const char *summary;
    };
    const Round rounds[] = {
        {"first import",
         {3},
         {4},
         "5 giocatori aggiornati dal vecchio roster: 1 cambiano squadra, 1 diventano FREE AGENTS "
         "perché non trovati."},
        {"second import",
         {},
         {},
         "5 giocatori aggiornati dal vecchio roster: 0 cambiano squadra, 0 diventano FREE AGENTS "
         "perché non trovati."},
    };
    for (const Round &round : rounds) {
        SCOPED_TRACE(round.what);
        const ImportPlan plan = ImportStatements(rosters.model, req);
        const ImportPreview preview = previewImport(rosters.model, req, plan);
        const auto indexes = [](const std::vector<ImportPreview::Move> &moves) {
            std::vector<int> out;
            for (const ImportPreview::Move &m : moves)
                out.push_back(m.newIndex);
            return out;
        };
        EXPECT_EQ(indexes(preview.freeAgents), round.freeAgents);
        EXPECT_EQ(indexes(preview.locked), round.locked);
        // What the import says when it is done counts the same players.
        EXPECT_EQ(plan.notFound, static_cast<int>(round.freeAgents.size()));
        const WritePreview text = importPreviewText(rosters.model, preview);
        EXPECT_EQ(text.summary, QString::fromUtf8(round.summary));
        const QString lines = text.lines.join(QLatin1Char('\n'));
        EXPECT_FALSE(lines.contains(QString::fromUtf8("Free Agents → Free Agents")))
            << lines.toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("  Libero Franco")), !round.locked.empty())
            << lines.toStdString();
        EXPECT_EQ(text.warning.isEmpty(), round.freeAgents.empty() && round.locked.empty());
        expectImportAsWritten(rosters, req);
    }
}

TEST(BulkPreview, EqualsWhatTheStatementWritesOnTheDemoLeague)
{
    using K = BulkUpdate::Kind;
    struct Case
    {
        const char *what;
        BulkUpdate update;
    };
    const Case cases[] = {
        {"Costante -5 on Speed", bulk("Speed", K::Costante, "  -5")},
        // Halves of a percentage are stored away from zero: 45 - 4.5 is 41.
        {"Percentuale -10 on Overall for SG", bulk("OverAllRtg", K::Percentuale, " -10", 3)},
        {"Riproporzione on Jump for C and PF", bulk("Jump", K::Riproporzione, "   1", 0, 1)},
        {"Costante 1 on a hot spot for second position PG",
         bulk("HOTSPOT_3", K::Costante, "   1", NoPositionFilter, 4)},
        {"Alchimia", bulk("CHEMTYPE", K::Costante, "  -1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Rosters rosters(DemoDefaultSeed);
        const BulkPreview preview = previewBulkUpdate(rosters.model, c.update);
        EXPECT_EQ(rosters.update(bulkUpdateStatement(c.update)), preview.matched);
        rosters.reload();
        EXPECT_EQ(preview.after, rosters.newPlayers());
        EXPECT_GT(preview.matched, 0);
    }
}

TEST(BulkPreview, SaysHowManyAndTheRangesBeforeAndAfter)
{
    Rosters rosters(smallNew(), smallOld());
    BulkPreview preview =
        previewBulkUpdate(rosters.model, bulk("OverAllRtg", BulkUpdate::Kind::Costante, "   5"));
    // The column as the window's list names it.
    EXPECT_EQ(bulkPreviewText(preview).summary,
              QString::fromUtf8("4 giocatori; Overall da 50–72 a 55–77"));
    EXPECT_TRUE(bulkPreviewText(preview).warning.isEmpty());
    EXPECT_TRUE(bulkPreviewText(preview).lines.isEmpty());

    // 72 + 30 leaves the ratings' range, and with 40 also 60 and 66: the preview warns.
    BulkUpdate tooMuch = bulk("OverAllRtg", BulkUpdate::Kind::Costante, "  30");
    preview = previewBulkUpdate(rosters.model, tooMuch);
    EXPECT_EQ(preview.outsideRange, 1);
    EXPECT_EQ(bulkPreviewText(preview).warning,
              QString::fromUtf8("Attenzione: nuovi valori fuori dall'intervallo 0–99 "
                                "(giocatori: 1)."));
    tooMuch.value = QStringLiteral("  40");
    preview = previewBulkUpdate(rosters.model, tooMuch);
    EXPECT_EQ(preview.outsideRange, 3);
    // The players the warning counts, by name and team, before and after.
    EXPECT_EQ(bulkPreviewText(preview).lines,
              (QStringList{QString::fromUtf8("Escono dall'intervallo 0–99:"),
                           QString::fromUtf8("  Rossi Mario (squadra 1): 72 → 112"),
                           QString::fromUtf8("  Bianchi Ezio (squadra 2): 60 → 100"),
                           QString::fromUtf8("  Verdi Luca (squadra 2): 66 → 106")}));
    ASSERT_EQ(preview.outside.size(), 3u);
    EXPECT_EQ(preview.outside[2].newIndex, 3);
    // A column of the game's two digits then refuses the whole statement.
    Rosters demo(DemoDefaultSeed);
    tooMuch.value = QStringLiteral(" 100");
    EXPECT_GT(previewBulkUpdate(demo.model, tooMuch).outsideRange, 0);
    EXPECT_THROW(demo.update(bulkUpdateStatement(tooMuch)), DbError);

    // A filter no one passes.
    preview = previewBulkUpdate(rosters.model,
                                bulk("OverAllRtg", BulkUpdate::Kind::Costante, "   5", 4, 4));
    EXPECT_EQ(preview.matched, 0);
    EXPECT_TRUE(bulkPreviewText(preview).summary.startsWith(QStringLiteral("Nessun giocatore")));
}

TEST(ModelStatement, RefusesWhatItCannotWorkOutAndChangesNothing)
{
    Rosters rosters(smallNew(), smallOld());
    const char *const statements[] = {
        "UPDATE players SET CHEMSTRY=1",       // not a column of the records
        "UPDATE players SET SPEED=SPEED/0",    // division by zero
        "UPDATE teams SET TEAMNUM=1",          // not players
        "SELECT * FROM players",               // no UPDATE
        "UPDATE players SET SPEED=SPEED*1000", // beyond 16 bits
        "UPDATE players SET SPEED=",           // not a statement
    };
    for (const char *statement : statements) {
        std::vector<PlayerRecord> players = rosters.newPlayers();
        EXPECT_THROW(applyPlayersUpdate(players, QString::fromLatin1(statement)), DbError)
            << statement;
        EXPECT_EQ(players, rosters.newPlayers()) << statement;
    }
    // Every assignment of a row reads the row as it was.
    std::vector<PlayerRecord> players = rosters.newPlayers();
    EXPECT_EQ(applyPlayersUpdate(players, QStringLiteral("UPDATE players SET SPEED=OVERALLRTG, "
                                                         "OVERALLRTG=SPEED WHERE PLAYERID=1")),
              std::vector<int>{0});
    EXPECT_EQ(players[0].Speed, 72);
    EXPECT_EQ(players[0].OverAllRtg, 45);
}
