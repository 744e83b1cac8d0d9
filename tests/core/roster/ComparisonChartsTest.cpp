#include "ModelFixture.h"
#include "RosterFolder.h"
#include "TempDir.h"
#include "TradePair.h"

#include "core/readers/RosterLoader.h"
#include "core/roster/ComparisonCharts.h"
#include "core/roster/RatingsCsv.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Both rosters of a folder pair, loaded by the program's loader.
struct Loaded
{
    Loaded(const FixtureRoster &newRoster, const FixtureRoster &oldRoster)
    {
        writeRoster(dir.file(QStringLiteral("nuovo")), newRoster);
        writeRoster(dir.file(QStringLiteral("vecchio")), oldRoster);
        load();
    }
    explicit Loaded(quint64 demoSeed)
    {
        makeDemoLeague(dir.path(), demoSeed);
        load();
    }
    void load()
    {
        QDir(dir.path()).mkpath(QStringLiteral("programma"));
        model = loadRosters({dir.file(QStringLiteral("nuovo")), dir.file(QStringLiteral("vecchio")),
                             dir.file(QStringLiteral("programma"))})
                    ->model;
    }

    TempDir dir;
    RosterModel model;
};

// The list as the window shows it: the rows of the teams numbered teams, by team.
struct Listed
{
    Listed(const RosterModel &model, std::vector<qint16> teams, unsigned flags = 0)
        : comparison(model, 3061, 0)
        , list(model, comparison.columns())
    {
        list.setRows(comparison.shownPlayers(teams, flags), 1);
    }
    ComparisonCharts charts() const { return comparisonCharts(list, defaultChartColumn(list)); }

    RosterComparison comparison;
    ComparisonList list;
};

std::vector<int> counts(const ChangeHistogram &h)
{
    return {h.counts.begin(), h.counts.end()};
}

// The histogram with `n` players in the bin of each change.
std::vector<int> histogramOf(std::initializer_list<std::pair<int, int>> changeAndCount)
{
    std::vector<int> bins(ChangeHistogram::BinCount, 0);
    for (const auto &[change, n] : changeAndCount)
        bins[static_cast<std::size_t>(ChangeHistogram::binOf(change))] += n;
    return bins;
}

PlayerRecord record(qint16 id, qint16 team, qint16 overall)
{
    PlayerRecord p;
    p.InUse = true;
    p.PlayerId = id;
    p.Name = QStringLiteral("Cognome%1").arg(id);
    p.FName = QStringLiteral("Nome");
    p.Team = team;
    p.OverAllRtg = overall;
    return p;
}

} // namespace

// On the trade pair, Valdimare Aironi keeps Rossi (70 to 72) and Àlvarez (55): 62.5
// before, 63.5 after. Pietrafonda Falchi has Bianchi, traded in at 60, and Verdi, whose
// capitals leave him without an old record, as the free agents' Nuovo is: those two
// are in no figure.
TEST(ComparisonCharts, TeamAveragesAndTheHistogramAreThoseOfTheListedRows)
{
    const Loaded l(tradepair::newRoster(), tradepair::oldRoster());
    const Listed all(l.model, {0, 7, 50});
    ASSERT_EQ(all.list.columns()[static_cast<std::size_t>(defaultChartColumn(all.list))].header,
              QStringLiteral("OverAll"));
    const ComparisonCharts charts = all.charts();
    EXPECT_EQ(charts.rating, QStringLiteral("OverAll"));
    ASSERT_EQ(charts.teams.size(), 2u);
    const TeamAverage &aironi = charts.teams[0]; // the larger rise first
    EXPECT_EQ(aironi.team, 0);
    EXPECT_EQ(aironi.label, QStringLiteral("Valdimare Aironi"));
    EXPECT_EQ(aironi.players, 2);
    EXPECT_DOUBLE_EQ(aironi.oldAverage, 62.5);
    EXPECT_DOUBLE_EQ(aironi.newAverage, 63.5);
    EXPECT_DOUBLE_EQ(aironi.change(), 1.0);
    const TeamAverage &falchi = charts.teams[1];
    EXPECT_EQ(falchi.label, QStringLiteral("Pietrafonda Falchi"));
    EXPECT_EQ(falchi.players, 1);
    EXPECT_DOUBLE_EQ(falchi.oldAverage, 60.0);
    EXPECT_DOUBLE_EQ(falchi.newAverage, 60.0);
    EXPECT_EQ(counts(charts.histogram), histogramOf({{0, 2}, {2, 1}}));
    EXPECT_EQ(charts.withoutOldRecord, 2);

    // Another rating: every ratedPlayer keeps his other ratings.
    const ComparisonCharts last = comparisonCharts(all.list, chartColumns(all.list).back());
    EXPECT_EQ(counts(last.histogram), histogramOf({{0, 3}}));

    // The filters of the list are the charts' too: only the trade is left.
    const Listed traded(l.model, {0, 7, 50}, ChangedTeam);
    const ComparisonCharts tradeCharts = traded.charts();
    ASSERT_EQ(tradeCharts.teams.size(), 1u);
    EXPECT_EQ(tradeCharts.teams[0].label, QStringLiteral("Pietrafonda Falchi"));
    EXPECT_EQ(counts(tradeCharts.histogram), histogramOf({{0, 1}}));
    EXPECT_EQ(tradeCharts.withoutOldRecord, 0);
}

