#include "core/roster/RatingsTable.h"

#include "ModelFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

PlayerRecord player(qint16 id, const char *name, qint16 team, qint16 position = 0,
                    qint16 position2 = 1)
{
    PlayerRecord p;
    p.InUse = true;
    p.PlayerId = id;
    p.Name = QString::fromUtf8(name);
    p.FName = QStringLiteral("Nome%1").arg(id);
    p.Team = team;
    p.Position = position;
    p.Position2 = position2;
    p.Weight = 200;
    return p;
}

// A league of 47 team rows like the game's: 30 league teams, specials, and the free
// agents (team 50) at row 46.
std::vector<ModelTeam> gameTeams()
{
    std::vector<ModelTeam> teams;
    for (int r = 0; r < 47; ++r)
        teams.push_back({static_cast<qint16>(r == 46 ? 50 : r), "Citta", "Squadra"});
    return teams;
}

std::vector<int> ids(const RatingsList &list)
{
    std::vector<int> out;
    for (int r = 0; r < list.rowCount(); ++r)
        out.push_back(list.text(r, 0).toInt());
    return out;
}

QStringList column(const RatingsList &list, int c)
{
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r)
        out.append(list.text(r, c - 1));
    return out;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

} // namespace

TEST(RatingsTable, ColumnsAreFortyEightOrSixtyTwo)
{
    QStringList headers;
    for (const RatingsColumn &c : ratingsColumns(true))
        headers.append(QString(c.header));
    EXPECT_EQ(
        headers.mid(0, 48).join(QLatin1Char('|')),
        QStringLiteral("Order PlayerId|Team|Name|FName|Num|Pos|Pos2|Height|Weight|OverAll|"
                       "PValue|FG|3PT|FT|DNK|BLK|STL|ORE|DRE|BAL|OFF|DEF|Speed|Quick|Jump|"
                       "Dribble|DStrength|DHardy|ShootRang|Fatigue|InsideSc|Primacy|ScoreArea|"
                       "DPack|3PTAtt|3PTSty|Clutch|Superstar|ValidStar|Alchimia|High Flyer|"
                       "Play Maker|Power|Shooter|Stopper Outside|Stopper Inside|"
                       "Scorer Outside|Scorer Inside"));
    ASSERT_EQ(headers.size(), 62);
    for (int h = 0; h < 14; ++h)
        EXPECT_EQ(headers[48 + h], QStringLiteral("HOTSPOT_%1").arg(h));
    EXPECT_EQ(ratingsColumns(false).size(), 48u);

    const auto cols = ratingsColumns(true);
    EXPECT_EQ(cols[0].width, 0);
    EXPECT_EQ(cols[1].width, 2000);
    EXPECT_EQ(cols[4].width, 510);
    EXPECT_EQ(cols[37].width, 800);
    EXPECT_EQ(cols[38].width, 800);
    EXPECT_EQ(cols[61].width, 700);
}

TEST(RatingsTable, RowShowsLabelsAndNumbersInListOrder)
{
    PlayerRecord p = player(1234, "Rossi  ", 7, 4, 9);
    p.Number = 33;
    p.Height = QStringLiteral("6' 07\"");
    p.Weight = 95;
    p.Validsstar = 129;
    p.ChemType = 3;
    p.SSTAR_SH = 11;  // column 44, before the two stoppers and the scorers
    p.SSTAR_SCO = 12; // column 47
    p.HOTSPOT_0 = -1;
    p.HOTSPOT_13 = 14;
    const QStringList row = ratingsRow(p, QStringLiteral("Borgo Aquile"), true);
    ASSERT_EQ(row.size(), 62);
    struct Cell
    {
        int column; // from 1
        const char *text;
    };
    for (const Cell &c : {Cell{1, "1234"}, Cell{2, "Borgo Aquile"}, Cell{3, "Rossi  "},
                          Cell{4, "Nome1234"}, Cell{5, "33"}, Cell{6, "PG"}, Cell{7, ""},
                          Cell{8, "6' 07\""}, Cell{9, "95"}, Cell{39, "129"}, Cell{40, "3"},
                          Cell{44, "11"}, Cell{47, "12"}, Cell{49, "-1"}, Cell{62, "14"}})
        EXPECT_EQ(row[c.column - 1], QString::fromUtf8(c.text)) << c.column;
    EXPECT_EQ(ratingsRow(p, QString(), false).size(), 48);
}

