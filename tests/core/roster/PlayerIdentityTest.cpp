#include "core/roster/PlayerIdentity.h"

#include <gtest/gtest.h>

namespace {

PlayerRecord player(int id, const char *fName, const char *name)
{
    PlayerRecord r;
    r.InUse = true;
    r.PlayerId = static_cast<qint16>(id);
    r.FName = QString::fromLatin1(fName);
    r.Name = QString::fromLatin1(name);
    return r;
}

} // namespace

TEST(PlayerIdentity, ByIdUpToNumIdMaxAndByNameAbove)
{
    const struct
    {
        const char *why;
        PlayerRecord newRecord;
        PlayerRecord oldRecord;
        double numIdMax;
        bool same;
    } cases[] = {
        {"at NumIdMax: same id, other names", player(3061, "Aldo", "Rossi"),
         player(3061, "Carlo", "Bianchi"), 3061, true},
        {"at NumIdMax: same names, other id", player(3061, "Aldo", "Rossi"),
         player(3060, "Aldo", "Rossi"), 3061, false},
        {"one above: same names, other id", player(3062, "Aldo", "Rossi"),
         player(17, "Aldo", "Rossi"), 3061, true},
        {"one above: same id, other names", player(3062, "Aldo", "Rossi"),
         player(3062, "Carlo", "Bianchi"), 3061, false},
        {"above: last name differs in letter case", player(4000, "Aldo", "Rossi"),
         player(4000, "Aldo", "ROSSI"), 3061, false},
        {"above: first name differs in letter case", player(4000, "aldo", "Rossi"),
         player(4000, "Aldo", "Rossi"), 3061, false},
        {"above: trailing blank counts", player(4000, "Aldo", "Rossi   "),
         player(4000, "Aldo", "Rossi"), 3061, false},
        {"above: both padded alike", player(4000, "Aldo  ", "Rossi   "),
         player(1, "Aldo  ", "Rossi   "), 3061, true},
        {"empty NumIdMax (0): id 1 goes by name", player(1, "Aldo", "Rossi"),
         player(1, "Carlo", "Bianchi"), 0, false},
        {"empty NumIdMax (0): id 0 goes by id", player(0, "Aldo", "Rossi"),
         player(0, "Carlo", "Bianchi"), 0, true},
        {"fractional NumIdMax: 3061 <= 3061.5 goes by id", player(3061, "Aldo", "Rossi"),
         player(3061, "Carlo", "Bianchi"), 3061.5, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSamePlayer(c.newRecord, c.oldRecord, c.numIdMax), c.same) << c.why;
}
