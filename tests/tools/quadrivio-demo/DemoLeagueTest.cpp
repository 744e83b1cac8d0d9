#include "TempDir.h"

#include "core/readers/RosterLoader.h"
#include "core/roster/CodeTables.h"
#include "core/roster/PlayerIdentity.h"
#include "core/roster/TextValues.h"
#include "core/rosterdb/RosterDb.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct Demo
{
    Demo()
    {
        QDir(dir.path()).mkpath(QStringLiteral("programma"));
        summary = makeDemoLeague(dir.path(), 7);
        result = loadRosters(paths());
    }

    RosterPaths paths() const
    {
        return {dir.file(QStringLiteral("nuovo")), dir.file(QStringLiteral("vecchio")),
                dir.file(QStringLiteral("programma"))};
    }

    TempDir dir;
    DemoLeagueSummary summary;
    std::optional<LoadResult> result;
};

// A file's bytes without the date of last update (header bytes 1 to 3).
QByteArray undated(const QString &path)
{
    QByteArray bytes = TempDir::readFile(path);
    if (bytes.size() > 3)
        bytes.replace(1, 3, QByteArray(3, '\0'));
    return bytes;
}

const char *const DemoFiles[] = {
    "nuovo/players.dbf",      "nuovo/appearance.dbf", "nuovo/teams.dbf", "vecchio/players.dbf",
    "vecchio/appearance.dbf", "vecchio/teams.dbf",    "playmap.dbf",
};

} // namespace

TEST(DemoLeague, LoadsWithHotSpotsAndTheFreeAgentsAtRow46)
{
    const Demo demo;
    ASSERT_TRUE(demo.result);
    const RosterModel &m = demo.result->model;
    EXPECT_TRUE(m.NewHasHotspots());
    EXPECT_TRUE(m.OldHasHotspots());
    EXPECT_EQ(loadedPlayerCount(m.NewPlayers()), demo.summary.newPlayers);
    EXPECT_EQ(loadedPlayerCount(m.OldPlayers()), demo.summary.oldPlayers);
    EXPECT_EQ(demo.summary.newPlayers, 1500);
    EXPECT_GT(demo.summary.oldPlayers, 1400);

    ASSERT_EQ(demo.result->teamLabels.size(), 47);
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(m.Teams()[static_cast<std::size_t>(i)][0].TEAMNUM, i);
    EXPECT_EQ(m.Teams()[46][0].TEAMNUM, DemoFreeAgentsTeam);
    EXPECT_EQ(demo.result->teamLabels.at(46), QStringLiteral("Free Agents"));
    EXPECT_EQ(AssegnaTeam(7, m.Teams()), QStringLiteral("Tempesta")); // city = name
    EXPECT_EQ(AssegnaTeam(0, m.Teams()), QStringLiteral("Roccalupa Lupi Grigi"));
}

TEST(DemoLeague, PlayersArePlausible)
{
    const Demo demo;
    ASSERT_TRUE(demo.result);
    const RosterModel &m = demo.result->model;
    QSet<int> teamNumbers;
    for (const auto &row : m.Teams())
        teamNumbers.insert(row[0].TEAMNUM);
    int stars = 0;
    QHash<int, int> perTeam;
    const int count = loadedPlayerCount(m.NewPlayers());
    for (int i = 0; i < count; ++i) {
        const PlayerRecord &p = m.NewPlayers()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(p.Name.toStdString());
        EXPECT_TRUE(teamNumbers.contains(p.Team));
        EXPECT_GE(p.OverAllRtg, 25);
        EXPECT_LE(p.OverAllRtg, 99);
        EXPECT_LE(p.PlayRValue, 9999);
        EXPECT_FALSE(AssegnaPos(p.Position).isEmpty());
        EXPECT_FALSE(AssegnaPos(p.Position2).isEmpty());
        EXPECT_FALSE(AssegnaRoosterPos(p.RosterPos).isEmpty());
        EXPECT_FALSE(p.Height.isEmpty());
        EXPECT_TRUE(p.IsPlayable == 0 || p.IsPlayable == 1);
        EXPECT_GE(p.Superstar, 0);
        EXPECT_LE(p.Validsstar, 255);
        EXPECT_EQ(p.Superstar & ~p.Validsstar, 0);
        stars += p.Superstar != 0;
        ++perTeam[p.Team];
    }
    EXPECT_GT(stars, 0);
    for (int team = 0; team < 46; ++team)
        EXPECT_EQ(perTeam.value(team), 15) << team;
}

