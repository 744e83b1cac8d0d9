#include "rosterdb/DbfWriter.h"
#include "rosterdb/DsnFile.h"
#include "rosterdb/RosterDb.h"
#include "sql/PlaybookUpdate.h"
#include "sql/Playmap.h"

#include "PlaymapFixture.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int code(const char *name)
{
    const auto it = std::find(PlaybookNames.begin(), PlaybookNames.end(), QLatin1StringView(name));
    EXPECT_NE(it, PlaybookNames.end()) << name;
    return static_cast<int>(it - PlaybookNames.begin());
}

TEST(PlaybookUpdateStatement, IsWrittenLetterForLetter)
{
    const std::array<int, 4> codes = {code("Balance"), code("Sonic"), code("Shooter A"),
                                      code("Shooter B")};
    EXPECT_EQ(playbookUpdateStatement(codes, 5),
              QStringLiteral(
                  "UPDATE playmap SET OFF_1 = 1,OFF_2 = 7,OFF_3 = 0,OFF_4 = 29 WHERE TEAMNUM=5"));
    EXPECT_EQ(playbookUpdateStatement({35, -1, 12, 3}, 0),
              QStringLiteral(
                  "UPDATE playmap SET OFF_1 = 35,OFF_2 = -1,OFF_3 = 12,OFF_4 = 3 WHERE TEAMNUM=0"));
}

TEST(PlaybookNames, ThirtyNamesInCodeOrder)
{
    ASSERT_EQ(PlaybookNames.size(), 30u);
    EXPECT_EQ(code("Rip Iso"), 10);
    EXPECT_EQ(code("Double Back Screen"), 17);
    EXPECT_EQ(code("Power PF"), 20);
    EXPECT_EQ(code("Highflyer SG"), 23);
}

TEST(PlaybookLists, StoredCodesAndTheCodesASaveWrites)
{
    EXPECT_EQ(playbookListIndex(0), 0);
    EXPECT_EQ(playbookListIndex(29), 29);
    EXPECT_EQ(playbookListIndex(30), -1);
    EXPECT_EQ(playbookListIndex(-1), -1);

    PlaymapEntry stored;
    stored.TEAMNUM = 5;
    stored.OFF = {1, 45, 2, -3};
    // A list the user left without a selection writes back what the row holds.
    EXPECT_EQ(playbookCodesToSave({4, -1, 6, -1}, stored), (std::array<int, 4>{4, 45, 6, -3}));
}

TEST(PlaybookTeams, ListTeamsWithANameAndKeepTheirRows)
{
    TeamTable teams{};
    const auto set = [&](std::size_t row, qint16 number, const char *name, const char *city) {
        teams[row][0].TEAMNUM = number;
        teams[row][0].TEAMNAME = QString::fromUtf8(name);
        teams[row][0].CITYNAME = QString::fromUtf8(city);
    };
    set(0, 3, "Aquile", "Borgo");
    set(1, 7, "", ""); // loaded, but nameless
    set(2, 9, "Lupi", "Lupi");
    set(3, 11, "", "Solo Città");
    const std::vector<PlaybookTeam> listed = playbookTeams(teams);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].label, QStringLiteral("Borgo Aquile"));
    EXPECT_EQ(listed[1].row, 2);
    EXPECT_EQ(listed[1].TEAMNUM, 9);
    EXPECT_EQ(listed[1].label, QStringLiteral("Lupi"));
    EXPECT_EQ(listed[2].row, 3);
    EXPECT_EQ(listed[2].TEAMNUM, 11);
}

using Row = PlaymapFixtureRow;

Row row(int team, int first)
{
    return playmapRow(team, first);
}

std::vector<Row> league(int teams)
{
    return playmapLeague(teams);
}

class Folders
{
public:
    Folders() { QDir(dir.path()).mkpath(QStringLiteral("programma")); }
    QString program() const { return dir.file(QStringLiteral("programma")); }
    QString table() const { return dir.file(QStringLiteral("playmap.dbf")); }
    TempDir dir;
};

TEST(ReadPlaymap, ReadsTheRowsThroughItsOwnDsnFile)
{
    Folders f;
    writePlaymap(f.table(), {row(5, 1), row(2, 20), row(5, 9)});
    const std::optional<PlaymapRows> rows = readPlaymap(f.program(), f.dir.path());
    ASSERT_TRUE(rows);
    EXPECT_EQ(readDsnSourceDb(dsnFilePath(f.program(), DsnOffPlaybook)), f.dir.path());
    ASSERT_EQ(rows->count, 3);
    EXPECT_EQ(rows->entries[1], (PlaymapEntry{2, {20, 21, 22, 23}}));
    EXPECT_EQ(rows->entries[3], PlaymapEntry{});
    // The first row of a team wins; the zeros after the last row are no team 0.
    EXPECT_EQ(findPlaymapEntry(*rows, 5)->OFF[0], 1);
    EXPECT_EQ(findPlaymapEntry(*rows, 0), nullptr);
}

