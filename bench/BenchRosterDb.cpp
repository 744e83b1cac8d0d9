// The connection on a full-size players table: 2001 records of 205 columns, the 62
// that the program reads (hot spots included) and numeric fillers.
//
// Targets: open + walk reading 62 columns (named once, read by index) < 5 ms; a
// SELECT with a WHERE and an ORDER BY of two columns < 10 ms; one
// UPDATE of a column on every row, durable, < 20 ms; 2000 single-row UPDATEs by
// PLAYERID on one connection, durable, < 200 ms; memory under three times the
// table's size.

#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "platform/testhooks/TestHooks.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int Rows = 2001;
constexpr int Columns = 205;

// As the loader names them; the table spells some differently (CHEMTYPE).
const char *const ReadColumns[] = {
    "BALAbility", "BLKAbility", "DEFAbility", "DHardy",     "DNKAbility", "STLAbility",
    "DREAbility", "Dribble",    "DShootRang", "DStrength",  "DunkPack",   "Fatigue",
    "FGPBase",    "FName",      "FTPBase",    "InsideSc",   "Jump",       "Name",
    "Number",     "OFFAbility", "OREAbility", "OverAllRtg", "PlayerId",   "PlayRValue",
    "Position",   "Position2",  "Primacy",    "Quick",      "RosterPos",  "ScoreArea",
    "Speed",      "Team",       "ThreePtBas", "ThreePTAtt", "ThreePTSty", "Clutch",
    "IsPlayable", "Superstar",  "Validsstar", "ChemType",   "SSTAR_HF",   "SSTAR_PM",
    "SSTAR_PW",   "SSTAR_SH",   "SSTAR_STO",  "SSTAR_STI",  "SSTAR_SCO",  "SSTAR_SCI",
    "HOTSPOT_0",  "HOTSPOT_1",  "HOTSPOT_2",  "HOTSPOT_3",  "HOTSPOT_4",  "HOTSPOT_5",
    "HOTSPOT_6",  "HOTSPOT_7",  "HOTSPOT_8",  "HOTSPOT_9",  "HOTSPOT_10", "HOTSPOT_11",
    "HOTSPOT_12", "HOTSPOT_13"};

class Roster
{
public:
    Roster()
    {
        std::vector<DbfColumnDef> columns;
        for (const char *name : ReadColumns) {
            QString n = QString::fromLatin1(name).toUpper();
            const bool text = n == QLatin1String("NAME") || n == QLatin1String("FNAME");
            columns.push_back(DbfColumnDef{n, text ? 'C' : 'N',
                                           text ? 20 : (n == QLatin1String("PLAYERID") ? 5 : 3), 0,
                                           false});
        }
        for (int i = static_cast<int>(columns.size()); i < Columns; ++i)
            columns.push_back(DbfColumnDef{QStringLiteral("FILL_%1").arg(i), 'N', 3, 0, false});

        std::vector<std::vector<DbValue>> rows;
        for (int r = 0; r < Rows; ++r) {
            std::vector<DbValue> row;
            for (const DbfColumnDef &c : columns) {
                if (c.type == 'C')
                    row.push_back(DbValue::text(QStringLiteral("Giocatore%1").arg(r)));
                else if (c.name == QLatin1String("PLAYERID"))
                    row.push_back(DbValue::number(r));
                else
                    row.push_back(
                        DbValue::number((r * 7 + static_cast<int>(row.size()) * 13) % 100));
            }
            rows.push_back(std::move(row));
        }
        createDbfTable(m_dir.filePath(QStringLiteral("players.dbf")), DbfFlavour::VisualFoxPro,
                       columns, rows);
    }

    QString folder() const { return m_dir.path(); }
    QString file() const { return m_dir.filePath(QStringLiteral("players.dbf")); }
    qint64 size() const { return QFileInfo(file()).size(); }

private:
    QTemporaryDir m_dir;
};

const Roster &roster()
{
    static const Roster r;
    return r;
}

QString playersSelect()
{
    QStringList names;
    for (const char *name : ReadColumns)
        names << QStringLiteral("players.") + QLatin1String(name);
    return QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM players");
}

