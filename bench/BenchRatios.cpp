// Figures that only mean something against a floor measured beside them: each pair
// runs alternately in one run, and each line gives the median and min–max of both
// times and of the per-pair ratios. Whole processes write their standard output onto
// the null device, as a user's redirection to /dev/null does: read through a pipe,
// cat's whole table would cost the reader more than the shell's JSON does.
//
//   shell      quadrivio-db FOLDER "SELECT <62 columns> FROM players"  /  cat players.dbf,
//              and up to 20 000 rows the shell's start alone (no statement, its usage)
//   update     quadrivio-db FOLDER "UPDATE players SET Speed = Speed * 1.1" (durable)
//              /  dd if=players.dbf of=players.dbf bs=1M conv=notrunc,fsync
//   commit     the same UPDATE in-process (open, stage, commit)  /  the same file
//              rewritten and fsync'ed in-process, as dd does it
//   memory     heap held by an open connection with a SELECT over players / table size
//   startup    the editor up to the main window's first paint  /  a Qt Widgets program
//              with one label up to its first paint, on the same display: once as
//              whole processes (their exit included), once from the start of each
//              process to the moment it noted its first paint
//
// On players tables of 2001, 20 000, 200 000 and 1 000 000 records of 205 columns (the
// 2001 repeated); N pairs up to 20 000 rows, a third of them at 200 000, a fifth beyond
// (at least 3).
// Usage: bench_ratios [--runs N] [--only shell,update,commit,memory,startup]
//                     [--sizes 2001,200000]  (the tables to measure on)
//                     [--keep DIR]   (the tables stay in DIR, for a profiler)
//                     [--shell PATH] (another build of quadrivio-db, say a tree before
//                                     a change, timed in place of this one)
// Without a display the start-up pair runs on the offscreen platform. The tables are
// written under the current folder, so that an fsync reaches a disk (/tmp may be
// held in memory).

#include "core/rosterdb/RosterDb.h"
#include "platform/testhooks/TestHooks.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include "BenchSupport.h"
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int SmallRows = 2001;
const QList<int> DefaultSizes = {SmallRows, 20000, 200000, 1000000};

QString g_shell = QStringLiteral(QUADRIVIO_DB_EXE);

// Runs the program to its end with its standard output on the null device; returns
// the wall time in ms. Any exit code but `expected` ends the benchmark.
double runProcess(const QStringList &args, int expected = 0)
{
    std::vector<std::string> argv;
    for (const QString &a : args)
        argv.push_back(QFile::encodeName(a).toStdString());
    QElapsedTimer timer;
    timer.start();
    int exitCode = -1;
    const platform::Error error =
        platform::runDiscardingOutput(argv, exitCode, platform::DiscardOutput::NullDevice);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (error) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0].c_str(), error.message.c_str());
        std::exit(1);
    }
    if (exitCode != expected) {
        std::fprintf(stderr, "%s failed\n", qPrintable(args.join(u' ')));
        std::exit(1);
    }
    return ms;
}

#ifdef STARTUP_EDITOR_EXE
// Runs a start-up program to its end and returns the ms from its start to its first
// paint, as the program noted it (FirstPaint.h): what the user waits for, without the
// exit that the program does only because it is timed.
double runToFirstPaint(const QString &folder, const QStringList &args)
{
    const QString noteFile = QDir(folder).filePath(QStringLiteral("first-paint"));
    QFile::remove(noteFile);
    qputenv(FirstPaintFileVariable, QFile::encodeName(noteFile));
    const long long started = steadyNanoseconds();
    runProcess(args);
    qunsetenv(FirstPaintFileVariable);
    QFile note(noteFile);
    bool read = note.open(QIODevice::ReadOnly);
    const long long painted = read ? note.readAll().toLongLong(&read) : 0;
    if (!read) {
        std::fprintf(stderr, "%s noted no first paint\n", qPrintable(args.join(u' ')));
        std::exit(1);
    }
    return static_cast<double>(painted - started) / 1e6;
}
#endif

