#include "RosterFolder.h"
#include "TempDir.h"

#include "core/readers/RosterLoader.h"
#include "core/roster/PlayerColumns.h"
#include "core/roster/RatingsCsv.h"
#include "core/roster/RosterComparison.h"
#include "core/rosterdb/RosterDb.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both rosters of a folder pair, loaded by the program's loader.
struct Loaded
{
    Loaded(const FixtureRoster &newRoster, const FixtureRoster &oldRoster)
    {
        writeRoster(newDir(), newRoster);
        writeRoster(oldDir(), oldRoster);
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
        model = loadRosters({newDir(), oldDir(), dir.file(QStringLiteral("programma"))})->model;
    }
    QString newDir() const { return dir.file(QStringLiteral("nuovo")); }
    QString oldDir() const { return dir.file(QStringLiteral("vecchio")); }

    TempDir dir;
    RosterModel model;
};

// One players row as the test reads it from the table itself.
struct TableRow
{
    int id = 0;
    QString name;
    QString fName;
    int team = 0;
    std::vector<int> numbers; // the difference columns, in their order
};

std::vector<TableRow> readTable(const QString &folder, const std::vector<ComparisonColumn> &columns)
{
    RosterDb db;
    db.openFolder(folder);
    RowSet rows = db.select(QStringLiteral("SELECT * FROM players"));
    // The weight stands in appearance.dbf, row for row beside players.dbf.
    RowSet appearance = db.select(QStringLiteral("SELECT * FROM appearance"));
    appearance.moveFirst();
    std::vector<TableRow> table;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), appearance.moveNext()) {
        TableRow r;
        r.id = static_cast<int>(rows.field(QStringLiteral("PlayerId")).toNumber());
        r.name = rows.field(QStringLiteral("Name")).toText();
        r.fName = rows.field(QStringLiteral("FName")).toText();
        r.team = static_cast<int>(rows.field(QStringLiteral("Team")).toNumber());
        for (const ComparisonColumn &c : columns) {
            if (c.content != ComparisonColumn::Difference)
                continue;
            if (c.number == &PlayerRecord::Weight) {
                r.numbers.push_back(
                    static_cast<int>(appearance.field(QStringLiteral("Weight")).toNumber()));
                continue;
            }
            // The table's name of the column, from the catalogue of the record's members.
            const PlayerColumn *column = nullptr;
            for (const PlayerColumn &p : PlayerColumns)
                if (p.member == c.number)
                    column = &p;
            EXPECT_TRUE(column) << c.header.toStdString();
            const QString mapped = column ? QString(column->column) : QString();
            r.numbers.push_back(static_cast<int>(rows.field(mapped).toNumber()));
        }
        table.push_back(std::move(r));
    }
    return table;
}

// The pairing worked out again from the tables: by id up to numIdMax, else by the
// stored names; the walk from the player's own index (or from numIdMaxRex for a
// name), the last match winning, and below the start only when nothing was found.
std::vector<ComparisonRow> expectedRows(const std::vector<TableRow> &news,
                                        const std::vector<TableRow> &olds, double numIdMax,
                                        double numIdMaxRex, std::vector<bool> &paired)
{
    paired.assign(olds.size(), false);
    std::vector<ComparisonRow> rows;
    for (std::size_t i = 0; i < news.size(); ++i) {
        const TableRow &n = news[i];
        const bool byId = n.id <= numIdMax;
        const auto same = [&](const TableRow &o) {
            return byId ? o.id == n.id : o.name == n.name && o.fName == n.fName;
        };
        const int start =
            byId ? static_cast<int>(i) : static_cast<int>(std::nearbyint(numIdMaxRex));
        std::vector<int> found;
        for (int k = start; k < static_cast<int>(olds.size()); ++k)
            if (same(olds[static_cast<std::size_t>(k)]))
                found.push_back(k);
        for (int k = 0; found.empty() && k < start && k < static_cast<int>(olds.size()); ++k)
            if (same(olds[static_cast<std::size_t>(k)]))
                found.push_back(k);
        ComparisonRow row;
        row.newIndex = static_cast<int>(i);
        for (int k : found)
            paired[static_cast<std::size_t>(k)] = true;
        if (found.empty()) {
            row.flags = Rookie;
        } else {
            row.oldIndex = found.back();
            const TableRow &o = olds[static_cast<std::size_t>(row.oldIndex)];
            if (o.team != n.team)
                row.flags |= ChangedTeam;
            if (o.numbers != n.numbers)
                row.flags |= ChangedRating;
        }
        rows.push_back(row);
    }
    return rows;
}

