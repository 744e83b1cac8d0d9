// The ratings browser at full capacity: 2001 players with hot spots (62 columns), all
// of them in the league or among the free agents, so that the league entry with the
// free agents lists every one. Listing that entry, one header click, and the export.
#include "core/roster/PlayerColumns.h"
#include "core/roster/RatingsTable.h"
#include "core/roster/RosterModel.h"
#include "ui/common/MessageBoxes.h"
#include "ui/consulta/FrmConsulta.h"

#include "BenchHost.h"
#include "BenchSupport.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

RosterModel fullRoster()
{
    RosterModel m;
    m.setNewHasHotspots(true);
    fillGameTeams(m);
    InventedNumbers next;
    for (int i = 0; i < PlayerCapacity; ++i) {
        PlayerRecord &p = m.NewPlayers()[static_cast<std::size_t>(i)];
        p.InUse = true;
        p.PlayerId = static_cast<qint16>(i + 1);
        p.Name = QStringLiteral("Cognome%1          ").arg(next(5000));
        p.FName = QStringLiteral("Nome%1          ").arg(next(5000));
        p.Team = inventedPlayerTeam(i);
        p.Position = next(5);
        p.Position2 = next(6);
        p.Height = QStringLiteral("6' %1\"").arg(next(12), 2, 10, QLatin1Char('0'));
        p.Weight = static_cast<qint16>(160 + next(120));
        for (const PlayerColumn &c : PlayerColumns) {
            if (c.member != &PlayerRecord::PlayerId && c.member != &PlayerRecord::Team &&
                c.member != &PlayerRecord::Position && c.member != &PlayerRecord::Position2)
                p.*c.member = next(100);
        }
    }
    return m;
}

const RosterModel &roster()
{
    static const RosterModel m = fullRoster();
    return m;
}

// The window on screen (offscreen), so that each step includes the list's repaint.
struct Window
{
    Window()
        : host(roster(), programDir.path())
        , window(host)
    {
        window.show();
        QApplication::processEvents();
    }
    QTemporaryDir programDir;
    BenchHost host;
    FrmConsulta window;
};

void BM_ListLeagueWithFreeAgents(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.window.chooseTeam(1);
        QApplication::processEvents();
    }
    state.counters["rows"] = w.window.list().rowCount();
}
BENCHMARK(BM_ListLeagueWithFreeAgents)->Unit(benchmark::kMillisecond);

void BM_HeaderClickSort(benchmark::State &state)
{
    Window w;
    w.window.chooseTeam(1);
    int click = 0;
    for (auto _ : state) {
        // Weight and Name in turn: a padded number column and a text column.
        w.window.SortOnColumn(click++ % 2 == 0 ? 9 : 3);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_HeaderClickSort)->Unit(benchmark::kMillisecond);

// The same steps without the window, to tell the list's work from the widgets'.
void BM_ListAndSortWithoutWindow(benchmark::State &state)
{
    const std::vector<int> rows = teamScopeRows(teamScopeEntries(roster().Teams()),
                                                LeagueAndFreeAgentsEntry, roster().Teams());
    RatingsList list(true);
    for (auto _ : state) {
        list.listTeamRows(roster(), rows, PositionFilter());
        list.sortOnColumn(9);
    }
}
BENCHMARK(BM_ListAndSortWithoutWindow)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State &state)
{
    QTemporaryDir exportDir;
    Window w;
    w.window.findChild<QWidget *>(QStringLiteral("cPercorso"))
        ->setProperty("text", exportDir.path());
    w.window.chooseTeam(1);
    setMessageSink([](const ShownMessage &) {});
    for (auto _ : state)
        w.window.ExportListCsv();
    setMessageSink(nullptr);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

} // namespace

QUADRIVIO_WIDGET_BENCHMARK_MAIN()
