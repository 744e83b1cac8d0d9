// Loading both rosters at full capacity (2001 players each, 205 columns) from files
// that stay in the page cache between iterations.

#include "core/readers/PlayersStatement.h"
#include "core/readers/RosterLoader.h"
#include "core/roster/PlayerColumns.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/DbfWriter.h"

#include "BenchSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void writeRoster(const QString &dir, int players, int variant)
{
    writeNumberedRoster(dir, players, 4, [variant](int k, int c) {
        return static_cast<double>((k * 7 + c + variant) % 100);
    });
}

// Two full rosters, written once for all the benchmarks of this program.
const RosterPaths &fullRosters()
{
    static QTemporaryDir dir;
    static const RosterPaths paths = [] {
        const RosterPaths p{dir.filePath(QStringLiteral("nuovo")),
                            dir.filePath(QStringLiteral("vecchio")),
                            dir.filePath(QStringLiteral("programma"))};
        QDir().mkpath(p.programDir);
        writeRoster(p.newDir, PlayerCapacity, 0);
        writeRoster(p.oldDir, PlayerCapacity, 3);
        return p;
    }();
    return paths;
}

void BM_LoadBothRosters(benchmark::State &state)
{
    const RosterPaths &paths = fullRosters();
    for (auto _ : state) {
        std::optional<LoadResult> result = loadRosters(paths);
        if (!result || loadedPlayerCount(result->model.OldPlayers()) != PlayerCapacity) {
            state.SkipWithError("the rosters did not load");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * 2 * PlayerCapacity);
}

// The floor under the load: the same rows and fields read through the engine, with
// no DSN files, conversions or checks.
void BM_EngineReadsTheSameFields(benchmark::State &state)
{
    const RosterPaths &paths = fullRosters();
    for (auto _ : state) {
        double sum = 0;
        for (const QString &folder : {paths.newDir, paths.oldDir}) {
            RosterDb db;
            db.openFolder(folder);
            for (const QString &statement :
                 {QStringLiteral("SELECT * FROM players"), playersSelectStatement(true),
                  QStringLiteral("SELECT appearance.Height,appearance.Weight,appearance.APPEARID "
                                 "FROM appearance")}) {
                RowSet rows = db.select(statement);
                const int fields =
                    statement.startsWith(QLatin1StringView("SELECT *")) ? 0 : rows.fieldCount();
                for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                    for (int i = 0; i < fields; ++i)
                        sum += rows.field(i).toNumber();
                }
            }
            db.close();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * PlayerCapacity);
}

// Part of every load: the two DSN files, each written safely (flushed to disk).
void BM_WriteBothDsnFiles(benchmark::State &state)
{
    const RosterPaths &paths = fullRosters();
    for (auto _ : state) {
        CreaDSNsuFile(dsnFilePath(paths.programDir, DsnCurrent), paths.newDir);
        CreaDSNsuFile(dsnFilePath(paths.programDir, DsnOlder), paths.oldDir);
    }
}

} // namespace

BENCHMARK(BM_LoadBothRosters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineReadsTheSameFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBothDsnFiles)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