double timeInProcess(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "12.3 (11.9-14.0)": the median and the range.
QString spread(const std::vector<double> &v, int decimals)
{
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(median(v), 0, 'f', decimals)
        .arg(*low, 0, 'f', decimals)
        .arg(*high, 0, 'f', decimals);
}

int decimalsFor(const std::vector<double> &ms)
{
    const double m = median(ms);
    return m < 10 ? 2 : (m < 100 ? 1 : 0);
}

// One warm-up each, then `runs` pairs, the order swapped every other pair.
void comparePair(const char *figure, int runs, const std::function<double()> &measured,
                 const std::function<double()> &floor)
{
    measured();
    floor();
    std::vector<double> a;
    std::vector<double> b;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        double ta = 0;
        double tb = 0;
        if (i % 2) {
            tb = floor();
            ta = measured();
        } else {
            ta = measured();
            tb = floor();
        }
        a.push_back(ta);
        b.push_back(tb);
        ratios.push_back(ta / tb);
    }
    std::printf("%-48s %5d %-24s %-24s %s\n", figure, runs, qPrintable(spread(a, decimalsFor(a))),
                qPrintable(spread(b, decimalsFor(b))), qPrintable(spread(ratios, 2)));
    std::fflush(stdout);
}

QString selectStatement()
{
    const std::vector<DbfColumnDef> columns = playerRecordColumns(3);
    QStringList names;
    for (std::size_t i = 0; i < 62 && i < columns.size(); ++i)
        names << columns[i].name;
    return QStringLiteral("SELECT %1 FROM players").arg(names.join(u','));
}

// The shell's durable UPDATE is timed on the statement a user runs; before each run the
// column is taken back, untimed, so that repeating it never overflows the field.
const QString ScaleStatement = QStringLiteral("UPDATE players SET Speed = Speed * 1.1");
const QString UnscaleStatement = QStringLiteral("UPDATE players SET Speed = Speed / 1.1");
// In-process and for the memory figure: maps 0..100 onto itself, however long it runs.
const QString UpdateStatement = QStringLiteral("UPDATE players SET SPEED=100-SPEED");

struct Roster
{
    int rows;
    QString folder;
    QString players() const { return QDir(folder).filePath(QStringLiteral("players.dbf")); }
};

std::vector<Roster> writeRosters(const QString &root, const QList<int> &sizes)
{
    std::vector<Roster> rosters;
    for (const int rows : sizes) {
        const QString folder = QDir(root).filePath(QString::number(rows));
        writeNumberedRoster(folder, SmallRows, 3,
                            [](int k, int c) { return static_cast<double>((k * 7 + c) % 100); });
        if (rows != SmallRows)
            repeatRecords(QDir(folder).filePath(QStringLiteral("players.dbf")), rows);
        rosters.push_back({rows, folder});
    }
    return rosters;
}

QString label(const char *what, const Roster &r)
{
    return QStringLiteral("%1, %2 rows").arg(QLatin1String(what)).arg(r.rows);
}

void compareShell(const Roster &r, int runs)
{
    if (r.rows <= 20000) {
        // The shell's start alone: given no statement it prints its usage (exit code 2).
        comparePair(
            qPrintable(label("shell start, no statement / cat", r)), runs,
            [&] {
                return runProcess({g_shell, r.folder}, 2);
            },
            [&] {
                return runProcess({QStringLiteral("cat"), r.players()});
            });
    }
    const QString select = selectStatement();
    comparePair(
        qPrintable(label("shell SELECT / cat", r)), runs,
        [&] {
            return runProcess({g_shell, r.folder, select});
        },
        [&] {
            return runProcess({QStringLiteral("cat"), r.players()});
        });
}

void compareUpdate(const Roster &r, int runs)
{
    const QString file = r.players();
    comparePair(
        qPrintable(label("shell UPDATE / dd fsync", r)), runs,
        [&] {
            runProcess({g_shell, r.folder, UnscaleStatement});
            return runProcess({g_shell, r.folder, ScaleStatement});
        },
        [&] {
            return runProcess({QStringLiteral("dd"), QStringLiteral("if=") + file,
                               QStringLiteral("of=") + file, QStringLiteral("bs=1M"),
                               QStringLiteral("conv=notrunc,fsync"),
                               QStringLiteral("status=none")});
        });
}