void expectSameAsTables(const Loaded &l, double numIdMax, double numIdMaxRex)
{
    const RosterComparison comparison(l.model, numIdMax, numIdMaxRex);
    const std::vector<TableRow> news = readTable(l.newDir(), comparison.columns());
    const std::vector<TableRow> olds = readTable(l.oldDir(), comparison.columns());
    std::vector<bool> paired;
    EXPECT_EQ(comparison.players(), expectedRows(news, olds, numIdMax, numIdMaxRex, paired));
    std::vector<ComparisonRow> retired;
    for (std::size_t k = 0; k < paired.size(); ++k)
        if (!paired[k])
            retired.push_back({-1, static_cast<int>(k), 0});
    EXPECT_EQ(comparison.retired(), retired);

    // Every difference shown is new minus old, read from the tables.
    ComparisonList list(l.model, comparison.columns());
    list.setRows(comparison.players(), 3);
    for (int r = 0; r < list.rowCount(); ++r) {
        const ComparisonRow &row = list.row(r);
        int d = 0;
        for (int c = 0; c < list.columnCount(); ++c) {
            if (list.columns()[static_cast<std::size_t>(c)].content != ComparisonColumn::Difference)
                continue;
            const std::optional<int> value = list.number(r, c);
            if (row.oldIndex < 0) {
                EXPECT_FALSE(value);
            } else {
                EXPECT_EQ(value, news[static_cast<std::size_t>(row.newIndex)]
                                         .numbers[static_cast<std::size_t>(d)] -
                                     olds[static_cast<std::size_t>(row.oldIndex)]
                                         .numbers[static_cast<std::size_t>(d)]);
            }
            ++d;
        }
    }
}

FixturePlayer player(int id, const char *name, const char *fName, int team, int overall = 70)
{
    return ratedPlayer(id, name, fName, team, overall);
}

// A small pair with one player of each kind, NumIdMax 3061 and NumIdMaxRex 0.
struct SmallPair
{
    static FixtureRoster newRoster()
    {
        FixtureRoster r;
        r.teams = {
            {DbValue::number(1), QStringLiteral("Lupi"), QStringLiteral("Roma")},
            {DbValue::number(2), QStringLiteral("Orsi"), QStringLiteral("Milano")},
            {DbValue::number(50), QStringLiteral("Free Agents"), QStringLiteral("Free Agents")}};
        r.players = {
            player(1, "Rossi", "Mario", 1, 72),    // re-rated
            player(2, "Bianchi", "Ezio", 2),       // traded from team 1
            player(3, "Neri", "Al", 1),            // unchanged, old record further up
            player(4000, "Nuovo", "Arrivato", 50), // rookie by name
            player(4001, "VERDI", "Luca", 2),      // the old roster writes Verdi
            player(4002, "Gialli", "Leo", 1, 65),  // by name, re-rated and traded
        };
        return r;
    }
    static FixtureRoster oldRoster()
    {
        FixtureRoster r;
        r.teams = newRoster().teams;
        r.players = {
            player(3, "Neri", "Al", 1),       player(1, "Rossi", "Mario", 1, 70),
            player(2, "Bianchi", "Ezio", 1),  player(5, "Ritirato", "Tizio", 2),
            player(4001, "Verdi", "Luca", 2), player(4100, "Gialli", "Leo", 2, 60),
        };
        return r;
    }
};

} // namespace

TEST(RosterComparison, SmallPairGivesEachKindOfRow)
{
    const Loaded l(SmallPair::newRoster(), SmallPair::oldRoster());
    const RosterComparison c(l.model, 3061, 0);
    struct Case
    {
        int newIndex;
        int oldIndex;
        unsigned flags;
    };
    const Case cases[] = {
        // Rossi stands at 1 in both: id 1 at index 0 walks from 0 and finds index 1.
        {0, 1, ChangedRating},
        {1, 2, ChangedTeam},
        // Neri's old record stands below his new index: found by the walk below.
        {2, 0, 0},
        {3, -1, Rookie},
        {4, -1, Rookie},
        {5, 5, ChangedRating | ChangedTeam},
    };
    ASSERT_EQ(c.players().size(), std::size(cases));
    for (const Case &k : cases) {
        const ComparisonRow &row = c.players()[static_cast<std::size_t>(k.newIndex)];
        EXPECT_EQ(row.oldIndex, k.oldIndex) << k.newIndex;
        EXPECT_EQ(row.flags, k.flags) << k.newIndex;
    }
    // The retired one and the old Verdi, whom the upper-cased name does not reach.
    EXPECT_EQ(c.retired(), (std::vector<ComparisonRow>{{-1, 3, 0}, {-1, 4, 0}}));
    expectSameAsTables(l, 3061, 0);
}

