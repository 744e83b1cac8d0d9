#include "NotAFile.h"
#include "RosterFolder.h"
#include "TempDir.h"

#include "core/readers/RosterLoader.h"
#include "core/roster/CodeTables.h"
#include "core/roster/PlayerColumns.h"
#include "core/roster/PlayerIdentity.h"
#include "core/roster/TextValues.h"
#include "core/rosterdb/DsnFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A program directory and two roster folders in one temporary directory.
class Rosters
{
public:
    Rosters()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("programma"));
        newRoster.players = numberedPlayers(3);
        newRoster.teams = someTeams();
        oldRoster.players = numberedPlayers(2);
    }

    RosterPaths paths() const
    {
        return {m_dir.file(QStringLiteral("nuovo")), m_dir.file(QStringLiteral("vecchio")),
                m_dir.file(QStringLiteral("programma"))};
    }

    // Writes both folders as they stand and loads them.
    std::optional<LoadResult> load() const
    {
        write();
        return loadRosters(paths());
    }

    void write() const
    {
        writeRoster(paths().newDir, newRoster);
        writeRoster(paths().oldDir, oldRoster);
    }

    // The message of the LoadError that the load throws; empty when it throws none.
    QString loadError() const
    {
        try {
            load();
        } catch (const LoadError &e) {
            return e.message();
        }
        return QString();
    }

    FixtureRoster newRoster;
    FixtureRoster oldRoster;

private:
    TempDir m_dir;
};

int count(const PlayerArray &players)
{
    return loadedPlayerCount(players);
}

qint16 expected(const char *column, int playerId)
{
    return static_cast<qint16>(defaultValue(QString::fromLatin1(column), playerId));
}

} // namespace

TEST(RosterLoader, ReadsEveryColumnIntoItsField)
{
    Rosters r;
    r.newRoster.players[1].name = QStringLiteral("Pettirossi");
    r.newRoster.players[1].fName = QStringLiteral(" Ugo");
    r.newRoster.players[1].height = DbValue::number(79);
    r.newRoster.players[1].weight = DbValue::number(231);
    const auto result = r.load();
    ASSERT_TRUE(result);
    const PlayerRecord &p = result->model.NewPlayers()[1];

    EXPECT_TRUE(p.InUse);
    // Texts come back as stored, padded to the column's width of 12.
    EXPECT_EQ(p.Name, QStringLiteral("Pettirossi  "));
    EXPECT_EQ(p.FName, QStringLiteral(" Ugo        "));
    EXPECT_EQ(p.PlayerId, 2);
    EXPECT_EQ(p.Height, QStringLiteral("6' 07\""));
    EXPECT_EQ(p.Weight, 231);
    // A few fields written out by hand, the rest through the catalogue.
    EXPECT_EQ(p.ChemType, expected("CHEMTYPE", 2));
    EXPECT_EQ(p.PlayRValue, expected("PlayRValue", 2));
    EXPECT_EQ(p.SSTAR_STI, expected("SSTAR_STI", 2));
    EXPECT_EQ(p.Team, expected("Team", 2));
    EXPECT_EQ(p.HOTSPOT_13, expected("HOTSPOT_13", 2));
    for (const PlayerColumn &c : PlayerColumns)
        EXPECT_EQ(p.*c.member, expected(c.column.latin1(), 2)) << c.column.latin1();

    EXPECT_EQ(count(result->model.NewPlayers()), 3);
    EXPECT_EQ(count(result->model.OldPlayers()), 2);
    EXPECT_EQ(result->model.NewPlayers()[3], PlayerRecord{});
    EXPECT_EQ(result->model.OldPlayers()[2], PlayerRecord{});
}

TEST(RosterLoader, RemembersTheNewPlayersTableAsItWasRead)
{
    Rosters r;
    const auto result = r.load();
    ASSERT_TRUE(result);
    const QString table = QDir(r.paths().newDir).filePath(QStringLiteral("players.dbf"));
    EXPECT_EQ(result->model.newPlayersIdentity(),
              TableIdentity::of(TempDir::readFile(table),
                                QFileInfo(table).lastModified().toMSecsSinceEpoch()));
}

