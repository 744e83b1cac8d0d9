#include "core/statements/TeamUpdate.h"
#include "core/statements/RatingBoxes.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(TeamRowStatement, IsWrittenLetterForLetter)
{
    struct Case
    {
        const char *rosterPos;
        qint16 team;
        const char *enable;
        const char *id;
        const char *statement;
    };
    const Case cases[] = {
        {"Starting C", 7, "-1", "812",
         "UPDATE players SET ROSTERPOS = 0,TEAM = 7, ISPLAYABLE = 1 WHERE PLAYERID=812"},
        {"Bench 2", 0, "0", "1",
         "UPDATE players SET ROSTERPOS = 6,TEAM = 0, ISPLAYABLE = 0 WHERE PLAYERID=1"},
        {"Injured 3", 50, "0", "3062",
         "UPDATE players SET ROSTERPOS = 14,TEAM = 50, ISPLAYABLE = 0 WHERE PLAYERID=3062"},
        // An empty label with no code carried counts as 14.
        {"", 12, "-1", "5",
         "UPDATE players SET ROSTERPOS = 14,TEAM = 12, ISPLAYABLE = 1 WHERE PLAYERID=5"},
        {"   ", 12, "-1", "5",
         "UPDATE players SET ROSTERPOS = 14,TEAM = 12, ISPLAYABLE = 1 WHERE PLAYERID=5"},
        // A stored flag that is neither 0 nor -1 is written made positive.
        {"Bench 7", -3, "-2", "-40",
         "UPDATE players SET ROSTERPOS = 11,TEAM = -3, ISPLAYABLE = 2 WHERE PLAYERID=-40"},
    };
    for (const Case &c : cases) {
        TeamListRow row;
        row.rosterPos = QString::fromUtf8(c.rosterPos);
        row.team = c.team;
        row.enable = QString::fromUtf8(c.enable);
        row.playerId = QString::fromUtf8(c.id);
        EXPECT_EQ(teamRowStatement(row), QString::fromUtf8(c.statement)) << c.statement;
    }
}

TEST(TeamRowStatement, TheCarriedRosterCodeIsWrittenAsItIs)
{
    TeamListRow row;
    row.team = 4;
    row.enable = QStringLiteral("0");
    row.playerId = QStringLiteral("77");
    // A stored code without a label shows an empty cell; it must not become 14.
    row.rosterCode = 20;
    EXPECT_EQ(teamRowStatement(row),
              QStringLiteral("UPDATE players SET ROSTERPOS = 20,TEAM = 4, ISPLAYABLE = 0 "
                             "WHERE PLAYERID=77"));
    row.rosterCode = -1;
    EXPECT_EQ(teamRowStatement(row),
              QStringLiteral("UPDATE players SET ROSTERPOS = -1,TEAM = 4, ISPLAYABLE = 0 "
                             "WHERE PLAYERID=77"));
    // The code wins over the label: the cell carries the code of the entry shown.
    row.rosterPos = QStringLiteral("Bench 1");
    row.rosterCode = 5;
    EXPECT_EQ(teamRowStatement(row),
              QStringLiteral("UPDATE players SET ROSTERPOS = 5,TEAM = 4, ISPLAYABLE = 0 "
                             "WHERE PLAYERID=77"));
}

TEST(TeamRowStatement, MoreAssignmentsStandBeforeTheCondition)
{
    EXPECT_EQ(teamUpdateStatement(3, 12, 1, u"812", u",POSITION=2,OVERALLRTG=77"),
              QStringLiteral("UPDATE players SET ROSTERPOS = 3,TEAM = 12, ISPLAYABLE = 1"
                             ",POSITION=2,OVERALLRTG=77 WHERE PLAYERID=812"));
}