// The old roster is an earlier release: most players are found, some by name, with
// changed ratings and trades; rookies and names in other letter case are not found.
TEST(DemoLeague, OldRosterDiffersAsAnEarlierRelease)
{
    const Demo demo;
    ASSERT_TRUE(demo.result);
    const PlayerArray &n = demo.result->model.NewPlayers();
    const PlayerArray &o = demo.result->model.OldPlayers();
    const double numIdMax = numericValue(u"3061");
    const int newCount = loadedPlayerCount(n);
    const int oldCount = loadedPlayerCount(o);
    int found = 0, notFound = 0, foundByName = 0, traded = 0, changed = 0;
    for (int i = 0; i < newCount; ++i) {
        const PlayerRecord &p = n[static_cast<std::size_t>(i)];
        const PlayerRecord *match = nullptr;
        // Found at his own index or later, as the program looks.
        for (int k = i; k < oldCount && !match; ++k) {
            if (isSamePlayer(p, o[static_cast<std::size_t>(k)], numIdMax))
                match = &o[static_cast<std::size_t>(k)];
        }
        if (!match) {
            ++notFound;
            continue;
        }
        ++found;
        foundByName += p.PlayerId > numIdMax;
        traded += match->Team != p.Team;
        changed += match->OverAllRtg != p.OverAllRtg || match->Speed != p.Speed;
    }
    EXPECT_GT(found, 1400);
    EXPECT_GE(notFound, 40); // the rookies, and names now in other letter case
    EXPECT_LT(notFound, 60);
    EXPECT_GT(foundByName, 40);
    EXPECT_GT(traded, 20);
    EXPECT_GT(changed, 200);
}

TEST(DemoLeague, PlaymapHasOneRowPerLeagueTeam)
{
    const Demo demo;
    EXPECT_EQ(demo.summary.playmapRows, DemoLeagueTeams);
    RosterDb db;
    db.openFolder(demo.dir.path());
    RowSet rows = db.select(QStringLiteral("Select * from playmap"));
    rows.moveFirst();
    int team = 0;
    for (; !rows.eof(); rows.moveNext(), ++team) {
        EXPECT_EQ(rows.field(u"TEAMNUM").toNumber(), team);
        for (const char16_t *column : {u"OFF_1", u"OFF_2", u"OFF_3", u"OFF_4", u"OFF_6"}) {
            const double code = rows.field(QStringView(column)).toNumber();
            EXPECT_TRUE(code >= 0 && code <= 29) << code;
        }
        EXPECT_TRUE(rows.field(u"DEF_6").isNumber());
    }
    EXPECT_EQ(team, DemoLeagueTeams);
}

TEST(DemoLeague, SameSeedSameFiles)
{
    TempDir a;
    TempDir b;
    TempDir c;
    makeDemoLeague(a.path(), 11);
    makeDemoLeague(b.path(), 11);
    makeDemoLeague(c.path(), 12);
    for (const char *file : DemoFiles) {
        const QString name = QString::fromLatin1(file);
        EXPECT_FALSE(undated(a.file(name)).isEmpty()) << file;
        EXPECT_EQ(undated(a.file(name)), undated(b.file(name))) << file;
    }
    EXPECT_NE(undated(a.file(QStringLiteral("nuovo/players.dbf"))),
              undated(c.file(QStringLiteral("nuovo/players.dbf"))));
}