TEST(RosterLoader, HotSpotsOnlyFromATableOfExactly205Columns)
{
    const struct
    {
        int newColumns;
        int oldColumns;
    } cases[] = {{205, 205}, {204, 205}, {205, 206}, {62, 48}, {48, 205}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.newColumns << " / " << c.oldColumns);
        Rosters r;
        r.newRoster.playersColumns = c.newColumns;
        r.oldRoster.playersColumns = c.oldColumns;
        const auto result = r.load();
        ASSERT_TRUE(result);
        const RosterModel &m = result->model;
        EXPECT_EQ(m.NewHasHotspots(), c.newColumns == 205);
        EXPECT_EQ(m.OldHasHotspots(), c.oldColumns == 205);
        // A table that has the hot-spot columns but not 205 columns loads them as 0.
        EXPECT_EQ(m.NewPlayers()[0].HOTSPOT_0, c.newColumns == 205 ? expected("HOTSPOT_0", 1) : 0);
        EXPECT_EQ(m.OldPlayers()[1].HOTSPOT_13,
                  c.oldColumns == 205 ? expected("HOTSPOT_13", 2) : 0);
        EXPECT_EQ(m.NewPlayers()[0].OverAllRtg, expected("OverAllRtg", 1));
    }
}

TEST(RosterLoader, NullFirstNameNumberAndRosterPosition)
{
    Rosters r;
    r.newRoster.players[0].set = {{QStringLiteral("FName"), DbValue()},
                                  {QStringLiteral("Number"), DbValue()},
                                  {QStringLiteral("RosterPos"), DbValue()}};
    r.oldRoster.players[1].set = r.newRoster.players[0].set;
    const auto result = r.load();
    ASSERT_TRUE(result);
    for (const PlayerRecord *p : {&result->model.NewPlayers()[0], &result->model.OldPlayers()[1]}) {
        EXPECT_TRUE(p->FName.isEmpty());
        EXPECT_EQ(p->Number, 0);
        EXPECT_EQ(p->RosterPos, 0);
        EXPECT_EQ(p->Position, expected("Position", p->PlayerId));
    }
}

TEST(RosterLoader, ValuesRoundHalvesToEven)
{
    Rosters r;
    r.newRoster.players[0].set = {{QStringLiteral("Speed"), DbValue::number(2.5)},
                                  {QStringLiteral("Quick"), DbValue::number(3.5)},
                                  {QStringLiteral("Jump"), DbValue::number(-2.5)},
                                  {QStringLiteral("Team"), DbValue::number(7.49)}};
    r.newRoster.players[0].height = DbValue::number(79.5);
    r.newRoster.players[0].weight = DbValue::number(200.5);
    const auto result = r.load();
    ASSERT_TRUE(result);
    const PlayerRecord &p = result->model.NewPlayers()[0];
    EXPECT_EQ(p.Speed, 2);
    EXPECT_EQ(p.Quick, 4);
    EXPECT_EQ(p.Jump, -2);
    EXPECT_EQ(p.Team, 7);
    EXPECT_EQ(p.Height, QStringLiteral("6' 08\""));
    EXPECT_EQ(p.Weight, 200);
}

TEST(RosterLoader, AppearanceRowsPairByPositionNotByAppearId)
{
    Rosters r;
    const int heights[] = {63, 91, 92};
    for (int k = 0; k < 3; ++k) {
        r.newRoster.players[static_cast<std::size_t>(k)].height = DbValue::number(heights[k]);
        r.newRoster.players[static_cast<std::size_t>(k)].appearId = 3 - k; // the ids reversed
    }
    r.newRoster.appearanceRows = 5; // more appearance rows than players do no harm
    const auto result = r.load();
    ASSERT_TRUE(result);
    const PlayerArray &p = result->model.NewPlayers();
    EXPECT_EQ(p[0].Height, QStringLiteral("5' 03\""));
    EXPECT_EQ(p[1].Height, QStringLiteral("7' 07\""));
    EXPECT_EQ(p[2].Height, QString());
    EXPECT_EQ(count(p), 3);
}