TEST(RatingsTable, TeamEntriesKeepTheirRows)
{
    // Row 1 is loaded with empty names: it has no entry, and the rows after it keep
    // their own.
    const RosterModel m = rosterModel(
        {{0, "Borgo", "Aquile"}, {1, "", ""}, {2, "Lupi", "Lupi"}, {3, "", "Orsi"}}, {});
    const std::vector<TeamScopeEntry> entries = teamScopeEntries(m.Teams());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Tutte le squadre della lega"));
    EXPECT_EQ(entries[1].text, QStringLiteral("Tutte le squadre della lega + free agents"));
    EXPECT_EQ(entries[2].text, QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(entries[3].text, QStringLiteral("Lupi"));
    EXPECT_EQ(entries[4].text, QStringLiteral(" Orsi"));
    EXPECT_EQ(teamScopeRows(entries, 2, m.Teams()), std::vector<int>{0});
    EXPECT_EQ(teamScopeRows(entries, 3, m.Teams()), std::vector<int>{2});
    EXPECT_EQ(teamScopeRows(entries, 4, m.Teams()), std::vector<int>{3});
}

TEST(RatingsTable, LeagueRowsAreTheLoadedOnesOfZeroToTwentyNine)
{
    const RosterModel game = rosterModel(gameTeams(), {});
    const std::vector<TeamScopeEntry> entries = teamScopeEntries(game.Teams());
    EXPECT_EQ(teamScopeRows(entries, -1, game.Teams()), range(0, 29));
    EXPECT_EQ(teamScopeRows(entries, 0, game.Teams()), range(0, 29));
    std::vector<int> withFreeAgents = range(0, 29);
    withFreeAgents.push_back(46);
    EXPECT_EQ(teamScopeRows(entries, 1, game.Teams()), withFreeAgents);

    // Three teams: the zeroed rows after them are no teams, and no row 46 exists.
    const RosterModel small = rosterModel({{0, "A", "A"}, {1, "B", "B"}, {2, "C", "C"}}, {});
    const std::vector<TeamScopeEntry> few = teamScopeEntries(small.Teams());
    EXPECT_EQ(teamScopeRows(few, 0, small.Teams()), range(0, 2));
    EXPECT_EQ(teamScopeRows(few, 1, small.Teams()), range(0, 2));
}

TEST(RatingsTable, PositionFilter)
{
    struct Case
    {
        int slot; // box cleared: 0 primary, 1 secondary; -1 none
        int code;
        qint16 position;
        qint16 position2;
        bool listed;
    };
    const Case cases[] = {
        {-1, 0, 0, 1, true},
        {0, 4, 4, 3, false}, // primary PG cleared
        {0, 4, 3, 4, true},  // ... does not look at the secondary position
        {1, 4, 3, 4, false}, // secondary PG cleared
        {1, 4, 4, 3, true},
        {0, 0, 0, 0, false}, // primary C cleared; the secondary C box is still checked
        {1, 2, 0, 7, true},  // secondary outside 0..4: the primary alone decides
        {0, 2, 2, 7, false},
        {0, 1, -1, 5, true}, // both outside: always listed
        {1, 1, 9, -3, true},
    };
    for (const Case &c : cases) {
        PositionFilter filter;
        if (c.slot >= 0)
            filter.setShown(c.slot, c.code, false);
        EXPECT_EQ(filter.passes(c.position, c.position2), c.listed)
            << c.slot << "/" << c.code << " " << c.position << "," << c.position2;
    }
}

TEST(RatingsTable, OneTeamIsSortedByNameWithoutRegardToCase)
{
    const RosterModel m =
        rosterModel({{5, "Borgo", "Aquile"}, {6, "Lupi", "Lupi"}},
                    {player(1, "Conti", 5), player(2, "bianchi", 5), player(3, "Alberti", 6),
                     player(4, "Zeta", 5), player(5, "Bianchi", 5)});
    RatingsList list;
    list.listTeamRows(m, std::vector<int>{0}, PositionFilter());
    // Equal names keep their roster order.
    EXPECT_EQ(ids(list), (std::vector<int>{2, 5, 1, 4}));
    EXPECT_EQ(column(list, 2), QStringList(4, QStringLiteral("Borgo Aquile")));
    EXPECT_EQ(list.order(), RatingsList::Order::Ascending);
    EXPECT_EQ(list.sortColumn(), 3);
}

TEST(RatingsTable, LeagueWithFreeAgentsSortsThemInByTeam)
{
    std::vector<ModelTeam> teams = gameTeams();
    teams[0] = {0, "Zara", "Zebre"};
    teams[1] = {1, "Ancona", "Api"};
    teams[46] = {50, "Free", "Agents"};
    for (int r = 2; r < 46; ++r)
        teams[static_cast<std::size_t>(r)] = {static_cast<qint16>(r), "Team", "Lontano"};
    const RosterModel m =
        rosterModel(teams, {player(1, "Uno", 0), player(2, "Due", 50), player(3, "Tre", 1),
                            player(4, "Quattro", 40), player(5, "Cinque", 0)});
    const std::vector<TeamScopeEntry> entries = teamScopeEntries(m.Teams());
    RatingsList league;
    league.listTeamRows(m, teamScopeRows(entries, 0, m.Teams()), PositionFilter());
    // Team 40 is a special team (row 40): not part of the league.
    EXPECT_EQ(ids(league), (std::vector<int>{3, 5, 1}));

    RatingsList withAgents;
    withAgents.listTeamRows(m, teamScopeRows(entries, 1, m.Teams()), PositionFilter());
    EXPECT_EQ(ids(withAgents), (std::vector<int>{3, 2, 5, 1}));
    EXPECT_EQ(column(withAgents, 2),
              (QStringList{QStringLiteral("Ancona Api"), QStringLiteral("Free Agents"),
                           QStringLiteral("Zara Zebre"), QStringLiteral("Zara Zebre")}));
    EXPECT_EQ(withAgents.sortColumn(), 2);
}

TEST(RatingsTable, OneSortAtTheEndEqualsOneSortPerTeam)
{
    // Teams whose labels differ only in letter case compare equal, so the order
    // among them is the one the sorts leave: the check is on ties.
    const RosterModel m =
        rosterModel({{0, "Lupi", "Lupi"}, {1, "lupi", "lupi"}, {2, "Aquile", "Aquile"}},
                    {player(1, "B", 1), player(2, "a", 0), player(3, "C", 2), player(4, "A", 0),
                     player(5, "b", 1), player(6, "D", 0)});
    RatingsList stepwise;
    stepwise.appendTeamRows(m, 0, true, PositionFilter());
    stepwise.appendTeamRows(m, 1, false, PositionFilter());
    stepwise.appendTeamRows(m, 2, false, PositionFilter());
    RatingsList once;
    once.listTeamRows(m, std::vector<int>{0, 1, 2}, PositionFilter());
    EXPECT_EQ(ids(once), ids(stepwise));
    EXPECT_EQ(ids(once), (std::vector<int>{3, 2, 4, 6, 1, 5}));
}

TEST(RatingsTable, FilteredPlayersAreLeftOut)
{
    const RosterModel m =
        rosterModel({{0, "Lupi", "Lupi"}},
                    {player(1, "A", 0, 4, 3), player(2, "B", 0, 3, 4), player(3, "C", 0, 0, 9)});
    PositionFilter noPrimaryPg;
    noPrimaryPg.setShown(0, 4, false);
    RatingsList list;
    list.listTeamRows(m, std::vector<int>{0}, noPrimaryPg);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3}));
    list.listTeamRows(m, std::vector<int>{}, noPrimaryPg);
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(RatingsTable, HeaderClickSorts)
{
    PlayerRecord heavy = player(30, "bravo", 0, 1);
    heavy.Weight = 210;
    PlayerRecord light = player(4, "Alfa", 0, 0);
    light.Weight = 95;
    PlayerRecord middle = player(200, "Charlie", 0, 4);
    middle.Weight = 150;
    PlayerRecord negative = player(-5, "delta", 0, 7); // no position: empty label
    negative.Weight = 150;
    const RosterModel m = rosterModel({{0, "Lupi", "Lupi"}}, {heavy, light, middle, negative});
    RatingsList list;
    list.listTeamRows(m, std::vector<int>{0}, PositionFilter());
    ASSERT_EQ(ids(list), (std::vector<int>{4, 30, 200, -5}));

    struct Click
    {
        int column;
        std::vector<int> ids;
        RatingsList::Order order;
    };
    using O = RatingsList::Order;
    // One order for the whole list: each click flips it, on whichever column.
    const Click clicks[] = {
        {9, {30, 200, -5, 4}, O::Descending}, // Weight: 210, 150, 150, 95 (ties keep order)
        {9, {4, 200, -5, 30}, O::Ascending},  // 95 before 210
        {3, {-5, 200, 30, 4}, O::Descending}, // Name as text, letter case aside
        // PlayerId padded: 4, 30, 200 by value; "-5" is text and goes before "30".
        {1, {4, -5, 30, 200}, O::Ascending},
        {6, {200, 30, 4, -5}, O::Descending}, // Pos: "PG", "PF", "C", then no label
    };
    for (const Click &c : clicks) {
        list.sortOnColumn(c.column);
        EXPECT_EQ(ids(list), c.ids) << c.column;
        EXPECT_EQ(list.order(), c.order) << c.column;
        EXPECT_EQ(list.sortColumn(), c.column);
    }
    // No padding is left behind.
    EXPECT_EQ(column(list, 9), (QStringList{QStringLiteral("150"), QStringLiteral("210"),
                                            QStringLiteral("95"), QStringLiteral("150")}));
    EXPECT_EQ(column(list, 6), (QStringList{QStringLiteral("PG"), QStringLiteral("PF"),
                                            QStringLiteral("C"), QString()}));
    EXPECT_EQ(column(list, 1), (QStringList{QStringLiteral("200"), QStringLiteral("30"),
                                            QStringLiteral("4"), QStringLiteral("-5")}));
}

