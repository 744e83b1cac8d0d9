// The league-wide tools at full capacity: two rosters of 2001 players with hot spots,
// every one of them in the league or among the free agents, most paired by id, some
// by name, some rookies and some retired. Building the comparison and filling its
// window, the two previews, and the search as the user types.
#include "core/roster/PlayerColumns.h"
#include "core/roster/PlayerSearch.h"
#include "core/roster/RosterComparison.h"
#include "core/roster/RosterModel.h"
#include "core/statements/WritePreview.h"
#include "ui/confronto/FrmConfronto.h"

#include "BenchHost.h"
#include "BenchSupport.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr double NumIdMax = 3061;
constexpr double NumIdMaxRex = 937;

RosterModel fullRosters()
{
    RosterModel m;
    m.setNewHasHotspots(true);
    m.setOldHasHotspots(true);
    fillGameTeams(m);
    InventedNumbers next;
    for (int i = 0; i < PlayerCapacity; ++i) {
        PlayerRecord &p = m.NewPlayers()[static_cast<std::size_t>(i)];
        p.InUse = true;
        // One in ten is paired by name (ids above NumIdMax).
        p.PlayerId = static_cast<qint16>(i % 10 == 9 ? 4000 + i : i + 1);
        p.Name = QStringLiteral("Cognome%1          ").arg(i);
        p.FName = QStringLiteral("Nome%1          ").arg(next(5000));
        p.Team = inventedPlayerTeam(i);
        for (const PlayerColumn &c : PlayerColumns) {
            if (c.member != &PlayerRecord::PlayerId && c.member != &PlayerRecord::Team)
                p.*c.member = next(100);
        }
        p.Position = next(5);
        p.Position2 = next(5);
        PlayerRecord &o = m.OldPlayers()[static_cast<std::size_t>(i)];
        o = p;
        // Some rookies and retirements, some trades and new ratings.
        if (i % 50 == 7)
            o.PlayerId = static_cast<qint16>(20000 + i);
        if (i % 7 == 0)
            o.Team = static_cast<qint16>((p.Team + 1) % 30);
        if (i % 3 == 0)
            o.OverAllRtg = next(100);
    }
    return m;
}

const RosterModel &rosters()
{
    static const RosterModel m = fullRosters();
    return m;
}

void BM_BuildComparison(benchmark::State &state)
{
    for (auto _ : state) {
        RosterComparison c(rosters(), NumIdMax, NumIdMaxRex);
        benchmark::DoNotOptimize(c.players().data());
    }
}
BENCHMARK(BM_BuildComparison)->Unit(benchmark::kMillisecond);

// Opening the window: the comparison built, the league with the free agents listed
// and painted.
void BM_OpenComparisonWindow(benchmark::State &state)
{
    QTemporaryDir programDir;
    BenchHost host(rosters(), programDir.path(), QString::number(NumIdMax),
                   QString::number(NumIdMaxRex));
    int rows = 0;
    for (auto _ : state) {
        FrmConfronto window(host);
        window.show();
        QApplication::processEvents();
        rows = window.players().rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenComparisonWindow)->Unit(benchmark::kMillisecond);

// A filter box or a header click on the open window.
void BM_RefillAndSort(benchmark::State &state)
{
    QTemporaryDir programDir;
    BenchHost host(rosters(), programDir.path(), QString::number(NumIdMax),
                   QString::number(NumIdMaxRex));
    FrmConfronto window(host);
    window.show();
    QApplication::processEvents();
    int click = 0;
    for (auto _ : state) {
        window.setFilter(ChangedRating, click % 2 == 0);
        window.sortOnColumn(click++ % 2 == 0 ? 6 : 3);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefillAndSort)->Unit(benchmark::kMillisecond);

// Argument 0: trades only; 1: trades and all 55 ratings, the longest statements.
void BM_ImportPreview(benchmark::State &state)
{
    ImportRequest request;
    request.numIdMax = NumIdMax;
    request.withRatings = state.range(0) == 1;
    request.ticked.fill(true);
    const ImportPlan plan = ImportStatements(rosters(), request);
    for (auto _ : state) {
        const WritePreview text =
            importPreviewText(rosters(), previewImport(rosters(), request, plan));
        benchmark::DoNotOptimize(text.lines.size());
    }
    state.counters["statements"] = static_cast<double>(plan.statements.size());
}
BENCHMARK(BM_ImportPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BulkPreview(benchmark::State &state)
{
    BulkUpdate update;
    update.column = QStringLiteral("Speed");
    update.kind = BulkUpdate::Kind::Riproporzione;
    update.minOri = QStringLiteral("50");
    update.maxOri = QStringLiteral("93");
    update.minNew = QStringLiteral("55");
    update.maxNew = QStringLiteral("75");
    for (auto _ : state) {
        const WritePreview text = bulkPreviewText(previewBulkUpdate(rosters(), update));
        benchmark::DoNotOptimize(text.summary.size());
    }
}
BENCHMARK(BM_BulkPreview)->Unit(benchmark::kMillisecond);

// One keystroke of the search box: every player's names searched.
void BM_SearchKeystroke(benchmark::State &state)
{
    std::size_t found = 0;
    for (auto _ : state)
        found = searchPlayers(rosters(), NameSearch(QStringLiteral("cognome12"))).size();
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

QUADRIVIO_WIDGET_BENCHMARK_MAIN()
