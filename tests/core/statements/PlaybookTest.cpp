#include "core/readers/PlaymapReader.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/statements/PlaybookUpdate.h"

#include "PlaymapFixture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

using Folders = PlaymapFolders;

TEST(PlaybookUpdateStatement, IsWrittenLetterForLetter)
{
    const std::array<int, 4> codes = {playbookCode("Balance"), playbookCode("Sonic"),
                                      playbookCode("Shooter A"), playbookCode("Shooter B")};
    EXPECT_EQ(playbookUpdateStatement(codes, 5),
              QStringLiteral(
                  "UPDATE playmap SET OFF_1 = 1,OFF_2 = 7,OFF_3 = 0,OFF_4 = 29 WHERE TEAMNUM=5"));
    EXPECT_EQ(playbookUpdateStatement({35, -1, 12, 3}, 0),
              QStringLiteral(
                  "UPDATE playmap SET OFF_1 = 35,OFF_2 = -1,OFF_3 = 12,OFF_4 = 3 WHERE TEAMNUM=0"));
}

TEST(PlaybookUpdateOnTheEngine, ChangesTheFourPlaybooksOfOneRowOnly)
{
    Folders f;
    writePlaymap(f.table(), {playmapRow(4, 0), playmapRow(5, 10), playmapRow(6, 20)});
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
