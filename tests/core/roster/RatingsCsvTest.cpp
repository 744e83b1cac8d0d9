#include "core/roster/RatingsCsv.h"
#include "core/roster/PlayerColumns.h"

#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QByteArray Header =
    "PlayerId;Team;Name;FName;Number;Position;Position2;Height;Weight;OverAllRtg;"
    "PlayRValue;FGPBase;ThreePtBas;"
    "FTPBase;DNKAbility;BLKAbility;STLAbility;OREAbility;DREAbility;BALAbility;"
    "OFFAbility;DEFAbility;"
    "Speed;Quick;Jump;Dribble;DStrength;DHardy;DShootRang;Fatigue;InsideSc;"
    "Primacy;ScoreArea;DunkPack;"
    "ThreePTAtt;ThreePTSty;Clutch;Superstar;ValidStar;Alchimia;High Flyer;"
    "Play Maker;Power;Shooter;"
    "Stopper Outside;Stopper Inside;Scorer Outside;Scorer Inside";
const QByteArray HotSpotHeader = ";HOTSPOT_0;HOTSPOT_1;HOTSPOT_2;HOTSPOT_3;HOTSPOT_4;HOTSPOT_5;"
                                 "HOTSPOT_6;HOTSPOT_7;HOTSPOT_8;HOTSPOT_9;HOTSPOT_10;HOTSPOT_11;"
                                 "HOTSPOT_12;HOTSPOT_13";

// Player 1: every rating distinct, in record order from OverAllRtg = 10 on, so that a
// field written from the wrong member or in the record's order shows.
PlayerRecord rossi()
{
    PlayerRecord p;
    p.InUse = true;
    p.PlayerId = 1;
    p.Name = QStringLiteral("Rossi");
    p.FName = QStringLiteral("Ugo");
    p.Number = 33;
    p.Position = 4;
    p.Position2 = 2;
    p.Height = QStringLiteral("6' 07\"");
    p.Weight = 95;
    qint16 value = 10;
    bool ratings = false;
    for (const PlayerColumn &c : PlayerColumns) {
        ratings = ratings || c.column == QLatin1StringView("OverAllRtg");
        if (ratings && !c.isHotSpot() && c.member != &PlayerRecord::Team)
            p.*c.member = value++;
    }
    for (int h = 0; h < HotSpotCount; ++h)
        p.*PlayerColumns[PlayerColumns.size() - HotSpotCount + static_cast<std::size_t>(h)].member =
            static_cast<qint16>(100 + h);
    p.Team = 5;
    return p;
}

PlayerRecord bianchi()
{
    PlayerRecord p;
    p.InUse = true;
    p.PlayerId = 7;
    p.Name = QStringLiteral("Bianchi");
    p.Position = 3;
    p.Position2 = 9;
    p.Team = 5;
    return p;
}

const QByteArray RossiLine =
    "1;Borgo Aquile;Rossi;Ugo;33;PG;SF;6' 07\";95;"
    "10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;31;32;33;"
    "35;36;37;41;39;40;42;43;44;45;48;49;50;46;47";
const QByteArray RossiHotSpots = ";100;101;102;103;104;105;106;107;108;109;110;111;112;113";

QByteArray zeros(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += ";0";
    return out;
}

RosterModel model(std::vector<PlayerRecord> players, bool hotSpots)
{
    RosterModel m;
    for (TeamEntry &e : m.Teams()[0]) {
        e.TEAMNUM = 5;
        e.CITYNAME = QStringLiteral("Borgo");
        e.TEAMNAME = QStringLiteral("Aquile");
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        m.NewPlayers()[i] = players[i];
    m.setNewHasHotspots(hotSpots);
    return m;
}

RatingsList listed(const RosterModel &m, const PositionFilter &filter = PositionFilter())
{
    RatingsList list(m.NewHasHotspots());
    list.listTeamRows(m, std::vector<int>{0}, filter);
    return list;
}

} // namespace

TEST(RatingsCsv, ByteForByteWithoutAndWithHotSpots)
{
    const RosterModel plain = model({rossi(), bianchi()}, false);
    EXPECT_EQ(ratingsCsv(listed(plain)), Header + "\r\n" + "7;Borgo Aquile;Bianchi;;0;SG;;" +
                                             zeros(40) + "\r\n" + RossiLine + "\r\n");

    const RosterModel hot = model({rossi(), bianchi()}, true);
    EXPECT_EQ(ratingsCsv(listed(hot)), Header + HotSpotHeader + "\r\n" +
                                           "7;Borgo Aquile;Bianchi;;0;SG;;" + zeros(54) + "\r\n" +
                                           RossiLine + RossiHotSpots + "\r\n");
}

TEST(RatingsCsv, HeaderHasAsManyFieldsAsEveryLine)
{
    for (bool hotSpots : {false, true}) {
        const QByteArray csv = ratingsCsv(listed(model({rossi(), bianchi()}, hotSpots)));
        const QList<QByteArray> lines = csv.split('\n');
        ASSERT_EQ(lines.size(), 4); // three lines and the empty rest after the last CR LF
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(lines[l].count(';') + 1, hotSpots ? 62 : 48) << l;
    }
}

TEST(RatingsCsv, ShownOrderAndNoPaddingAfterASort)
{
    RatingsList list = listed(model({rossi(), bianchi()}, false));
    list.sortOnColumn(9); // Weight, descending: 95 before 0
    const QByteArray csv = ratingsCsv(list);
    EXPECT_TRUE(csv.startsWith(Header + "\r\n" + RossiLine + "\r\n7;")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("  "));
}