TEST(RosterComparison, DemoLeagueEqualsTheTables)
{
    const Loaded l(DemoDefaultSeed);
    for (const auto &[numIdMax, numIdMaxRex] :
         {std::pair{3061.0, 937.0}, std::pair{0.0, 0.0}, std::pair{3061.0, 0.0}}) {
        SCOPED_TRACE(numIdMax);
        expectSameAsTables(l, numIdMax, numIdMaxRex);
    }
    const RosterComparison c(l.model, 3061, 937);
    // The demo league has rookies, trades, re-rated players and retirements.
    const std::vector<qint16> all =
        teamNumbersOf(l.model.Teams(), std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                        11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                        22, 23, 24, 25, 26, 27, 28, 29, 46});
    for (unsigned flag : {ChangedRating, ChangedTeam, Rookie})
        EXPECT_FALSE(c.shownPlayers(all, flag).empty()) << flag;
    EXPECT_FALSE(c.retired().empty());
}

TEST(RosterComparison, FiltersCombineAsAnyOfTheTickedOnesAndScopesByTeam)
{
    const Loaded l(SmallPair::newRoster(), SmallPair::oldRoster());
    const RosterComparison c(l.model, 3061, 0);
    const std::vector<qint16> league{1, 2};
    const auto indexes = [](const std::vector<ComparisonRow> &rows) {
        std::vector<int> out;
        for (const ComparisonRow &r : rows)
            out.push_back(r.newIndex >= 0 ? r.newIndex : r.oldIndex);
        return out;
    };
    struct Case
    {
        std::vector<qint16> teams;
        unsigned flags;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {league, 0, {0, 1, 2, 4, 5}},
        {league, ChangedRating, {0, 5}},
        {league, ChangedTeam, {1, 5}},
        {{1, 2, 50}, Rookie, {3, 4}},
        {league, ChangedTeam | Rookie, {1, 4, 5}},
        {{1}, 0, {0, 2, 5}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(indexes(c.shownPlayers(k.teams, k.flags)), k.shown) << k.flags;
    // Retired players by their old team.
    EXPECT_EQ(indexes(c.shownRetired(std::vector<qint16>{2})), (std::vector<int>{3, 4}));
    EXPECT_TRUE(c.shownRetired(std::vector<qint16>{1}).empty());
}

TEST(ComparisonList, SortsByTextOrValueAndFlipsOneOrder)
{
    const Loaded l(SmallPair::newRoster(), SmallPair::oldRoster());
    const RosterComparison c(l.model, 3061, 0);
    ComparisonList list(l.model, c.columns());
    list.setRows(c.players(), 3); // Name
    const auto names = [&list] {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.text(r, 2).trimmed();
        return out;
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Gialli"),
                                    QStringLiteral("Neri"), QStringLiteral("Nuovo"),
                                    QStringLiteral("Rossi"), QStringLiteral("VERDI")}));
    // OverAll: the differences by value, the rookies' empty ones first.
    const int overall = 6; // column 6 from 1: Team, Team Vecchio, Name, FName, Weight, OverAll
    ASSERT_EQ(list.columns()[overall - 1].header, QStringLiteral("OverAll"));
    list.sortOnColumn(overall);
    EXPECT_EQ(list.order(), ComparisonList::Order::Descending);
    EXPECT_EQ(list.text(0, overall - 1), QStringLiteral("5"));
    EXPECT_EQ(list.text(1, overall - 1), QStringLiteral("2"));
    EXPECT_EQ(list.text(list.rowCount() - 1, overall - 1), QString());
    list.sortOnColumn(overall);
    EXPECT_EQ(list.order(), ComparisonList::Order::Ascending);
    EXPECT_EQ(list.text(0, overall - 1), QString());
}

