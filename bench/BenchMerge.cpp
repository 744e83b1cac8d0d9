// The merge of two full rosters (2001 players each, 205 columns) against their base:
// every table read through the engine, the players paired, every stored field compared,
// with the summary and the conflict list a window shows; the same followed by its
// durable write with its history step. And a patch of a few hundred cells: read and laid
// over a roster, then also written. Each iteration that writes starts from the same
// tables, restored outside the timing; the run's backup is made before the timing.

#include "core/merge/RosterMerge.h"
#include "core/merge/RosterPatch.h"
#include "core/write/RosterBackup.h"
#include "core/write/RosterWrite.h"

#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const MergeOptions Options{300, 0};

double baseValue(int k, int c)
{
    return (k * 7 + c) % 90;
}

// About 400 fields each side changes; Altro also changes some of Mio's, each its own way.
bool mioChanges(int k, int c)
{
    return (k * 31 + c * 17) % 997 == 0;
}

bool altroChanges(int k, int c)
{
    return mioChanges(k, c) || (k * 13 + c * 5) % 1009 == 0;
}

struct Rosters
{
    Rosters()
    {
        const QString root = dir.path();
        base = root + QStringLiteral("/base");
        mio = root + QStringLiteral("/mio");
        altro = root + QStringLiteral("/altro");
        target = root + QStringLiteral("/destinazione");
        program = root + QStringLiteral("/programma");
        patch = root + QStringLiteral("/stagione.qpatch");
        QDir().mkpath(program);
        writeNumberedRoster(base, PlayerCapacity, 3, baseValue);
        writeNumberedRoster(mio, PlayerCapacity, 3, [](int k, int c) {
            return baseValue(k, c) + (mioChanges(k, c) ? 1 : 0);
        });
        writeNumberedRoster(altro, PlayerCapacity, 3, [](int k, int c) {
            return baseValue(k, c) + (altroChanges(k, c) ? 2 : 0);
        });
        writeNumberedRoster(target, PlayerCapacity, 3, baseValue);
        writePatch(exportPatch(base, mio, QStringLiteral("stagione"), QString(), Options).patch,
                   patch);
        for (const QString &folder : {mio, target})
            backUpOncePerRun(program, folder);
    }

    // The tables a write changes, copied back from a folder that holds them as the
    // setup wrote them.
    void restore(const QString &folder, const QString &from)
    {
        for (const char *table : {"players.dbf", "appearance.dbf"}) {
            const QString name = QString::fromLatin1(table);
            QFile::remove(QDir(folder).filePath(name));
            QFile::copy(QDir(from).filePath(name), QDir(folder).filePath(name));
        }
    }

    QTemporaryDir dir;
    QString base;
    QString mio;
    QString altro;
    QString target;
    QString program;
    QString patch;
};

Rosters &rosters()
{
    static Rosters r;
    return r;
}

void BM_MergeWithSummaryAndConflicts(benchmark::State &state)
{
    Rosters &r = rosters();
    std::size_t conflicts = 0;
    int taken = 0;
    for (auto _ : state) {
        const RosterMerge merge = RosterMerge::ofFolders(r.base, r.mio, r.altro, Options);
        conflicts = merge.conflicts().size();
        taken = merge.summary().front().cellsTaken;
        benchmark::DoNotOptimize(conflicts);
    }
    state.counters["conflicts"] = static_cast<double>(conflicts);
    state.counters["taken"] = taken;
}
BENCHMARK(BM_MergeWithSummaryAndConflicts)->Unit(benchmark::kMillisecond);

void BM_MergeAndWriteDurably(benchmark::State &state)
{
    Rosters &r = rosters();
    const QString copy = r.dir.path() + QStringLiteral("/mio-originale");
    writeNumberedRoster(copy, PlayerCapacity, 3,
                        [](int k, int c) { return baseValue(k, c) + (mioChanges(k, c) ? 1 : 0); });
    for (auto _ : state) {
        RosterMerge merge = RosterMerge::ofFolders(r.base, r.mio, r.altro, Options);
        merge.chooseAll(MergeSide::Altro);
        const WriteResult result =
            writeToRoster(merge.writeRequest(r.program, merge.historyLabel()));
        if (!result.ok())
            state.SkipWithError(result.error.toStdString().c_str());
        state.PauseTiming();
        r.restore(r.mio, copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeAndWriteDurably)->Unit(benchmark::kMillisecond);

void BM_PatchReadAndPlanned(benchmark::State &state)
{
    Rosters &r = rosters();
    int cells = 0;
    for (auto _ : state) {
        const RosterMerge plan = planPatch(readPatch(r.patch), r.target, Options);
        cells = plan.pending(RosterTable::Players).cells;
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_PatchReadAndPlanned)->Unit(benchmark::kMillisecond);

void BM_PatchAppliedDurably(benchmark::State &state)
{
    Rosters &r = rosters();
    for (auto _ : state) {
        const RosterMerge plan = planPatch(readPatch(r.patch), r.target, Options);
        const WriteResult result = writeToRoster(plan.writeRequest(r.program, plan.historyLabel()));
        if (!result.ok())
            state.SkipWithError(result.error.toStdString().c_str());
        state.PauseTiming();
        r.restore(r.target, r.base);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PatchAppliedDurably)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