// Bytes the allocator has handed out and not taken back (0 where the system does not
// say): what a connection and its row set hold while they are open, unlike the
// resident size, which hides memory that the allocator keeps for reuse.
long heapInUseKb()
{
    return static_cast<long>(std::max(0LL, platform::heapInUse()) / 1024);
}

// Peak resident memory of the process in kB (Linux; 0 elsewhere).
long peakRssKb()
{
#ifdef __linux__
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    }
    std::fclose(f);
    return kb;
#else
    return 0;
#endif
}

void BM_ReadFileBytes(benchmark::State &state)
{
    const Roster &r = roster();
    for (auto _ : state) {
        QFile f(r.file());
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("players.dbf cannot be read");
            break;
        }
        benchmark::DoNotOptimize(f.readAll());
    }
    state.counters["table_kB"] = static_cast<double>(r.size()) / 1024.0;
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

// The walk of a load: the 62 names resolved once, then every row read by index.
void BM_OpenAndWalkReading62Columns(benchmark::State &state)
{
    const Roster &r = roster();
    const QString select = playersSelect();
    std::vector<QString> names;
    for (const char *name : ReadColumns)
        names.push_back(QString::fromLatin1(name));
    long held = 0;
    for (auto _ : state) {
        const long before = heapInUseKb();
        RosterDb db;
        db.openFolder(r.folder());
        RowSet rs = db.select(select);
        std::vector<int> fields;
        fields.reserve(names.size());
        for (const QString &name : names)
            fields.push_back(rs.fieldIndex(name));
        double sum = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (const int field : fields)
                sum += rs.field(field).toNumber();
        }
        held = std::max(held, heapInUseKb() - before);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["held_kB"] = static_cast<double>(held);
    state.counters["table_kB"] = static_cast<double>(r.size()) / 1024.0;
}
BENCHMARK(BM_OpenAndWalkReading62Columns)->Unit(benchmark::kMillisecond);

// The shell's look before a write: a WHERE of AND over OR on every row, then two
// sort keys, a number and a text, over the rows it chose.
void BM_SelectWhereOrderBy(benchmark::State &state)
{
    const Roster &r = roster();
    const QString select = QStringLiteral(
        "SELECT PlayerId, Name FROM players WHERE OverAllRtg > 20 AND (Position = 4 OR "
        "Position = 3 OR Speed < 50) ORDER BY OverAllRtg DESC, Name");
    std::size_t rows = 0;
    for (auto _ : state) {
        RosterDb db;
        db.openFolder(r.folder());
        RowSet rs = db.select(select);
        rows = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SelectWhereOrderBy)->Unit(benchmark::kMillisecond);

void BM_UpdateEveryRowDurable(benchmark::State &state)
{
    const Roster &r = roster();
    // 100 - SPEED maps 0..100 onto itself: the table stays valid however long it runs.
    const QString update = QStringLiteral("UPDATE players SET SPEED=100-SPEED");
    for (auto _ : state) {
        RosterDb db;
        db.openFolder(r.folder());
        benchmark::DoNotOptimize(db.update(update));
        db.close();
    }
}
BENCHMARK(BM_UpdateEveryRowDurable)->Unit(benchmark::kMillisecond);

void BM_2000SingleRowUpdatesDurable(benchmark::State &state)
{
    const Roster &r = roster();
    std::vector<QString> statements[2];
    for (int team = 0; team < 2; ++team) {
        for (int id = 0; id < 2000; ++id) {
            statements[team].push_back(
                QStringLiteral("UPDATE players SET ROSTERPOS = %1,TEAM = %2, "
                               "ISPLAYABLE = 1 WHERE PLAYERID=%3")
                    .arg(id % 15)
                    .arg(team + 1)
                    .arg(id));
        }
    }
    int round = 0;
    for (auto _ : state) {
        RosterDb db;
        db.openFolder(r.folder());
        for (const QString &s : statements[round++ % 2])
            benchmark::DoNotOptimize(db.update(s));
        db.close();
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peakRssKb());
}
BENCHMARK(BM_2000SingleRowUpdatesDurable)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
