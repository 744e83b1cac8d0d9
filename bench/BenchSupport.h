#pragma once

// The tables of the full-roster benchmarks, laid out as the game's, and the program
// settings that point at them.

#include "core/readers/RosterLoader.h"
#include "core/roster/PlayerColumns.h"
#include "core/roster/RosterModel.h"
#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/DbfFormat.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/settings/SettingsKeys.h"
#include "core/statements/RosterImport.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>

#include <vector>

// PLAYERID, NAME and FNAME, then every other column of the player record as a number
// of numberWidth digits.
inline std::vector<DbfColumnDef> playerRecordColumns(int numberWidth)
{
    std::vector<DbfColumnDef> columns = {
        {QStringLiteral("PLAYERID"), 'N', 5, 0, false},
        {QStringLiteral("NAME"), 'C', 20, 0, false},
        {QStringLiteral("FNAME"), 'C', 20, 0, false},
    };
    for (const PlayerColumn &c : PlayerColumns) {
        if (c.member != &PlayerRecord::PlayerId)
            columns.push_back({QString(c.column).toUpper(), 'N', numberWidth, 0, false});
    }
    return columns;
}

// The game's 47 team entries in every row of the model's team table: teams 0 to 45,
// then the free agents.
inline void fillGameTeams(RosterModel &m)
{
    for (int r = 0; r < 47; ++r) {
        for (TeamEntry &e : m.Teams()[static_cast<std::size_t>(r)]) {
            e.Index = static_cast<qint16>(r);
            e.TEAMNUM = static_cast<qint16>(r == 46 ? FreeAgentsTeam : r);
            e.CITYNAME = QStringLiteral("Citta%1").arg(r);
            e.TEAMNAME = QStringLiteral("Squadra%1").arg(r);
        }
    }
}

// The team of the i-th invented player: 30 teams in turn, then one free agent.
inline qint16 inventedPlayerTeam(int i)
{
    return i % 31 == 30 ? FreeAgentsTeam : static_cast<qint16>(i % 31);
}

// The numbers of invented players, below `range`: the same sequence on every run.
class InventedNumbers
{
public:
    qint16 operator()(int range)
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return static_cast<qint16>((m_seed >> 8) % static_cast<quint32>(range));
    }

private:
    quint32 m_seed = 2008;
};

// Numeric columns that the program does not read, up to the game's count.
inline void addUnusedColumns(std::vector<DbfColumnDef> &columns)
{
    for (int f = 1; static_cast<int>(columns.size()) < PlayersColumnsWithHotspots; ++f)
        columns.push_back(
            {QStringLiteral("UNUSED_%1").arg(f, 3, 10, QLatin1Char('0')), 'N', 3, 0, false});
}

// A player's appearance row; k spreads the heights and weights.
inline std::vector<DbValue> appearanceRow(int id, int k)
{
    return {DbValue::number(id), DbValue::number(63 + k % 29), DbValue::number(180 + k % 90)};
}

inline void writeAppearance(const QString &dir, const std::vector<std::vector<DbValue>> &rows)
{
    createDbfTable(QDir(dir).filePath(QStringLiteral("appearance.dbf")), DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("APPEARID"), 'N', 5, 0, false},
                    {QStringLiteral("HEIGHT"), 'N', 2, 0, false},
                    {QStringLiteral("WEIGHT"), 'N', 3, 0, false}},
                   rows);
}

// The game's 47 team rows: teams 0 to 45, then the free agents (team 50).
inline void writeGameTeams(const QString &dir)
{
    std::vector<std::vector<DbValue>> teams;
    for (int t = 0; t < 47; ++t) {
        teams.push_back({DbValue::number(t == 46 ? 50 : t),
                         DbValue::text(QStringLiteral("Squadra%1").arg(t)),
                         DbValue::text(QStringLiteral("Citta%1").arg(t))});
    }
    createDbfTable(QDir(dir).filePath(QStringLiteral("teams.dbf")), DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("TEAMNUM"), 'N', 2, 0, false},
                    {QStringLiteral("TEAMNAME"), 'C', 24, 0, false},
                    {QStringLiteral("CITYNAME"), 'C', 24, 0, false}},
                   teams);
}

// A full roster folder: players 1 to count, the k-th (from 0) named "Cognome<k>"
// "Nome<k>" with value(k, c) in its column c, every number of numberWidth digits; then
// their appearance and the game's teams.
template <typename Value>
void writeNumberedRoster(const QString &dir, int count, int numberWidth, Value value)
{
    QDir().mkpath(dir);
    std::vector<DbfColumnDef> columns = playerRecordColumns(numberWidth);
    addUnusedColumns(columns);

    std::vector<std::vector<DbValue>> rows;
    std::vector<std::vector<DbValue>> appearance;
    for (int k = 0; k < count; ++k) {
        std::vector<DbValue> row = {
            DbValue::number(k + 1),
            DbValue::text(QStringLiteral("Cognome%1").arg(k)),
            DbValue::text(QStringLiteral("Nome%1").arg(k)),
        };
        for (std::size_t c = row.size(); c < columns.size(); ++c)
            row.push_back(DbValue::number(value(k, static_cast<int>(c))));
        rows.push_back(std::move(row));
        appearance.push_back(appearanceRow(k + 1, k));
    }
    createDbfTable(QDir(dir).filePath(QStringLiteral("players.dbf")), DbfFlavour::VisualFoxPro,
                   columns, rows);
    writeAppearance(dir, appearance);
    writeGameTeams(dir);
}

// The settings of a program folder that opens on the two rosters, with the default
// player id thresholds.
inline void pointProgramAt(const QString &programDir, const QString &newDir, const QString &oldDir)
{
    const QString ini = iniFilePath(programDir);
    writeSetting(Settings::DirNuovo, newDir, ini);
    writeSetting(Settings::DirVecchio, oldDir, ini);
    writeSetting(Settings::NumIdMax, QStringLiteral("3061"), ini);
    writeSetting(Settings::NumIdMaxRex, QStringLiteral("937"), ini);
}

// Grows a table written by createDbfTable() to `rows` records by repeating its
// records in order, as a larger roster of the same columns would be laid out.
inline void repeatRecords(const QString &path, std::int64_t rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray image = file.readAll();
    file.close();
    const auto headerLength =
        static_cast<std::int64_t>(dbf::readU16(image.constData() + dbf::kHeaderLengthOffset));
    const auto recordLength =
        static_cast<std::int64_t>(dbf::readU16(image.constData() + dbf::kRecordLengthOffset));
    const auto count =
        static_cast<std::int64_t>(dbf::readU32(image.constData() + dbf::kRecordCountOffset));
    QByteArray out = image.left(headerLength);
    out.reserve(headerLength + rows * recordLength + 1);
    for (std::int64_t r = 0; r < rows; ++r)
        out.append(image.constData() + headerLength + (r % count) * recordLength, recordLength);
    out.append(dbf::kEndOfFile);
    dbf::writeU32(out.data() + dbf::kRecordCountOffset, static_cast<std::uint32_t>(rows));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(out);
}