TEST(TeamRowStatement, RosterPositionCodeIsTheLabelsPlace)
{
    const char *labels[] = {"Starting C",  "Starting PF", "Starting SF", "Starting SG",
                            "Starting PG", "Bench 1",     "Bench 2",     "Bench 3",
                            "Bench 4",     "Bench 5",     "Bench 6",     "Bench 7",
                            "Injured 1",   "Injured 2",   "Injured 3"};
    for (int code = 0; code < 15; ++code)
        EXPECT_EQ(rosterPositionCode(QString::fromLatin1(labels[code])), code) << labels[code];
    EXPECT_EQ(rosterPositionCode(u"starting c"), 14);
}

TEST(SetRating, LoadsEachPieceIntoItsBox)
{
    struct Case
    {
        const char *text;
        std::vector<int> first; // the first boxes; every later box is ticked
    };
    const Case cases[] = {
        // Fewer entries than boxes: the missing ones are ticked.
        {"0,0,1", {0, 0, 1, 1}},
        {"2,1,0", {2, 1, 0, 1}},
        // An empty piece, or any piece that is not a whole number, counts as ticked.
        {"1,,0", {1, 1, 0, 1}},
        {"", {1, 1}},
        {"x,1.5, 0 ,-1,7,+0", {1, 1, 0, 1, 1, 0, 1}},
        {",,,", {1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        const RatingBoxValues values = parseSetRating(QString::fromUtf8(c.text));
        for (std::size_t j = 0; j < values.size(); ++j) {
            const int expected = j < c.first.size() ? c.first[j] : 1;
            EXPECT_EQ(values[j], expected) << "\"" << c.text << "\" box " << j;
        }
    }
}

TEST(SetRating, PiecesAfterTheLastBoxAreIgnored)
{
    QStringList pieces;
    for (int j = 0; j < 56; ++j)
        pieces << (j < 55 ? QStringLiteral("0") : QStringLiteral("1"));
    const RatingBoxValues values = parseSetRating(pieces.join(QLatin1Char(',')));
    for (int value : values)
        EXPECT_EQ(value, 0);
}

TEST(SetRating, IsStoredWithOneEntryPerBoxAndGreyAsTicked)
{
    RatingBoxValues values;
    values.fill(0);
    EXPECT_EQ(formatSetRating(values).size(), 109);
    EXPECT_EQ(formatSetRating(values).count(QLatin1Char('0')), 55);
    values[0] = 2;
    values[2] = 1;
    values[54] = 1;
    const QString text = formatSetRating(values);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1,0,1,0,")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",0,1")));
    values.fill(1);
    EXPECT_EQ(formatSetRating(values), SetRatingDefault());
    EXPECT_EQ(parseSetRating(SetRatingDefault()), values);
}

TEST(RatingBoxes, CaptionsAndNamesFollowTheBoxes)
{
    ASSERT_EQ(RatingBoxes.size(), 55u);
    struct Case
    {
        int box;
        const char *caption;
        const char *sqlName;
    };
    const Case cases[] = {
        {0, "Posizione", "POSITION="},
        {2, "Overall", "OVERALLRTG="},
        {11, "Rimbazlo Difen.", "DREABILITY="},
        {13, "Capacità Offen.", "OFFABILITY="},
        {15, "Velocità", "SPEED="},
        {28, "Valid Superstar", "VALIDSSTAR="},
        // "Alchimia" writes the chemistry column that the program reads.
        {32, "Alchimia", "CHEMTYPE="},
        {40, "Stopper Inside", "SSTAR_STI="},
        {41, "HOT SPOT 0", "HOTSPOT_0="},
        {54, "HOT SPOT 13", "HOTSPOT_13="},
    };
    for (const Case &c : cases) {
        const RatingBox &box = RatingBoxes[static_cast<std::size_t>(c.box)];
        EXPECT_EQ(QString::fromUtf8(box.caption), QString::fromUtf8(c.caption)) << c.box;
        EXPECT_EQ(ratingSqlName(box), QLatin1String(c.sqlName)) << c.box;
    }
}

} // namespace
