#include "core/roster/CodeTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TeamEntry team(int index, int number, const char *name, const char *city)
{
    TeamEntry t;
    t.Index = static_cast<qint16>(index);
    t.TEAMNUM = static_cast<qint16>(number);
    t.TEAMNAME = QString::fromLatin1(name);
    t.CITYNAME = QString::fromLatin1(city);
    return t;
}

// Four loaded teams, the rest of the table as the loader leaves it (number 0, no names).
const TeamTable &sampleTeams()
{
    static const TeamTable teams = [] {
        TeamTable t{};
        const TeamEntry rows[] = {
            team(0, 3, "Lupi", "Borgoverde"),
            team(1, 7, "Ferrara", "Ferrara"),
            team(2, 3, "Gemelli", "Altrove"),
            team(3, 50, "Free Agents", "Free Agents"),
        };
        for (const TeamEntry &row : rows) {
            t[static_cast<std::size_t>(row.Index)][0] = row;
            t[static_cast<std::size_t>(row.Index)][1] = row;
        }
        return t;
    }();
    return teams;
}

// The slot-1 column is not what AssegnaTeam reads: a table whose two columns disagree.
TeamTable slotsDisagree()
{
    TeamTable t{};
    t[0][0] = team(0, 9, "Primo", "Colonna");
    t[0][1] = team(0, 9, "Secondo", "Colonna");
    return t;
}

struct LabelCase
{
    const char *call;
    std::function<QString()> label;
    const char16_t *expected;
};

} // namespace