TEST(ReadPlaymap, AMissingTableIsSilentAndWritesNoDsn)
{
    Folders f;
    EXPECT_FALSE(readPlaymap(f.program(), f.dir.path()));
    EXPECT_FALSE(readPlaymap(f.program(), QString()));
    EXPECT_FALSE(QFileInfo::exists(dsnFilePath(f.program(), DsnOffPlaybook)));

    // The game's folders may spell the name in capitals.
    writePlaymap(f.dir.file(QStringLiteral("PLAYMAP.DBF")), {row(1, 1)});
    EXPECT_TRUE(readPlaymap(f.program(), f.dir.path()));
}

TEST(ReadPlaymap, FullTableFitsAndBadTablesStopTheLoad)
{
    {
        Folders f;
        writePlaymap(f.table(), league(PlaymapCapacity));
        const std::optional<PlaymapRows> rows = readPlaymap(f.program(), f.dir.path());
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->count, PlaymapCapacity);
        EXPECT_EQ(rows->entries[60].TEAMNUM, 60);
    }
    std::vector<DbfColumnDef> withoutOff3 = playmapColumns();
    withoutOff3.erase(withoutOff3.begin() + 3);
    std::vector<DbfColumnDef> nullable = playmapColumns();
    nullable[2].nullable = true;
    std::vector<DbfColumnDef> textTeam = playmapColumns();
    textTeam[0] = {QStringLiteral("TEAMNUM"), 'C', 2, 0, false};

    struct Case
    {
        const char *what;
        std::vector<Row> rows;
        std::vector<DbfColumnDef> columns;
        std::vector<std::vector<DbValue>> values; // instead of rows when not empty
        const char *says;
    };
    std::vector<DbValue> withNull = {DbValue::number(1), DbValue::number(2), DbValue()};
    withNull.resize(13, DbValue::number(0));
    std::vector<DbValue> withText = {DbValue::text(QStringLiteral("4"))};
    withText.resize(13, DbValue::number(0));
    std::vector<DbValue> tooBig = {DbValue::number(1), DbValue::number(0)};
    tooBig.resize(13, DbValue::number(0));
    std::vector<DbfColumnDef> wide = playmapColumns();
    wide[1].length = 6;
    tooBig[1] = DbValue::number(40000);

    const Case cases[] = {
        {"62 rows", league(PlaymapCapacity + 1), playmapColumns(), {}, "più di 61 righe"},
        {"empty", {}, playmapColumns(), {}, "vuota"},
        {"no OFF_3", league(3), withoutOff3, {}, "colonna OFF_3"},
        {"Null", {}, nullable, {withNull}, "riga 1, colonna OFF_2"},
        {"text", {}, textTeam, {withText}, "riga 1, colonna TEAMNUM"},
        {"beyond 16 bits", {}, wide, {tooBig}, "40000"},
    };
    for (const Case &c : cases) {
        Folders f;
        if (c.values.empty())
            writePlaymap(f.table(), c.rows, c.columns);
        else
            createDbfTable(f.table(), DbfFlavour::VisualFoxPro, c.columns, c.values);
        try {
            readPlaymap(f.program(), f.dir.path());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const PlaymapError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("playmap.dbf"))) << c.what;
        }
    }
}

TEST(PlaybookUpdateOnTheEngine, ChangesTheFourPlaybooksOfOneRowOnly)
{
    Folders f;
    writePlaymap(f.table(), {row(4, 0), row(5, 10), row(6, 20)});
    ASSERT_TRUE(readPlaymap(f.program(), f.dir.path()));
    const QByteArray before = TempDir::readFile(f.table());

    RosterDb db;
    db.open(dsnConnectionString(f.program(), DsnOffPlaybook));
    EXPECT_EQ(db.update(playbookUpdateStatement({1, 7, 0, 29}, 5)), 1);
    db.close();

    const QByteArray after = TempDir::readFile(f.table());
    const ByteRange second = playbookBytes(before, 1);
    EXPECT_EQ(after.mid(second.first, second.end - second.first), QByteArray(" 1 7 029"));
    EXPECT_TRUE(sameOutside(before, after, second));
    const std::optional<PlaymapRows> rows = readPlaymap(f.program(), f.dir.path());
    ASSERT_TRUE(rows);
    EXPECT_EQ(findPlaymapEntry(*rows, 5)->OFF, (std::array<qint16, 4>{1, 7, 0, 29}));
    EXPECT_EQ(findPlaymapEntry(*rows, 6)->OFF, (std::array<qint16, 4>{20, 21, 22, 23}));
}

} // namespace
