// "Salva P1" on full rosters (2001 players, 205 columns): the one UPDATE of the save
// written through the write path, with its step recorded in the history (history:1)
// or not (history:0); alone, and with the reload of both rosters that completes the
// save in the window. Each save writes other values, so that every one changes the
// row. The backup of the run is made before the timing. As in the editor, each save
// names the identity of players.dbf as last read (by the reload, or outside the
// timing when there is none), so that the write checks it and keeps the identity of
// what it wrote: the whole table is hashed with or without the history step.

#include "core/readers/RosterLoader.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/statements/PlayerUpdate.h"
#include "core/write/RosterWrite.h"

#include "BenchSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Players = 2001;

QString saveStatement(int round)
{
    QStringList values;
    for (int i = 0; i < playerUpdateCount(true); ++i)
        values << QString::number((i + round) % 90);
    return BuildPlayerUpdate(values, true, 1000);
}

struct Rosters
{
    Rosters()
    {
        writeNumberedRoster(newDir(), Players, 4, [](int k, int c) { return (k + c) % 100; });
        writeNumberedRoster(oldDir(), Players, 4, [](int k, int c) { return (k * 3 + c) % 100; });
    }
    QString newDir() const { return dir.filePath(QStringLiteral("nuovo")); }
    QString oldDir() const { return dir.filePath(QStringLiteral("vecchio")); }
    WriteResult save(int round, bool record, const TableIdentity &players) const
    {
        WriteRequest w(dir.path(), WriteDsn::Current, newDir(), {saveStatement(round)},
                       QStringLiteral("Salva P1: Cognome999 Nome999"));
        w.history = record ? WriteHistory::Record : WriteHistory::Skip;
        w.expected = ExpectedTable{QStringLiteral("players"), players};
        return writeToRoster(w);
    }
    // players.dbf as the loader would find it.
    TableIdentity playersIdentity() const
    {
        return DbfTable::open(QDir(newDir()).filePath(QStringLiteral("players.dbf")))->identity();
    }
    QTemporaryDir dir;
};

void saveLoop(benchmark::State &state, bool reload)
{
    Rosters rosters;
    const bool record = state.range(0) != 0;
    rosters.save(0, record, rosters.playersIdentity());
    TableIdentity players = rosters.playersIdentity();
    int round = 1;
    for (auto _ : state) {
        const WriteResult written = rosters.save(round++, record, players);
        if (!written.ok()) {
            state.SkipWithError(written.error.toStdString().c_str());
            break;
        }
        if (reload) {
            const std::optional<LoadResult> loaded =
                loadRosters({rosters.newDir(), rosters.oldDir(), rosters.dir.path()});
            players = loaded->model.newPlayersIdentity();
        } else {
            state.PauseTiming();
            players = rosters.playersIdentity();
            state.ResumeTiming();
        }
    }
}

// The write alone.
void BM_SalvaP1Write(benchmark::State &state)
{
    saveLoop(state, false);
}
BENCHMARK(BM_SalvaP1Write)->Arg(0)->Arg(1)->ArgName("history")->Unit(benchmark::kMillisecond);

// The write and the reload, as the user waits for them.
void BM_SalvaP1(benchmark::State &state)
{
    saveLoop(state, true);
}
BENCHMARK(BM_SalvaP1)->Arg(0)->Arg(1)->ArgName("history")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
