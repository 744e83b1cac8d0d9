#include "PlaymapFixture.h"

#include <QByteArray>

#include <algorithm>

PlaymapFixtureRow playmapRow(int team, int first)
{
    PlaymapFixtureRow r;
    r.team = team;
    for (std::size_t i = 0; i < r.playbooks.size(); ++i)
        r.playbooks[i] = (first + static_cast<int>(i)) % 30;
    return r;
}

std::vector<PlaymapFixtureRow> playmapLeague(int teams)
{
    std::vector<PlaymapFixtureRow> rows;
    for (int t = 0; t < teams; ++t)
        rows.push_back(playmapRow(t, t));
    return rows;
}

std::vector<DbfColumnDef> playmapColumns()
{
    std::vector<DbfColumnDef> columns = {{QStringLiteral("TEAMNUM"), 'N', 2, 0, false}};
    for (int i = 1; i <= 6; ++i)
        columns.push_back({QStringLiteral("OFF_%1").arg(i), 'N', 2, 0, false});
    for (int i = 1; i <= 6; ++i)
        columns.push_back({QStringLiteral("DEF_%1").arg(i), 'N', 2, 0, false});
    return columns;
}

void writePlaymap(const QString &path, const std::vector<PlaymapFixtureRow> &rows,
                  const std::vector<DbfColumnDef> &columns)
{
    std::vector<std::vector<DbValue>> values;
    for (const PlaymapFixtureRow &r : rows) {
        std::vector<DbValue> v = {DbValue::number(r.team)};
        for (int p : r.playbooks)
            v.push_back(DbValue::number(p));
        v.resize(columns.size());
        values.push_back(std::move(v));
    }
    createDbfTable(path, DbfFlavour::VisualFoxPro, columns, values);
}

ByteRange playbookBytes(const QByteArray &table, int row)
{
    const auto u16 = [&](int at) {
        return static_cast<unsigned char>(table[at]) | static_cast<unsigned char>(table[at + 1])
                                                           << 8;
    };
    const int header = u16(8);
    const int record = u16(10);
    // After the deletion mark and the two digits of TEAMNUM.
    const int first = header + row * record + 1 + 2;
    return {first, first + 4 * 2};
}

bool sameOutside(const QByteArray &before, const QByteArray &after, ByteRange changed)
{
    if (before.size() != after.size())
        return false;
    for (int i = 0; i < before.size(); ++i) {
        const bool date = i >= 1 && i <= 3;
        const bool inRange = i >= changed.first && i < changed.end;
        if (!date && !inRange && before[i] != after[i])
            return false;
    }
    return true;
}

int playbookCode(const char *name)
{
    const auto it = std::find(PlaybookNames.begin(), PlaybookNames.end(), QLatin1StringView(name));
    EXPECT_NE(it, PlaybookNames.end()) << name;
    return static_cast<int>(it - PlaybookNames.begin());
}