TEST(RosterLoader, TeamsAndTheirLabels)
{
    Rosters r;
    r.newRoster.teams = {
        {DbValue::number(4), QStringLiteral("Lupi "), QStringLiteral("  Borgoverde")},
        {DbValue::number(9), QStringLiteral("Ferrara"), QStringLiteral("Ferrara  ")},
        {DbValue::number(50), QStringLiteral("Free Agents"), QStringLiteral("")},
    };
    const auto result = r.load();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->teamLabels,
              (QStringList{QStringLiteral("Borgoverde Lupi"), QStringLiteral("Ferrara"),
                           QStringLiteral(" Free Agents")}));
    const TeamTable &t = result->model.Teams();
    for (int slot = 0; slot < PlayerSlots; ++slot) {
        EXPECT_EQ(t[0][slot].Index, 0);
        EXPECT_EQ(t[0][slot].TEAMNUM, 4);
        EXPECT_EQ(t[0][slot].TEAMNAME, QStringLiteral("Lupi"));
        EXPECT_EQ(t[0][slot].CITYNAME, QStringLiteral("Borgoverde"));
        EXPECT_EQ(t[2][slot].Index, 2);
        EXPECT_EQ(t[2][slot].TEAMNUM, 50);
        EXPECT_EQ(t[3][slot], TeamEntry{});
    }
    EXPECT_EQ(AssegnaTeam(9, t), QStringLiteral("Ferrara"));
}

TEST(RosterLoader, TeamNumberStoredAsText)
{
    Rosters r;
    r.newRoster.teamNumType = 'C';
    r.newRoster.teams = {
        {DbValue::text(QStringLiteral(" 12")), QStringLiteral("Gufi"), QStringLiteral("Pianalta")}};
    const auto result = r.load();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->model.Teams()[0][0].TEAMNUM, 12);
}

TEST(RosterLoader, EmptyTablesLoadNothing)
{
    Rosters r;
    r.newRoster.players.clear();
    r.newRoster.teams.clear();
    r.oldRoster.players.clear();
    const auto result = r.load();
    ASSERT_TRUE(result);
    EXPECT_EQ(count(result->model.NewPlayers()), 0);
    EXPECT_EQ(count(result->model.OldPlayers()), 0);
    EXPECT_TRUE(result->teamLabels.isEmpty());
}

TEST(RosterLoader, AMissingTableLoadsNothingAndWritesNoDsnFile)
{
    const struct
    {
        const char *folder;
        const char *file;
    } missing[] = {
        {"nuovo", "players.dbf"},   {"nuovo", "appearance.dbf"},   {"nuovo", "teams.dbf"},
        {"vecchio", "players.dbf"}, {"vecchio", "appearance.dbf"},
    };
    for (const auto &m : missing) {
        SCOPED_TRACE(testing::Message() << m.folder << '/' << m.file);
        Rosters r;
        r.oldRoster.writeTeams = false;
        r.write();
        const RosterPaths paths = r.paths();
        const QString folder = QString::fromLatin1(m.folder) == QLatin1StringView("nuovo")
                                   ? paths.newDir
                                   : paths.oldDir;
        ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QString::fromLatin1(m.file))));
        EXPECT_FALSE(loadRosters(paths));
        EXPECT_TRUE(QDir(paths.programDir).isEmpty());
    }
}

// Only a table that is not there at all makes the load a silent no-op: a folder or a
// FIFO in its place is named in the message.
TEST(RosterLoader, SomethingElseInPlaceOfATableIsReported)
{
    for (const NotAFile &c : notAFileCases()) {
        SCOPED_TRACE(c.what);
        Rosters r;
        r.write();
        const QString players = QDir(r.paths().oldDir).filePath(QStringLiteral("players.dbf"));
        ASSERT_TRUE(QFile::remove(players));
        c.make(players);
        try {
            loadRosters(r.paths());
            ADD_FAILURE() << "no LoadError";
        } catch (const LoadError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("roster vecchio"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("players.dbf non è un file regolare")))
                << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.described))) << e.what();
        }
    }
}

TEST(RosterLoader, OldRosterNeedsNoTeamsTable)
{
    Rosters r;
    r.oldRoster.writeTeams = false;
    EXPECT_TRUE(r.load());
}

