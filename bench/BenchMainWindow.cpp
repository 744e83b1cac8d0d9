// The main window on the demo league: start-up (window built, both rosters loaded,
// lists filled) and choosing a player in each slot.
#include "core/settings/SettingsKeys.h"
#include "tools/quadrivio-demo/DemoLeague.h"
#include "ui/main/FrmRating.h"

#include "BenchSupport.h"
#include "WidgetBenchMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

struct DemoSetup
{
    DemoSetup()
    {
        const QString league = dir.filePath(QStringLiteral("lega"));
        makeDemoLeague(league);
        pointProgramAt(dir.path(), QDir(league).filePath(QStringLiteral("nuovo")),
                       QDir(league).filePath(QStringLiteral("vecchio")));
    }
    QTemporaryDir dir;
};

DemoSetup &demo()
{
    static DemoSetup setup;
    return setup;
}

void BM_StartUpOnDemoLeague(benchmark::State &state)
{
    const QString programDir = demo().dir.path();
    for (auto _ : state) {
        FrmRating window(programDir);
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_StartUpOnDemoLeague)->Unit(benchmark::kMillisecond);

void BM_ChoosePlayer(benchmark::State &state)
{
    FrmRating window(demo().dir.path());
    window.chooseTeam(0, 1);
    window.chooseTeam(1, 2);
    int item = 0;
    for (auto _ : state) {
        const int slot = item % 2;
        window.choosePlayer(slot, item / 2 % 5);
        ++item;
    }
}
BENCHMARK(BM_ChoosePlayer)->Unit(benchmark::kMillisecond);

} // namespace

QUADRIVIO_WIDGET_BENCHMARK_MAIN();
