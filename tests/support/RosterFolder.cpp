#include "RosterFolder.h"

#include "core/rosterdb/table/DbfWriter.h"

#include <QDir>

namespace {

DbfColumnDef numberColumn(const QString &name)
{
    // Two decimals, so that tests can store halves; nullable, so that they can store Null.
    return DbfColumnDef{name, 'N', 9, 2, true};
}

DbfColumnDef textColumn(const QString &name, int length)
{
    return DbfColumnDef{name, 'C', length, 0, true};
}

const DbValue *findSet(const FixturePlayer &p, const QString &column)
{
    for (const auto &[name, value] : p.set) {
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return &value;
    }
    return nullptr;
}

} // namespace

const std::vector<QString> &fixtureNumberColumns()
{
    static const std::vector<QString> columns = [] {
        const char *names[] = {
            "PlayerId",   "Number",     "Team",       "RosterPos",  "Position",   "Position2",
            "IsPlayable", "OverAllRtg", "PlayRValue", "FGPBase",    "ThreePtBas", "FTPBase",
            "DNKAbility", "BLKAbility", "STLAbility", "OREAbility", "DREAbility", "BALAbility",
            "OFFAbility", "DEFAbility", "Speed",      "Quick",      "Jump",       "Dribble",
            "DStrength",  "DHardy",     "DShootRang", "Fatigue",    "InsideSc",   "Primacy",
            "ScoreArea",  "DunkPack",   "ThreePTAtt", "ThreePTSty", "Superstar",  "Validsstar",
            "Clutch",     "CHEMTYPE",   "SSTAR_HF",   "SSTAR_PM",   "SSTAR_PW",   "SSTAR_SCO",
            "SSTAR_SCI",  "SSTAR_SH",   "SSTAR_STO",  "SSTAR_STI",
        };
        std::vector<QString> v;
        for (const char *n : names)
            v.push_back(QString::fromLatin1(n));
        return v;
    }();
    return columns;
}

double defaultValue(const QString &column, int playerId)
{
    if (column.compare(QStringLiteral("PlayerId"), Qt::CaseInsensitive) == 0)
        return playerId;
    // Hot spots follow the record columns.
    int index = 100;
    const auto &columns = fixtureNumberColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            index = static_cast<int>(i);
    }
    if (column.startsWith(QStringLiteral("HOTSPOT_"), Qt::CaseInsensitive))
        index = 100 + column.mid(8).toInt();
    return index * 10 + playerId % 10;
}

void writeRoster(const QString &dir, const FixtureRoster &roster)
{
    QDir().mkpath(dir);

    std::vector<DbfColumnDef> columns;
    std::vector<QString> numbers = fixtureNumberColumns();
    columns.push_back(numberColumn(numbers[0])); // PlayerId first
    columns.push_back(textColumn(QStringLiteral("Name"), 12));
    columns.push_back(textColumn(QStringLiteral("FName"), 12));
    for (std::size_t i = 1; i < numbers.size(); ++i)
        columns.push_back(numberColumn(numbers[i]));
    if (roster.playersColumns >= 62) {
        for (int h = 0; h < 14; ++h) {
            numbers.push_back(QStringLiteral("HOTSPOT_%1").arg(h));
            columns.push_back(numberColumn(numbers.back()));
        }
    }
    for (int f = 1; static_cast<int>(columns.size()) < roster.playersColumns; ++f)
        columns.push_back(DbfColumnDef{QStringLiteral("FILLER_%1").arg(f, 3, 10, QLatin1Char('0')),
                                       'N', 3, 0, false});

    std::vector<std::vector<DbValue>> rows;
    for (const FixturePlayer &p : roster.players) {
        std::vector<DbValue> row;
        for (const DbfColumnDef &c : columns) {
            if (const DbValue *v = findSet(p, c.name))
                row.push_back(*v);
            else if (c.name == QLatin1StringView("Name"))
                row.push_back(DbValue::text(p.name));
            else if (c.name == QLatin1StringView("FName"))
                row.push_back(DbValue::text(p.fName));
            else if (c.name.startsWith(QLatin1StringView("FILLER_")))
                row.push_back(DbValue::number(0));
            else
                row.push_back(DbValue::number(defaultValue(c.name, p.playerId)));
        }
        rows.push_back(std::move(row));
    }
    createDbfTable(QDir(dir).filePath(QStringLiteral("players.dbf")), DbfFlavour::VisualFoxPro,
                   columns, rows);

    const std::vector<DbfColumnDef> appearanceColumns = {
        DbfColumnDef{QStringLiteral("APPEARID"), 'N', 6, 0, false},
        numberColumn(QStringLiteral("Height")),
        numberColumn(QStringLiteral("Weight")),
    };
    std::vector<std::vector<DbValue>> appearance;
    const int appearanceRows =
        roster.appearanceRows < 0 ? static_cast<int>(roster.players.size()) : roster.appearanceRows;
    for (int k = 0; k < appearanceRows; ++k) {
        if (k < static_cast<int>(roster.players.size())) {
            const FixturePlayer &p = roster.players[static_cast<std::size_t>(k)];
            appearance.push_back(
                {DbValue::number(p.appearId < 0 ? p.playerId : p.appearId), p.height, p.weight});
        } else {
            appearance.push_back(
                {DbValue::number(9000 + k), DbValue::number(75), DbValue::number(190)});
        }
    }
    createDbfTable(QDir(dir).filePath(QStringLiteral("appearance.dbf")), DbfFlavour::VisualFoxPro,
                   appearanceColumns, appearance);

    if (!roster.writeTeams)
        return;
    const std::vector<DbfColumnDef> teamColumns = {
        roster.teamNumType == 'C' ? textColumn(QStringLiteral("TEAMNUM"), 4)
                                  : DbfColumnDef{QStringLiteral("TEAMNUM"), 'N', 4, 0, true},
        textColumn(QStringLiteral("TEAMNAME"), 20),
        textColumn(QStringLiteral("CITYNAME"), 20),
    };
    std::vector<std::vector<DbValue>> teams;
    for (const FixtureTeam &t : roster.teams) {
        teams.push_back({t.teamNum, t.teamName.isNull() ? DbValue() : DbValue::text(t.teamName),
                         t.cityName.isNull() ? DbValue() : DbValue::text(t.cityName)});
    }
    createDbfTable(QDir(dir).filePath(QStringLiteral("teams.dbf")), DbfFlavour::VisualFoxPro,
                   teamColumns, teams);
}

std::vector<FixturePlayer> numberedPlayers(int n)
{
    std::vector<FixturePlayer> players;
    for (int id = 1; id <= n; ++id) {
        FixturePlayer p;
        p.playerId = id;
        p.name = QStringLiteral("Cognome%1").arg(id);
        p.fName = QStringLiteral("Nome%1").arg(id);
        players.push_back(std::move(p));
    }
    return players;
}

FixturePlayer ratedPlayer(int id, const char *name, const char *fName, int team, int overall)
{
    FixturePlayer p;
    p.playerId = id;
    p.name = QString::fromUtf8(name);
    p.fName = QString::fromUtf8(fName);
    p.set = {{QStringLiteral("Team"), DbValue::number(team)},
             {QStringLiteral("OverAllRtg"), DbValue::number(overall)}};
    return p;
}

std::vector<FixtureTeam> someTeams()
{
    return {
        {DbValue::number(0), QStringLiteral("Aironi"), QStringLiteral("Valdimare")},
        {DbValue::number(50), QStringLiteral("Free Agents"), QStringLiteral("Free Agents")},
    };
}