void compareCommit(const Roster &r, int runs)
{
    const QString file = r.players();
    comparePair(
        qPrintable(label("in-process UPDATE / rewrite+fsync", r)), runs,
        [&] {
            return timeInProcess([&] {
                RosterDb db;
                db.openFolder(r.folder);
                db.update(UpdateStatement);
                db.close();
            });
        },
        [&] {
            return timeInProcess([&] {
                QFile f(file);
                if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                    std::exit(1);
                const QByteArray bytes = f.readAll();
                f.seek(0);
                f.write(bytes);
                fsync(f.handle());
            });
        });
}

void reportMemory(const Roster &r)
{
    const double size = static_cast<double>(QFileInfo(r.players()).size());
    { // what the first connection of a process allocates once (code pages, statics)
        RosterDb warmUp;
        warmUp.openFolder(r.folder);
        warmUp.select(selectStatement());
    }
    const long long before = platform::heapInUse();
    RosterDb db;
    db.openFolder(r.folder);
    RowSet rows = db.select(selectStatement());
    const long long open = platform::heapInUse() - before;
    db.update(UpdateStatement);
    const long long staged = platform::heapInUse() - before;
    std::printf("%-48s      %.1f MB table   open %.2fx   whole column staged %.2fx\n",
                qPrintable(label("memory / table size", r)), size / 1e6,
                static_cast<double>(open) / size, static_cast<double>(staged) / size);
    std::fflush(stdout);
}

#ifdef STARTUP_EDITOR_EXE
void compareStartup(const QString &root, int runs)
{
    const QString league = QDir(root).filePath(QStringLiteral("lega"));
    const QString program = QDir(root).filePath(QStringLiteral("programma"));
    makeDemoLeague(league);
    QDir().mkpath(program);
    pointProgramAt(program, QDir(league).filePath(QStringLiteral("nuovo")),
                   QDir(league).filePath(QStringLiteral("vecchio")));
    comparePair(
        "startup / minimal Qt Widgets", runs,
        [&] {
            return runProcess({QStringLiteral(STARTUP_EDITOR_EXE), program});
        },
        [&] { return runProcess({QStringLiteral(STARTUP_MINIMAL_EXE)}); });
    comparePair(
        "startup to first paint / minimal Qt Widgets", runs,
        [&] {
            return runToFirstPaint(root, {QStringLiteral(STARTUP_EDITOR_EXE), program});
        },
        [&] { return runToFirstPaint(root, {QStringLiteral(STARTUP_MINIMAL_EXE)}); });
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int runs = 15;
    QString keep;
    QList<int> sizes = DefaultSizes;
    QStringList only = {QStringLiteral("shell"), QStringLiteral("update"), QStringLiteral("commit"),
                        QStringLiteral("memory"), QStringLiteral("startup")};
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--only"))
            only = args.at(i + 1).split(u',');
        else if (args.at(i) == QLatin1String("--keep"))
            keep = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--shell"))
            g_shell = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString &n : args.at(i + 1).split(u','))
                sizes.append(std::max(1, n.toInt()));
        }
    }

    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-ratios-XXXXXX")));
    const QString root = keep.isEmpty() ? dir.path() : keep;
    const std::vector<Roster> rosters = writeRosters(root, sizes);
    std::printf("%-48s %5s %-24s %-24s %s\n", "figure", "pairs", "measured ms (min-max)",
                "floor ms (min-max)", "ratio (min-max)");
    for (const Roster &r : rosters) {
        // The large tables take seconds a pair: fewer pairs there.
        const int n = r.rows <= 20000    ? runs
                      : r.rows <= 200000 ? std::max(3, runs / 3)
                                         : std::max(3, runs / 5);
        if (only.contains(QLatin1String("shell")))
            compareShell(r, n);
        if (only.contains(QLatin1String("update")))
            compareUpdate(r, n);
        if (only.contains(QLatin1String("commit")))
            compareCommit(r, n);
        if (only.contains(QLatin1String("memory")))
            reportMemory(r);
    }
#ifdef STARTUP_EDITOR_EXE
    if (only.contains(QLatin1String("startup")))
        compareStartup(root, runs);
#endif
    return 0;
}
