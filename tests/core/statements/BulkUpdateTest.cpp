#include "core/statements/BulkUpdate.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfWriter.h"

#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = BulkUpdate::Kind;

// Entries of the window's lists, by the number they show.
QString valueItem(int v)
{
    return bulkValueItems().at(v < 0 ? v + 100 : v + 99);
}

QString rangeItem(int v)
{
    return bulkRangeItems().at(v - 1);
}

// The window's initial choices: "Overall", no filter, value 1, 50..93 onto 55..75.
BulkUpdate initial()
{
    BulkUpdate u;
    u.column = QStringLiteral("OverAllRtg");
    u.value = valueItem(1);
    u.minOri = rangeItem(50);
    u.maxOri = rangeItem(93);
    u.minNew = rangeItem(55);
    u.maxNew = rangeItem(75);
    return u;
}

BulkUpdate with(Kind kind, int value, int position = NoPositionFilter,
                int position2 = NoPositionFilter)
{
    BulkUpdate u = initial();
    u.kind = kind;
    u.value = valueItem(value);
    u.position = position;
    u.position2 = position2;
    return u;
}

TEST(BulkUpdateStatement, IsWrittenLetterForLetter)
{
    struct Case
    {
        BulkUpdate update;
        const char *statement;
    };
    BulkUpdate chemistry = with(Kind::Costante, -100);
    chemistry.column = QStringLiteral("CHEMTYPE");
    const Case cases[] = {
        {initial(), "UPDATE players SET OVERALLRTG=OVERALLRTG+(   1)"},
        {with(Kind::Percentuale, 10, 3),
         "UPDATE players SET OVERALLRTG=OVERALLRTG+(OVERALLRTG*(  10)/100) WHERE POSITION=3"},
        {with(Kind::Riproporzione, 1, 0, 1),
         "UPDATE players SET OVERALLRTG=((OVERALLRTG-50) * ((75-55) / (93-50))+55) WHERE "
         "POSITION=0 AND POSITION2=1"},
        {with(Kind::Costante, 1, NoPositionFilter, 4),
         "UPDATE players SET OVERALLRTG=OVERALLRTG+(   1) WHERE POSITION2=4"},
        {chemistry, "UPDATE players SET CHEMTYPE=CHEMTYPE+(-100)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bulkUpdateStatement(c.update), QLatin1String(c.statement));

    // Single-digit range ends keep their leading blank.
    BulkUpdate small = with(Kind::Riproporzione, 1);
    small.minOri = rangeItem(1);
    small.maxOri = rangeItem(9);
    EXPECT_EQ(
        bulkUpdateStatement(small),
        QStringLiteral("UPDATE players SET OVERALLRTG=((OVERALLRTG- 1) * ((75-55) / ( 9- 1))+55)"));
}

TEST(BulkUpdateLists, HoldTheFixedEntries)
{
    const QStringList values = bulkValueItems();
    ASSERT_EQ(values.size(), 200);
    EXPECT_EQ(values.front(), QStringLiteral("-100"));
    EXPECT_EQ(values.at(99), QStringLiteral("  -1"));
    EXPECT_EQ(values.at(100), QStringLiteral("   1"));
    EXPECT_EQ(values.back(), QStringLiteral(" 100"));

    const QStringList range = bulkRangeItems();
    ASSERT_EQ(range.size(), 99);
    EXPECT_EQ(range.front(), QStringLiteral(" 1"));
    EXPECT_EQ(range.at(49), QStringLiteral("50"));
    EXPECT_EQ(range.back(), QStringLiteral("99"));

    EXPECT_EQ(bulkPositionFilterItems(),
              (QStringList{QStringLiteral("  "), QStringLiteral("C"), QStringLiteral("PF"),
                           QStringLiteral("SF"), QStringLiteral("SG"), QStringLiteral("PG")}));
}

TEST(BulkUpdateLists, RatingLabelsAndHotSpotsOnlyWithTheirColumns)
{
    const std::vector<BulkRatingChoice> plain = bulkRatingChoices(false);
    const std::vector<BulkRatingChoice> hot = bulkRatingChoices(true);
    ASSERT_EQ(plain.size(), 37u);
    ASSERT_EQ(hot.size(), 51u);
    struct Expect
    {
        std::size_t index;
        const char *label;
        const char *column;
    };
    for (const Expect &e :
         {Expect{0, "Overall", "OverAllRtg"}, Expect{10, "Capacità Offensiva", "OFFAbility"},
          Expect{14, "Rapidità", "Quick"}, Expect{20, "Funzione Primaria", "Primacy"},
          Expect{21, "Fatica", "Fatigue"}, Expect{28, "Alchimia", "CHEMTYPE"},
          Expect{33, "Inside Scorer", "SSTAR_SCI"}, Expect{36, "Outside Stopper", "SSTAR_STO"},
          Expect{37, "HOTSPOT_0", "HOTSPOT_0"}, Expect{50, "HOTSPOT_13", "HOTSPOT_13"}}) {
        EXPECT_EQ(hot[e.index].label, QString::fromUtf8(e.label)) << e.index;
        EXPECT_EQ(hot[e.index].column, QLatin1String(e.column)) << e.index;
        if (e.index < plain.size()) {
            EXPECT_EQ(plain[e.index].label, hot[e.index].label);
        }
    }
}

// The history names the column as the list showed it, not by its field name.
TEST(BulkUpdateLabel, NamesTheColumnByTheLabelTheUserChose)
{
    struct Case
    {
        const char *column;
        BulkUpdate update;
        const char *label;
    };
    const Case cases[] = {
        {"Speed", with(Kind::Percentuale, 10, 3), "Modifiche Globali: Velocità +10 % (SG)"},
        {"FGPBase", with(Kind::Costante, -3), "Modifiche Globali: Tiro da 2 -3"},
        {"OverAllRtg", with(Kind::Riproporzione, 1), "Modifiche Globali: Overall da 50-93 a 55-75"},
        {"CHEMTYPE", with(Kind::Costante, 1, NoPositionFilter, 4),
         "Modifiche Globali: Alchimia +1 (2ª PG)"},
        {"HOTSPOT_3", with(Kind::Costante, 1, 0, 1), "Modifiche Globali: HOTSPOT_3 +1 (C, 2ª PF)"},
        {"overallrtg", with(Kind::Costante, 2), "Modifiche Globali: Overall +2"},
    };
    for (Case c : cases) {
        c.update.column = QString::fromLatin1(c.column);
        EXPECT_EQ(bulkUpdateLabel(c.update), QString::fromUtf8(c.label)) << c.column;
    }
    // Every entry of the list gives back its own label.
    for (const BulkRatingChoice &choice : bulkRatingChoices(true))
        EXPECT_EQ(bulkRatingLabel(QString(choice.column)), choice.label)
            << choice.label.toStdString();
}

TEST(BulkUpdateRefusal, OnlyAProportionFromAnEmptyRange)
{
    BulkUpdate same = with(Kind::Riproporzione, 1);
    same.maxOri = same.minOri;
    EXPECT_FALSE(bulkUpdateRefusal(same).isEmpty());
    EXPECT_TRUE(bulkUpdateRefusal(with(Kind::Riproporzione, 1)).isEmpty());
    // Reversed ranges divide by a negative number: allowed.
    BulkUpdate reversed = with(Kind::Riproporzione, 1);
    std::swap(reversed.minOri, reversed.maxOri);
    EXPECT_TRUE(bulkUpdateRefusal(reversed).isEmpty());
    // The range lists do not take part in an assignment.
    BulkUpdate constant = with(Kind::Costante, 5);
    constant.maxOri = constant.minOri;
    EXPECT_TRUE(bulkUpdateRefusal(constant).isEmpty());
}

// ---------------------------------------------------------------------------
// Through the engine, on a players table laid out as the game's: two-digit ratings,
// one-digit positions, and the game's second chemistry column beside CHEMTYPE.

struct Player
{
    int position;
    int position2;
    int overall;
    int speed;
};

const std::vector<Player> Players = {
    {0, 1, 50, 60}, // C, PF
    {0, 2, 93, 61}, // C, SF
    {0, 1, 71, 62}, // C, PF
    {3, 4, 75, 63}, // SG, PG
    {3, 1, 45, 5},  // SG, PF
    {1, 4, 40, 64}, // PF, PG
};

class Roster
{
public:
    Roster()
    {
        std::vector<std::vector<DbValue>> rows;
        int id = 1;
        for (const Player &p : Players) {
            rows.push_back({DbValue::number(id), DbValue::text(QStringLiteral("Cognome%1").arg(id)),
                            DbValue::number(p.position), DbValue::number(p.position2),
                            DbValue::number(p.overall), DbValue::number(p.speed),
                            DbValue::number(10 + id), DbValue::number(20 + id)});
            ++id;
        }
        createDbfTable(table(), DbfFlavour::VisualFoxPro,
                       {{QStringLiteral("PLAYERID"), 'N', 5, 0, false},
                        {QStringLiteral("NAME"), 'C', 20, 0, false},
                        {QStringLiteral("POSITION"), 'N', 1, 0, false},
                        {QStringLiteral("POSITION2"), 'N', 1, 0, false},
                        {QStringLiteral("OVERALLRTG"), 'N', 2, 0, false},
                        {QStringLiteral("SPEED"), 'N', 2, 0, false},
                        {QStringLiteral("CHEMTYPE"), 'N', 2, 0, false},
                        {QStringLiteral("CHEMSTRY"), 'N', 2, 0, false}},
                       rows);
        CreaDSNsuFile(dsnFilePath(dir.path(), DsnCurrent), dir.path());
    }

    QString table() const { return dir.file(QStringLiteral("players.dbf")); }

    // Runs the statement as the window does: one connection, one UPDATE, closed.
    void run(const BulkUpdate &update) const
    {
        RosterDb db;
        db.open(dsnConnectionString(dir.path(), DsnCurrent));
        db.update(bulkUpdateStatement(update));
        db.close();
    }

    std::vector<double> column(const char *name) const
    {
        RosterDb db;
        db.open(dsnConnectionString(dir.path(), DsnCurrent));
        RowSet rows = db.select(QStringLiteral("SELECT * FROM players"));
        std::vector<double> values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values.push_back(rows.field(QString::fromLatin1(name)).toNumber());
        return values;
    }

    TempDir dir;
};

TEST(BulkUpdateOnTheEngine, EachKindChangesTheFilteredRowsOnly)
{
    struct Case
    {
        const char *what;
        BulkUpdate update;
        std::vector<double> overall;
    };
    const Case cases[] = {
        {"Costante 5 for everyone", with(Kind::Costante, 5), {55, 98, 76, 80, 50, 45}},
        // 75 + 7.5 and 45 + 4.5: halves are stored away from zero.
        {"Percentuale 10 for SG", with(Kind::Percentuale, 10, 3), {50, 93, 71, 83, 50, 40}},
        {"Percentuale -100 for C and PF",
         with(Kind::Percentuale, -100, 0, 1),
         {0, 93, 0, 75, 45, 40}},
        // 50 -> 55 and 93 -> 75; 71 -> 64.77 rounds to 65.
        {"Riproporzione for C", with(Kind::Riproporzione, 1, 0), {55, 75, 65, 75, 45, 40}},
        // 75 -> 66.63, and below the original range too: 40 -> 50.35.
        {"Riproporzione for second position PG",
         with(Kind::Riproporzione, 1, NoPositionFilter, 4),
         {50, 93, 71, 67, 45, 50}},
        {"Costante -1 for second position PG",
         with(Kind::Costante, -1, NoPositionFilter, 4),
         {50, 93, 71, 74, 45, 39}},
    };
    for (const Case &c : cases) {
        Roster roster;
        roster.run(c.update);
        EXPECT_EQ(roster.column("OVERALLRTG"), c.overall) << c.what;
        EXPECT_EQ(roster.column("SPEED"), (std::vector<double>{60, 61, 62, 63, 5, 64})) << c.what;
        EXPECT_EQ(roster.column("POSITION"), (std::vector<double>{0, 0, 0, 3, 3, 1})) << c.what;
    }
}

TEST(BulkUpdateOnTheEngine, EveryClickAppliesOnceMore)
{
    Roster roster;
    roster.run(with(Kind::Costante, 5, 3));
    roster.run(with(Kind::Costante, 5, 3));
    EXPECT_EQ(roster.column("OVERALLRTG"), (std::vector<double>{50, 93, 71, 85, 55, 40}));
}

TEST(BulkUpdateOnTheEngine, AlchimiaChangesTheChemistryTheProgramReads)
{
    Roster roster;
    BulkUpdate chemistry = with(Kind::Costante, 3);
    chemistry.column = QString(bulkRatingChoices(false)[28].column);
    roster.run(chemistry);
    EXPECT_EQ(roster.column("CHEMTYPE"), (std::vector<double>{14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(roster.column("CHEMSTRY"), (std::vector<double>{21, 22, 23, 24, 25, 26}));
}

TEST(BulkUpdateOnTheEngine, AResultThatDoesNotFitWritesNothing)
{
    struct Case
    {
        const char *what;
        const char *column;
        BulkUpdate update;
        const char *firstRow; // the first record whose result does not fit
    };
    BulkUpdate slower = with(Kind::Costante, -50);
    slower.column = QStringLiteral("Speed");
    const Case cases[] = {
        // 50 + 10 fits; 93 + 10 does not.
        {"two digits exceeded", "OVERALLRTG", with(Kind::Costante, 10), "record n. 2"},
        // 60 - 50 fits; 5 - 50 = -45 needs a third character for its sign.
        {"no room for the sign", "SPEED", slower, "record n. 5"},
    };
    for (const Case &c : cases) {
        Roster roster;
        const QByteArray before = TempDir::readFile(roster.table());
        std::optional<QString> message;
        try {
            roster.run(c.update);
        } catch (const DbError &e) {
            message = e.message();
        }
        ASSERT_TRUE(message) << c.what;
        EXPECT_TRUE(message->contains(QLatin1String(c.column))) << message->toStdString();
        EXPECT_TRUE(message->contains(QLatin1String(c.firstRow))) << message->toStdString();
        EXPECT_EQ(TempDir::readFile(roster.table()), before) << c.what;
    }
}

} // namespace