TEST(ComparisonList, CsvHasTheBrowsersRulesAndTheShownRows)
{
    const Loaded l(SmallPair::newRoster(), SmallPair::oldRoster());
    const RosterComparison c(l.model, 3061, 0);
    ComparisonList list(l.model, c.columns());
    list.setRows(c.shownPlayers(std::vector<qint16>{1, 2}, ChangedTeam), 3);
    const QByteArray csv = comparisonCsv(list, UnmarkedCodePage);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two rows, and the empty piece after the last CR LF
    // The new roster's PlayerId and the rookie mark lead, as the ratings export leads
    // with the id.
    EXPECT_TRUE(lines[0].startsWith("PlayerId;Rookie;Team;Team Vecchio;Name;FName;Weight;"
                                    "OverAllRtg;"));
    EXPECT_TRUE(lines[0].endsWith("HOTSPOT_13\r"));
    EXPECT_TRUE(lines[1].startsWith("2;0;Milano Orsi;Roma Lupi;Bianchi"));
    EXPECT_TRUE(lines[2].startsWith("4002;0;Roma Lupi;Milano Orsi;Gialli"));
    EXPECT_EQ(lines[1].count(';'), lines[0].count(';'));
    EXPECT_TRUE(csv.endsWith("\r\n"));

    // The rookies: marked, and their differences empty.
    ComparisonList rookieList(l.model, c.columns());
    rookieList.setRows(c.shownPlayers(std::vector<qint16>{1, 2, 50}, Rookie), 3);
    const QList<QByteArray> rookies = comparisonCsv(rookieList, UnmarkedCodePage).split('\n');
    ASSERT_EQ(rookies.size(), 4);
    EXPECT_TRUE(rookies[1].startsWith("4000;1;")) << rookies[1].toStdString();
    EXPECT_TRUE(rookies[2].startsWith("4001;1;")) << rookies[2].toStdString();
    EXPECT_TRUE(rookies[1].endsWith(";;;\r")) << rookies[1].toStdString();

    TempDir out;
    const QString path = writeCsvFile(out.path(), QStringLiteral("Confronto Roma Lupi"),
                                      [&list] { return comparisonCsv(list, UnmarkedCodePage); });
    EXPECT_EQ(TempDir::readFile(path), csv);
    EXPECT_THROW(writeCsvFile(out.path(), QStringLiteral("Con/fronto"),
                              [&list] { return comparisonCsv(list, UnmarkedCodePage); }),
                 CsvExportError);
}

TEST(ComparisonList, RetiredPlayersHaveACsvFileOfTheirOwn)
{
    const Loaded l(SmallPair::newRoster(), SmallPair::oldRoster());
    const RosterComparison c(l.model, 3061, 0);
    ComparisonList players(l.model, c.columns());
    players.setRows(c.shownPlayers(std::vector<qint16>{2}, 0), 3);
    ComparisonList retired(l.model, retiredColumns());
    retired.setRows(c.shownRetired(std::vector<qint16>{2}), 2);

    const QList<QByteArray> lines = retiredCsv(retired, UnmarkedCodePage).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Team Vecchio;Name;FName;Position;OverAllRtg;PlayerId\r");
    // The names as stored, padded, as in the other exports.
    const auto fields = [](const QByteArray &line) {
        QStringList out;
        for (const QByteArray &f : line.trimmed().split(';'))
            out << QString::fromLatin1(f).trimmed();
        return out;
    };
    EXPECT_EQ(fields(lines[1]),
              (QStringList{QStringLiteral("Milano Orsi"), QStringLiteral("Ritirato"),
                           QStringLiteral("Tizio"), QString(), QStringLiteral("70"),
                           QStringLiteral("5")}));
    EXPECT_EQ(fields(lines[2]).mid(0, 3),
              (QStringList{QStringLiteral("Milano Orsi"), QStringLiteral("Verdi"),
                           QStringLiteral("Luca")}));
    EXPECT_EQ(fields(lines[2]).back(), QStringLiteral("4001"));

    // Both files of one export, side by side.
    TempDir out;
    const QString scope = QStringLiteral("Milano Orsi");
    const QStringList paths = writeComparisonCsv(out.path(), scope, players, retired, 1252);
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0], out.file(QStringLiteral("Confronto Milano Orsi.csv")));
    EXPECT_EQ(paths[1], out.file(QStringLiteral("Confronto Milano Orsi ritirati.csv")));
    EXPECT_EQ(TempDir::readFile(paths[0]), comparisonCsv(players, 1252));
    EXPECT_EQ(TempDir::readFile(paths[1]), retiredCsv(retired, 1252));

    // A file that cannot be made leaves the other as it was.
    out.write(QStringLiteral("Confronto Roma Lupi.csv"), "prima");
    QDir(out.path()).mkdir(QStringLiteral("Confronto Roma Lupi ritirati.csv"));
    EXPECT_THROW(
        writeComparisonCsv(out.path(), QStringLiteral("Roma Lupi"), players, retired, 1252),
        CsvExportError);
    EXPECT_EQ(out.read(QStringLiteral("Confronto Roma Lupi.csv")), "prima");
    EXPECT_THROW(writeComparisonCsv(out.path(), QStringLiteral("Ro:ma"), players, retired, 1252),
                 CsvExportError);
    EXPECT_FALSE(QFile::exists(out.file(QStringLiteral("Confronto Ro:ma.csv"))));
}