TEST(RatingsCsv, FilterThatRemovesEveryoneLeavesTheHeaderAlone)
{
    PositionFilter none;
    for (int code = 0; code < PositionFilter::Codes; ++code)
        none.setShown(0, code, false);
    EXPECT_EQ(ratingsCsv(listed(model({rossi(), bianchi()}, false), none)), Header + "\r\n");
}

TEST(RatingsCsv, TextIsWindows1252UnquotedWithQuestionMarks)
{
    PlayerRecord p = bianchi();
    p.Name = QString::fromUtf8("Müller€ Łuk😀");
    p.FName = QStringLiteral("a;\"b\"");
    const QByteArray csv = ratingsCsv(listed(model({p}, false)));
    EXPECT_TRUE(csv.contains(QByteArray("7;Borgo Aquile;M\xFCller\x80 ?uk?;a;\"b\";0;SG;;;0")))
        << csv.toStdString();
}

// The file takes the code page of the roster's players table: a name of a 1250 roster
// keeps its letters, the same name in 1252 loses those that page lacks.
TEST(RatingsCsv, TextIsInTheRostersCodePage)
{
    PlayerRecord p = bianchi();
    p.Name = QString::fromUtf8("Dvořák Łuk");
    struct Case
    {
        int codePage;
        QByteArray name;
    };
    const Case cases[] = {
        {1250, "Dvo\xF8\xE1k \xA3uk"},
        {UnmarkedCodePage, "Dvo?\xE1k ?uk"},
        {852, "Dvo\xFD\xA0k \x9Duk"},
        {4242, "Dvo?\xE1k ?uk"}, // no table of ours: as an unmarked table
    };
    for (const Case &c : cases) {
        const QByteArray csv = ratingsCsv(listed(model({p}, false)), c.codePage);
        EXPECT_TRUE(csv.contains(";" + c.name + ";")) << c.codePage << " " << csv.toStdString();
        EXPECT_TRUE(csv.startsWith(Header)) << c.codePage;
    }
    TempDir dir;
    writeRatingsCsv(dir.path(), QStringLiteral("Lupi"), listed(model({p}, false)), 1250);
    EXPECT_EQ(dir.read(QStringLiteral("Lupi.csv")), ratingsCsv(listed(model({p}, false)), 1250));
}

TEST(RatingsCsv, SafeFileNames)
{
    for (const char *name :
         {"Tutte le squadre della lega", "Tutte le squadre della lega + free agents", " Orsi",
          "Borgo Aquile", "CONTE", "NULLO", "COMA", "Città"})
        EXPECT_TRUE(isSafeFileName(QString::fromUtf8(name))) << name;
    for (const char *name :
         {"",      "A/B",  "A\\B", "C:x",   "a*",   "a?",         "\"a\"", "<a",
          "a>",    "a|b",  "a\tb", "a\x7f", "CON",  "con",        "Nul",   "Nul.lo",
          "AUX.x", "PRN ", "COM1", "lpt9",  "COM0", "COM\xC2\xB9"})
        EXPECT_FALSE(isSafeFileName(QString::fromUtf8(name))) << name;
}

TEST(RatingsCsv, WritesTheFileNamedAfterTheEntry)
{
    TempDir dir;
    const RatingsList list = listed(model({rossi(), bianchi()}, false));
    const QString entry = QStringLiteral("Tutte le squadre della lega");
    const QString path = writeRatingsCsv(dir.path(), entry, list);
    EXPECT_EQ(path, dir.path() + QDir::separator() + entry + QStringLiteral(".csv"));
    EXPECT_EQ(dir.read(entry + QStringLiteral(".csv")), ratingsCsv(list));

    // A folder ending in its separator (a drive's root): two in a row, written all
    // the same.
    const QString withSeparator = dir.path() + QDir::separator();
    const QString second = writeRatingsCsv(withSeparator, QStringLiteral("Borgo Aquile"), list);
    EXPECT_EQ(second, withSeparator + QDir::separator() + QStringLiteral("Borgo Aquile.csv"));
    EXPECT_EQ(dir.read(QStringLiteral("Borgo Aquile.csv")), ratingsCsv(list));
}

TEST(RatingsCsv, SecondExportOverwritesTheFirst)
{
    TempDir dir;
    const QString entry = QStringLiteral("Borgo Aquile");
    writeRatingsCsv(dir.path(), entry, listed(model({rossi(), bianchi()}, true)));
    writeRatingsCsv(dir.path(), entry, listed(model({bianchi()}, false)));
    EXPECT_EQ(dir.read(entry + QStringLiteral(".csv")),
              Header + "\r\n" + "7;Borgo Aquile;Bianchi;;0;SG;;" + zeros(40) + "\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{entry + QStringLiteral(".csv")});
}

TEST(RatingsCsv, FailuresWriteNothing)
{
    TempDir dir;
    const RatingsList list = listed(model({rossi()}, false));
    // A team name with a separator would write outside the folder.
    QDir(dir.path()).mkdir(QStringLiteral("Borgo"));
    EXPECT_THROW(writeRatingsCsv(dir.path(), QStringLiteral("Borgo/Aquile"), list), CsvExportError);
    EXPECT_THROW(writeRatingsCsv(dir.path(), QStringLiteral("../Aquile"), list), CsvExportError);
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("Borgo"))).isEmpty());
    EXPECT_THROW(writeRatingsCsv(dir.file(QStringLiteral("manca")), QStringLiteral("Lupi"), list),
                 CsvExportError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Borgo")});
}