TEST(ComparisonCharts, ChangesPastTenShareTheBinsBelowAndBeyond)
{
    struct Case
    {
        int change;
        int bin;
        const char *label;
        int sign;
    };
    const Case cases[] = {
        {-40, 0, "< -10", -1}, {-11, 0, "< -10", -1}, {-10, 1, "-10", -1},
        {-1, 10, "-1", -1},    {0, 11, "0", 0},       {1, 12, "+1", 1},
        {10, 21, "+10", 1},    {11, 22, "> +10", 1},  {99, 22, "> +10", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChangeHistogram::binOf(c.change), c.bin) << c.change;
        EXPECT_EQ(ChangeHistogram::binLabel(c.bin), QLatin1String(c.label)) << c.change;
        EXPECT_EQ(ChangeHistogram::binSign(c.bin), c.sign) << c.change;
    }
    EXPECT_EQ(ChangeHistogram::BinCount, 23);
}

// Teams of the same change, one by a third of three players, one by two sixths of six,
// are in the order of their labels, whatever the rounding of their averages; a change
// past the reach is counted in its end bin.
TEST(ComparisonCharts, EqualChangesGoByLabelAndLargeOnesInTheEndBins)
{
    std::vector<PlayerRecord> news;
    std::vector<PlayerRecord> olds;
    const auto add = [&](qint16 team, qint16 before, qint16 after) {
        const auto id = static_cast<qint16>(news.size() + 1);
        olds.push_back(record(id, team, before));
        news.push_back(record(id, team, after));
    };
    for (int i = 0; i < 3; ++i)
        add(2, 60, i == 0 ? 61 : 60); // Zeta: +1/3
    for (int i = 0; i < 6; ++i)
        add(1, 70, i < 2 ? 71 : 70); // Alfa: +2/6
    add(3, 50, 38);                  // Medio: -12
    add(3, 50, 61);                  // and +11
    RosterModel model =
        rosterModel({{1, "Alfa", "Lupi"}, {2, "Zeta", "Orsi"}, {3, "Medio", "Cervi"}}, news);
    for (std::size_t i = 0; i < olds.size(); ++i)
        model.OldPlayers()[i] = olds[i];

    const Listed listed(model, {1, 2, 3});
    const ComparisonCharts charts = listed.charts();
    ASSERT_EQ(charts.teams.size(), 3u);
    EXPECT_EQ(charts.teams[0].label, QStringLiteral("Alfa Lupi"));
    EXPECT_EQ(charts.teams[1].label, QStringLiteral("Zeta Orsi"));
    EXPECT_EQ(charts.teams[2].label, QStringLiteral("Medio Cervi"));
    EXPECT_DOUBLE_EQ(charts.teams[2].change(), -0.5);
    EXPECT_EQ(counts(charts.histogram), histogramOf({{0, 6}, {1, 3}, {-12, 1}, {11, 1}}));
}

// Over the demo league, every listed player is in the histogram or among those without
// an old record, once, and in his team's average when he is in the histogram.
TEST(ComparisonCharts, EveryListedPlayerOfTheDemoLeagueIsCountedOnce)
{
    const Loaded l(DemoDefaultSeed);
    std::vector<qint16> teams;
    for (const TeamEntry &t :
         {l.model.Teams()[0][0], l.model.Teams()[5][0], l.model.Teams()[FreeAgentsTeamRow][0]})
        teams.push_back(t.TEAMNUM);
    const Listed listed(l.model, teams);
    ASSERT_GT(listed.list.rowCount(), 0);
    for (int column : chartColumns(listed.list)) {
        const ComparisonCharts charts = comparisonCharts(listed.list, column);
        SCOPED_TRACE(charts.rating.toStdString());
        EXPECT_EQ(charts.histogram.total() + charts.withoutOldRecord, listed.list.rowCount());
        int inTeams = 0;
        for (const TeamAverage &t : charts.teams)
            inTeams += t.players;
        EXPECT_EQ(inTeams, charts.histogram.total());
    }
}

TEST(ComparisonCharts, ImagesAreWrittenAllOrNone)
{
    TempDir out;
    const QStringList paths =
        writeChartImages(out.path(), {{QStringLiteral("uno"), QByteArray("\x89PNG a")},
                                      {QStringLiteral("due"), QByteArray("\x89PNG b")}});
    EXPECT_EQ(paths, (QStringList{out.path() + QDir::separator() + QStringLiteral("uno.png"),
                                  out.path() + QDir::separator() + QStringLiteral("due.png")}));
    EXPECT_EQ(TempDir::readFile(paths[1]), QByteArray("\x89PNG b"));

    // A name that cannot be a file's, or a missing folder: nothing is written.
    TempDir untouched;
    const auto fails = [](const QString &dir, const QString &second) {
        try {
            writeChartImages(dir, {{QStringLiteral("uno"), "a"}, {second, "b"}});
        } catch (const CsvExportError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(fails(untouched.path(), QStringLiteral("a/b")).contains(QStringLiteral("a/b")));
    EXPECT_FALSE(fails(untouched.file(QStringLiteral("missing")), QStringLiteral("due")).isEmpty());
    EXPECT_TRUE(QDir(untouched.path()).isEmpty());
    EXPECT_EQ(teamChartName(QStringLiteral("Lega"), QStringLiteral("OverAll")),
              QStringLiteral("Confronto Lega OverAll squadre"));
    EXPECT_EQ(changeChartName(QStringLiteral("Lega"), QStringLiteral("OverAll")),
              QStringLiteral("Confronto Lega OverAll variazioni"));
}