TEST(CodeTables, LabelsOfCodes)
{
    const LabelCase cases[] = {
        // Heights: labels only from 63 to 91 inches.
        {"HeightLabel(62)", [] { return HeightLabel(62); }, u""},
        {"HeightLabel(63)", [] { return HeightLabel(63); }, u"5' 03\""},
        {"HeightLabel(64)", [] { return HeightLabel(64); }, u"5' 04\""},
        {"HeightLabel(71)", [] { return HeightLabel(71); }, u"5' 11\""},
        {"HeightLabel(72)", [] { return HeightLabel(72); }, u"6' 00\""},
        {"HeightLabel(79)", [] { return HeightLabel(79); }, u"6' 07\""},
        {"HeightLabel(83)", [] { return HeightLabel(83); }, u"6' 11\""},
        {"HeightLabel(84)", [] { return HeightLabel(84); }, u"7' 00\""},
        {"HeightLabel(91)", [] { return HeightLabel(91); }, u"7' 07\""},
        {"HeightLabel(92)", [] { return HeightLabel(92); }, u""},
        {"HeightLabel(0)", [] { return HeightLabel(0); }, u""},
        {"HeightLabel(-72)", [] { return HeightLabel(-72); }, u""},

        {"AssegnaPos(0)", [] { return AssegnaPos(0); }, u"C"},
        {"AssegnaPos(1)", [] { return AssegnaPos(1); }, u"PF"},
        {"AssegnaPos(2)", [] { return AssegnaPos(2); }, u"SF"},
        {"AssegnaPos(3)", [] { return AssegnaPos(3); }, u"SG"},
        {"AssegnaPos(4)", [] { return AssegnaPos(4); }, u"PG"},
        {"AssegnaPos(5)", [] { return AssegnaPos(5); }, u""},
        {"AssegnaPos(-1)", [] { return AssegnaPos(-1); }, u""},

        {"AssegnaRoosterPos(0)", [] { return AssegnaRoosterPos(0); }, u"Starting C"},
        {"AssegnaRoosterPos(4)", [] { return AssegnaRoosterPos(4); }, u"Starting PG"},
        {"AssegnaRoosterPos(5)", [] { return AssegnaRoosterPos(5); }, u"Bench 1"},
        {"AssegnaRoosterPos(11)", [] { return AssegnaRoosterPos(11); }, u"Bench 7"},
        {"AssegnaRoosterPos(12)", [] { return AssegnaRoosterPos(12); }, u"Injured 1"},
        {"AssegnaRoosterPos(14)", [] { return AssegnaRoosterPos(14); }, u"Injured 3"},
        {"AssegnaRoosterPos(15)", [] { return AssegnaRoosterPos(15); }, u""},
        {"AssegnaRoosterPos(-1)", [] { return AssegnaRoosterPos(-1); }, u""},

        {"AssegnaTeam(3): first of two teams numbered 3",
         [] { return AssegnaTeam(3, sampleTeams()); }, u"Borgoverde Lupi"},
        {"AssegnaTeam(7): city equals name", [] { return AssegnaTeam(7, sampleTeams()); },
         u"Ferrara"},
        {"AssegnaTeam(50)", [] { return AssegnaTeam(50, sampleTeams()); }, u"Free Agents"},
        {"AssegnaTeam(0): no team 0, ends at an unloaded entry",
         [] { return AssegnaTeam(0, sampleTeams()); }, u""},
        {"AssegnaTeam(12): no such team", [] { return AssegnaTeam(12, sampleTeams()); }, u""},
        {"AssegnaTeam reads slot 0", [] { return AssegnaTeam(9, slotsDisagree()); },
         u"Colonna Primo"},

        {"TornaValoreDec(\"\")", [] { return TornaValoreDec(QString()); }, u"0"},
        {"TornaValoreDec(\"1\")", [] { return TornaValoreDec(QStringLiteral("1")); }, u"1"},
        {"TornaValoreDec(\"0101\")", [] { return TornaValoreDec(QStringLiteral("0101")); }, u"5"},
        {"TornaValoreDec(\"101\")", [] { return TornaValoreDec(QStringLiteral("101")); }, u"5"},
        {"TornaValoreDec(\"00000000\")", [] { return TornaValoreDec(QStringLiteral("00000000")); },
         u"0"},
        {"TornaValoreDec(\"10000000\")", [] { return TornaValoreDec(QStringLiteral("10000000")); },
         u"128"},
        {"TornaValoreDec(\"11111111\")", [] { return TornaValoreDec(QStringLiteral("11111111")); },
         u"255"},
        {"TornaValoreDec: a 2 counts as 0", [] { return TornaValoreDec(QStringLiteral("1021")); },
         u"9"},
        {"TornaValoreDec: letters count as 0",
         [] { return TornaValoreDec(QStringLiteral("x1a1")); }, u"5"},
        {"TornaValoreDec: fifteen ones", [] { return TornaValoreDec(QString(15, u'1')); },
         u"32767"},
        {"TornaValoreDec: 2^15 passes the 16-bit limit",
         [] { return TornaValoreDec(QStringLiteral("1") + QString(15, u'0')); }, u"32767"},
        {"TornaValoreDec: forty digits, only the last one set",
         [] { return TornaValoreDec(QString(39, u'0') + QStringLiteral("1")); }, u"1"},
        {"TornaValoreDec: a hundred ones", [] { return TornaValoreDec(QString(100, u'1')); },
         u"32767"},
    };
    for (const LabelCase &c : cases)
        EXPECT_EQ(c.label(), QString::fromUtf16(c.expected)) << c.call;
}

TEST(CodeTables, FixedLists)
{
    const QStringList positions = positionListItems();
    EXPECT_EQ(positions,
              (QStringList{QStringLiteral("C"), QStringLiteral("PF"), QStringLiteral("SF"),
                           QStringLiteral("SG"), QStringLiteral("PG"), QStringLiteral("  ")}));

    const QStringList rosterPositions = rosterPositionListItems();
    ASSERT_EQ(rosterPositions.size(), 15);
    for (qint16 code = 0; code < 15; ++code)
        EXPECT_EQ(rosterPositions.at(code), AssegnaRoosterPos(code));

    const QStringList superstar = superstarValueList();
    ASSERT_EQ(superstar.size(), 256);
    for (int value = 0; value < 256; ++value)
        EXPECT_EQ(superstar.at(value), QString::number(value));
}
