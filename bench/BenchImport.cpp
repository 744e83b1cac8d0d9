// "Copia da Vecchio Roster Trade + Ratings" on full rosters (2001 players each, 205
// columns, every box ticked): the statements built from the loaded rosters, executed
// through one connection and made durable by its close, with and without its step in
// the history; and the undo of it. Each iteration starts from the same players.dbf,
// restored outside the timing.

#include "core/readers/RosterLoader.h"
#include "core/roster/PlayerColumns.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/statements/RosterImport.h"
#include "core/write/RosterWrite.h"

#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Players = PlayerCapacity;
constexpr int FirstCreatedId = 3100; // created players: found by name

struct BenchPlayer
{
    int id;
    int team;
    int rosterPos;
};

void writeRoster(const QString &dir, const std::vector<BenchPlayer> &players, int variant)
{
    QDir().mkpath(dir);
    std::vector<DbfColumnDef> columns = playerRecordColumns(4);
    const std::size_t numbers = columns.size();
    addUnusedColumns(columns);

    std::vector<std::vector<DbValue>> rows;
    std::vector<std::vector<DbValue>> appearance;
    for (const BenchPlayer &p : players) {
        std::vector<DbValue> row = {
            DbValue::number(p.id),
            DbValue::text(QStringLiteral("Cognome%1").arg(p.id)),
            DbValue::text(QStringLiteral("Nome%1").arg(p.id)),
        };
        for (std::size_t c = row.size(); c < columns.size(); ++c) {
            const QString &name = columns[c].name;
            double value = (p.id * 7 + static_cast<int>(c) + variant) % 100;
            if (name == QLatin1String("TEAM"))
                value = p.team;
            else if (name == QLatin1String("ROSTERPOS"))
                value = p.rosterPos;
            else if (name == QLatin1String("ISPLAYABLE"))
                value = 1;
            else if (c >= numbers)
                value = 0;
            row.push_back(DbValue::number(value));
        }
        rows.push_back(std::move(row));
        appearance.push_back(appearanceRow(p.id, p.id));
    }
    createDbfTable(QDir(dir).filePath(QStringLiteral("players.dbf")), DbfFlavour::VisualFoxPro,
                   columns, rows);
    writeAppearance(dir, appearance);
    std::vector<std::vector<DbValue>> teams;
    for (int t = 0; t < 30; ++t)
        teams.push_back({DbValue::number(t), DbValue::text(QStringLiteral("Squadra%1").arg(t)),
                         DbValue::text(QStringLiteral("Citta%1").arg(t))});
    teams.push_back({DbValue::number(FreeAgentsTeam), DbValue::text(QStringLiteral("Free Agents")),
                     DbValue::text(QStringLiteral("Free Agents"))});
    createDbfTable(QDir(dir).filePath(QStringLiteral("teams.dbf")), DbfFlavour::VisualFoxPro,
                   {{QStringLiteral("TEAMNUM"), 'N', 3, 0, false},
                    {QStringLiteral("TEAMNAME"), 'C', 20, 0, false},
                    {QStringLiteral("CITYNAME"), 'C', 20, 0, false}},
                   teams);
}

// The league of a season and of the one before it: 20 rookies only in the new one,
// 20 retired players only at the end of the old one, and one player in twelve traded.
struct Setup
{
    Setup()
    {
        std::vector<BenchPlayer> current;
        std::vector<BenchPlayer> older;
        for (int i = 0; i < Players; ++i) {
            const int id = i < Players - 200 ? i + 1 : FirstCreatedId + i;
            const int team = inventedPlayerTeam(i);
            current.push_back({id, team, i % 15});
            if (i % 100 == 50)
                continue; // a rookie
            older.push_back({id, i % 12 == 0 ? (team + 1) % 30 : team, (i + 3) % 15});
        }
        for (int r = 0; older.size() < static_cast<std::size_t>(Players); ++r)
            older.push_back({2500 + r, FreeAgentsTeam, 14});
        programDir = dir.filePath(QStringLiteral("programma"));
        newDir = dir.filePath(QStringLiteral("nuovo"));
        QDir().mkpath(programDir);
        writeRoster(newDir, current, 0);
        writeRoster(dir.filePath(QStringLiteral("vecchio")), older, 3);
        pristine = dir.filePath(QStringLiteral("players.pristine"));
        QFile::copy(QDir(newDir).filePath(QStringLiteral("players.dbf")), pristine);
        restore();
        model = std::move(
            loadRosters({newDir, dir.filePath(QStringLiteral("vecchio")), programDir})->model);
        request.numIdMax = 3061;
        request.withRatings = true;
        request.ticked.fill(true);
    }

    WriteResult write(WriteHistory history) const
    {
        WriteRequest w(programDir, WriteDsn::Current, newDir,
                       ImportStatements(model, request).statements,
                       QStringLiteral("Copia da Vecchio Roster Trade + Ratings"));
        w.history = history;
        w.expected = ExpectedTable{QStringLiteral("players"), model.newPlayersIdentity()};
        return writeToRoster(w);
    }

    void restore() const
    {
        const QString table = QDir(newDir).filePath(QStringLiteral("players.dbf"));
        QFile::remove(table);
        QFile::copy(pristine, table);
        // The same time every round: the write requires the table that was loaded.
        QFile copy(table);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(QFileInfo(pristine).lastModified(), QFileDevice::FileModificationTime);
    }

    QTemporaryDir dir;
    QString programDir;
    QString newDir;
    QString pristine;
    RosterModel model;
    ImportRequest request;
};

// The import as the window writes it, recorded in the history (Arg 1) or not (Arg 0):
// what recording adds to the save. The backup of the run is made before the timing.
void BM_ImportWithRatings(benchmark::State &state)
{
    Setup setup;
    const WriteHistory history = state.range(0) ? WriteHistory::Record : WriteHistory::Skip;
    setup.write(history);
    for (auto _ : state) {
        state.PauseTiming();
        setup.restore();
        state.ResumeTiming();
        const WriteResult written = setup.write(history);
        if (!written.ok()) {
            state.SkipWithError(written.error.toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(written.executed);
    }
    state.counters["statements"] =
        static_cast<double>(ImportStatements(setup.model, setup.request).statements.size());
}
BENCHMARK(BM_ImportWithRatings)->Arg(0)->Arg(1)->ArgName("history")->Unit(benchmark::kMillisecond);

// "Annulla" of the whole-league import: the step read and checked, every range checked
// against the table under its lock, the original bytes committed through the journal.
void BM_UndoImport(benchmark::State &state)
{
    Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        setup.restore();
        const WriteResult written = setup.write(WriteHistory::Record);
        state.ResumeTiming();
        const WriteResult undone = moveInHistory(
            {setup.programDir, WriteDsn::Current, setup.newDir, {}}, HistoryMove::Undo);
        if (!written.ok() || !undone.ok()) {
            state.SkipWithError((written.error + undone.error).toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_UndoImport)->Unit(benchmark::kMillisecond);

void BM_ImportStatementsOnly(benchmark::State &state)
{
    Setup setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportStatements(setup.model, setup.request));
}
BENCHMARK(BM_ImportStatementsOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
