#include "ModelFixture.h"

#include "core/roster/PlayerSearch.h"
#include "core/roster/PlayerSelection.h"
#include "core/roster/RatingsTable.h"

#include <gtest/gtest.h>

namespace {

PlayerRecord player(qint16 id, const char *name, const char *fName, qint16 team)
{
    PlayerRecord p;
    p.InUse = true;
    p.PlayerId = id;
    p.Name = QString::fromUtf8(name);
    p.FName = QString::fromUtf8(fName);
    p.Team = team;
    return p;
}

RosterModel league()
{
    return rosterModel(
        {{1, "Roma", "Lupi"}, {2, "Milano", "Orsi"}, {1, "Roma", "Bis"}},
        {
            player(1, "Rossi     ", "Niccolò   ", 1), player(2, "D'ANGELO", "Gianluca", 2),
            player(3, "Bianchi", "Nicola", 1), player(4, "Strauß", "Jürgen", 2),
            player(5, "Ferri", "Nicolo", 35),                            // his team has no row
            player(6, "Àlvarez", "José", 2), player(7, "O'Nöuš", "", 2), // no first name
        });
}

QStringList texts(const std::vector<PlayerMatch> &matches)
{
    QStringList out;
    for (const PlayerMatch &m : matches)
        out << m.text;
    return out;
}

} // namespace

TEST(SearchKey, DropsAccentsAndCaseAndEndBlanks)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Niccolò", "niccolo"},
        {"  NICCOLÒ ", "niccolo"},
        {"Àlvarez", "alvarez"},
        {"Jürgen", "jurgen"},
        {"Strauß", "strauß"},
        // Apostrophes, hyphens and dots as well.
        {"D'Angelo", "dangelo"},
        {"D’Amico", "damico"},
        {"O'Nöuš", "onous"},
        {"Jean-Luc", "jeanluc"},
        {"St. John", "st john"},
        {"", ""},
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(searchKey(QString::fromUtf8(text)), QString::fromUtf8(key)) << text;
}

TEST(SearchPlayers, FindsWithAndWithoutAccentsAndCase)
{
    const RosterModel m = league();
    struct Case
    {
        const char *query;
        QStringList found;
    };
    const QString rossi = QString::fromUtf8("Rossi Niccolò — Roma Lupi");
    const QString bianchi = QString::fromUtf8("Bianchi Nicola — Roma Lupi");
    const QString angelo = QString::fromUtf8("D'ANGELO Gianluca — Milano Orsi");
    const QString alvarez = QString::fromUtf8("Àlvarez José — Milano Orsi");
    // One blank between the names, none for a first name that is missing.
    const QString onous = QString::fromUtf8("O'Nöuš — Milano Orsi");
    const Case cases[] = {
        {"nicolo", {}}, // "Niccolò" has two c's
        {"niccolo", {rossi}},
        {"NICCOLÒ", {rossi}},
        {"nicol", {bianchi}},
        {"nic", {bianchi, rossi}}, // by last name, then first name
        {"d'angelo", {angelo}},
        {"dangelo", {angelo}},
        {"d’angelo", {angelo}},
        {"onous", {onous}},
        {"O'NOUS", {onous}},
        {"o-nous", {onous}},
        {"alvarez", {alvarez}},
        {"jose alv", {alvarez}},   // first name and last name
        {"alvarez jo", {alvarez}}, // last name and first name
        {"   ", {}},
        {"Ferri", {}}, // team 35 has no row to show him in
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(searchPlayers(m, NameSearch(QString::fromUtf8(c.query)))), c.found)
            << c.query;
    EXPECT_EQ(searchPlayers(m, NameSearch(QStringLiteral("nic")))[1].recordIndex, 0);
}

TEST(SlotChoice, IsTheFirstTeamRowOfHisNumberAndHisPlaceInItsList)
{
    const RosterModel m = league();
    struct Case
    {
        int record;
        std::optional<SlotChoice> choice;
    };
    const Case cases[] = {
        {0, SlotChoice{0, 0}}, {2, SlotChoice{0, 1}}, {3, SlotChoice{1, 1}},
        {4, std::nullopt},     {99, std::nullopt},    {-1, std::nullopt},
    };
    for (const Case &c : cases) {
        for (int slot = 0; slot < 2; ++slot) {
            const std::optional<SlotChoice> got = slotChoiceOf(m, slot, c.record);
            ASSERT_EQ(got.has_value(), c.choice.has_value()) << c.record;
            if (!got)
                continue;
            EXPECT_EQ(got->teamIndex, c.choice->teamIndex) << c.record;
            EXPECT_EQ(got->playerIndex, c.choice->playerIndex) << c.record;
            const TeamPlayers list =
                teamPlayers(m, m.Teams()[static_cast<std::size_t>(got->teamIndex)][0].TEAMNUM);
            EXPECT_EQ(list.entries[static_cast<std::size_t>(got->playerIndex)].recordIndex,
                      c.record);
        }
    }
}

TEST(RatingsListSearch, FiltersWithThePositionBoxes)
{
    RosterModel m = league();
    m.NewPlayers()[2].Position = 4; // Bianchi Nicola, PG
    PositionFilter filter;
    RatingsList list;
    const std::vector<int> rows{0, 1};
    const auto names = [&list] {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.text(r, 2).trimmed();
        return out;
    };
    list.listTeamRows(m, rows, filter, NameSearch(QStringLiteral("NIC")));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi")}));
    filter.setShown(0, 4, false);
    list.listTeamRows(m, rows, filter, NameSearch(QStringLiteral("nic")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Rossi")});
    // No text: no name filter (every player of the two teams but Bianchi, a PG).
    list.listTeamRows(m, rows, filter, NameSearch());
    EXPECT_EQ(list.rowCount(), 5);
}
