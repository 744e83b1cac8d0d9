#include "core/readers/PlaymapReader.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/table/DbfWriter.h"

#include "PlaymapFixture.h"
#include "TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Row = PlaymapFixtureRow;

Row row(int team, int first)
{
    return playmapRow(team, first);
}

std::vector<Row> league(int teams)
{
    return playmapLeague(teams);
}

using Folders = PlaymapFolders;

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
    // What the table was, for the save to require.
    EXPECT_EQ(rows->identity,
              TableIdentity::of(TempDir::readFile(f.table()),
                                QFileInfo(f.table()).lastModified().toMSecsSinceEpoch()));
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

} // namespace