TEST(RosterLoader, WritesBothDsnFilesWithTheirDirectories)
{
    Rosters r;
    const RosterPaths paths = r.paths();
    const QString current = dsnFilePath(paths.programDir, DsnCurrent);
    QFile stale(current);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("[ODBC]\r\nSourceDB=/altrove\r\n");
    stale.close();

    ASSERT_TRUE(r.load());
    EXPECT_EQ(readDsnSourceDb(current), paths.newDir);
    EXPECT_EQ(readDsnSourceDb(dsnFilePath(paths.programDir, DsnOlder)), paths.oldDir);
}

TEST(RosterLoader, IdentityRuleOnLoadedRecords)
{
    Rosters r;
    r.newRoster.players = numberedPlayers(0);
    r.oldRoster.players = numberedPlayers(0);
    const auto add = [](FixtureRoster &roster, int id, const char *fName, const char *name) {
        FixturePlayer p;
        p.playerId = id;
        p.fName = QString::fromLatin1(fName);
        p.name = QString::fromLatin1(name);
        roster.players.push_back(p);
    };
    add(r.newRoster, 3061, "Aldo", "Rossi");
    add(r.newRoster, 3062, "Aldo", "Rossi");
    add(r.newRoster, 3063, "Bruno", "Verdi");
    add(r.oldRoster, 3061, "Aldo", "ROSSI");
    add(r.oldRoster, 17, "Aldo", "Rossi");
    add(r.oldRoster, 3063, "Bruno", "verdi");
    const auto result = r.load();
    ASSERT_TRUE(result);
    const PlayerArray &n = result->model.NewPlayers();
    const PlayerArray &o = result->model.OldPlayers();
    const double numIdMax = numericValue(u"3061");
    EXPECT_TRUE(isSamePlayer(n[0], o[0], numIdMax)); // at NumIdMax: by id
    EXPECT_FALSE(isSamePlayer(n[0], o[1], numIdMax));
    EXPECT_TRUE(isSamePlayer(n[1], o[1], numIdMax)); // one above: by the padded names
    EXPECT_FALSE(isSamePlayer(n[1], o[0], numIdMax));
    EXPECT_FALSE(isSamePlayer(n[2], o[2], numIdMax)); // letter case differs
}