TEST(RatingsTable, SortsMoveRowsAndKeepTheirTexts)
{
    // Texts with blanks of their own, in columns sorted as they are (Name) and
    // right-aligned (Height): a sort must not touch them.
    PlayerRecord a = player(1, "Rossi   ", 0);
    a.Height = QStringLiteral(" 6' 07\" ");
    PlayerRecord b = player(2, "Bianchi ", 0);
    b.Height = QStringLiteral("7' 01\"  ");
    const RosterModel m = rosterModel({{0, "Lupi", "Lupi"}}, {a, b});
    RatingsList list;
    list.listTeamRows(m, std::vector<int>{0}, PositionFilter());
    const auto byId = [](const RatingsList &l) {
        std::map<int, QStringList> rows;
        for (int r = 0; r < l.rowCount(); ++r)
            rows[l.text(r, 0).toInt()] = l.row(r);
        return rows;
    };
    const std::map<int, QStringList> stored = byId(list);
    ASSERT_EQ(stored.at(1)[7], QStringLiteral(" 6' 07\" "));
    for (int c = 1; c <= list.columnCount(); ++c) {
        list.sortOnColumn(c);
        EXPECT_EQ(byId(list), stored) << c;
    }
}

TEST(RatingsTable, FirstClickAfterAFillSortsDescending)
{
    PlayerRecord a = player(1, "A", 0);
    a.OverAllRtg = 60;
    PlayerRecord b = player(2, "B", 0);
    b.OverAllRtg = 99;
    const RosterModel m = rosterModel({{0, "Lupi", "Lupi"}}, {a, b});
    RatingsList list;
    list.listTeamRows(m, std::vector<int>{0}, PositionFilter());
    list.sortOnColumn(10);
    list.sortOnColumn(10);
    list.listTeamRows(m, std::vector<int>{0}, PositionFilter());
    list.sortOnColumn(10);
    EXPECT_EQ(list.order(), RatingsList::Order::Descending);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 1}));
    // Outside the columns: nothing changes.
    list.sortOnColumn(0);
    list.sortOnColumn(49);
    EXPECT_EQ(list.order(), RatingsList::Order::Descending);
    EXPECT_EQ(list.sortColumn(), 10);
}