TEST(RosterLoader, ABadValueStopsTheLoadNamingTableRowAndColumn)
{
    using Change = std::function<void(Rosters &)>;
    const auto setNew = [](int row, const char *column, DbValue value) -> Change {
        return [=](Rosters &r) {
            r.newRoster.players[static_cast<std::size_t>(row)].set.push_back(
                {QString::fromLatin1(column), value});
        };
    };
    const struct
    {
        const char *why;
        Change change;
        std::vector<const char *> mentions;
    } cases[] = {
        {"Null Team",
         setNew(1, "Team", DbValue()),
         {"roster nuovo", "tabella players", "riga 2", "colonna Team", "Null"}},
        {"40000 in a 16-bit column",
         setNew(2, "Speed", DbValue::number(40000)),
         {"tabella players", "riga 3", "colonna Speed", "40000"}},
        {"-32769 in a 16-bit column",
         setNew(0, "PlayerId", DbValue::number(-32769)),
         {"riga 1", "colonna PlayerId", "-32769"}},
        {"Null Name", setNew(0, "Name", DbValue()), {"tabella players", "riga 1", "colonna Name"}},
        {"Null hot spot", setNew(0, "HOTSPOT_4", DbValue()), {"riga 1", "colonna HOTSPOT_4"}},
        {"Null height",
         [](Rosters &r) { r.newRoster.players[1].height = DbValue(); },
         {"tabella appearance", "riga 2", "colonna Height"}},
        {"appearance shorter than players",
         [](Rosters &r) { r.newRoster.appearanceRows = 2; },
         {"roster nuovo", "tabella appearance", "riga 3"}},
        {"more than 2001 players",
         [](Rosters &r) { r.newRoster.players = numberedPlayers(2002); },
         {"tabella players", "riga 2002", "2001"}},
        {"more than 151 teams",
         [](Rosters &r) {
             r.newRoster.teams.clear();
             for (int i = 0; i < 152; ++i)
                 r.newRoster.teams.push_back(
                     {DbValue::number(i), QStringLiteral("Squadra"), QStringLiteral("Citta")});
         },
         {"tabella teams", "riga 152", "151"}},
        {"Null TEAMNUM",
         [](Rosters &r) { r.newRoster.teams[1].teamNum = DbValue(); },
         {"tabella teams", "riga 2", "colonna TEAMNUM"}},
        {"Null CITYNAME",
         [](Rosters &r) { r.newRoster.teams[0].cityName = QString(); },
         {"tabella teams", "riga 1", "colonna CITYNAME"}},
        {"TEAMNUM text that is no number",
         [](Rosters &r) {
             r.newRoster.teamNumType = 'C';
             r.newRoster.teams = {{DbValue::text(QStringLiteral("x1")), QStringLiteral("Gufi"),
                                   QStringLiteral("Pianalta")}};
         },
         {"tabella teams", "riga 1", "colonna TEAMNUM", "x1"}},
        {"a bad value in the old roster",
         [](Rosters &r) {
             r.oldRoster.players[1].set.push_back({QStringLiteral("Clutch"), DbValue()});
         },
         {"roster vecchio", "tabella players", "riga 2", "colonna Clutch"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Rosters r;
        c.change(r);
        const QString message = r.loadError();
        ASSERT_FALSE(message.isEmpty()) << "no LoadError";
        for (const char *m : c.mentions)
            EXPECT_TRUE(message.contains(QString::fromUtf8(m))) << message.toStdString();
        // Whether rosters stay in use is for the caller to say: it knows if any were loaded.
        EXPECT_FALSE(message.contains(QStringLiteral("Restano in uso"))) << message.toStdString();
    }
}

// The two rosters are read side by side; the new one's failure is the one said, as
// when they were read one after the other.
TEST(RosterLoader, WhenBothRostersFailTheNewOneIsSaid)
{
    Rosters r;
    r.newRoster.players[2].set.push_back({QStringLiteral("Speed"), DbValue::number(40000)});
    r.oldRoster.players[1].set.push_back({QStringLiteral("Clutch"), DbValue()});
    const QString message = r.loadError();
    EXPECT_TRUE(message.contains(QStringLiteral("roster nuovo"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("riga 3"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("roster vecchio"))) << message.toStdString();
}

TEST(RosterLoader, AnEngineErrorBecomesALoadError)
{
    Rosters r;
    r.write();
    QFile players(QDir(r.paths().oldDir).filePath(QStringLiteral("players.dbf")));
    ASSERT_TRUE(players.open(QIODevice::WriteOnly | QIODevice::Truncate));
    players.write("questo non è un file dbf");
    players.close();
    try {
        loadRosters(r.paths());
        FAIL() << "no LoadError";
    } catch (const LoadError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("roster vecchio"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("tabella players"))) << e.what();
    }
}

// The model knows the code page of the new roster's players table, which the CSV
// export writes in: a table of another writer marked 1250, and a table without a mark.
TEST(RosterLoader, KeepsTheCodePageOfTheNewPlayers)
{
    TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("programma"));
    const QString marked =
        dir.copyFixtureFolder(QStringLiteral("roster_cp1250"), QStringLiteral("a"));
    const QString unmarked =
        dir.copyFixtureFolder(QStringLiteral("roster_cp1250"), QStringLiteral("b"));
    QFile players(unmarked + QStringLiteral("/players.dbf"));
    ASSERT_TRUE(players.open(QIODevice::ReadWrite));
    ASSERT_TRUE(players.seek(29));
    ASSERT_EQ(players.write(QByteArray(1, '\0')), 1);
    players.close();

    const QString program = dir.file(QStringLiteral("programma"));
    const std::optional<LoadResult> a = loadRosters({marked, unmarked, program});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->model.newCodePage(), 1250);
    EXPECT_EQ(a->model.NewPlayers()[0].Name.trimmed(), QString::fromUtf8("Dvořák"));
    EXPECT_EQ(a->model.NewPlayers()[2].FName.trimmed(), QString::fromUtf8("Ślęzak"));
    EXPECT_EQ(a->teamLabels.value(0), QString::fromUtf8("Kraków Orły"));
    const std::optional<LoadResult> b = loadRosters({unmarked, marked, program});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->model.newCodePage(), 1252);
}
