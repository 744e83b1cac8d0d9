// Figures that only mean something against a floor measured beside them: each pair
// runs alternately in one run, and the ratio is reported as the median of the
// per-pair ratios with their min–max.
//
//   shell      quadrivio-db FOLDER "SELECT <62 columns> FROM players"  /  cat players.dbf
//   update     quadrivio-db FOLDER "UPDATE players SET SPEED=100-SPEED" (durable)
//              /  dd if=players.dbf of=players.dbf bs=1M conv=notrunc,fsync
//   commit     the same UPDATE in-process (open, stage, commit)  /  the same file
//              rewritten and fsync'ed in-process, as dd does it
//   memory     heap held by an open connection with a SELECT over players / table size
//   startup    the editor up to the main window's first paint  /  a Qt Widgets program
//              with one label up to its first paint, on the same display: once as
//              whole processes (their exit included), once from the start of each
//              process to the moment it noted its first paint
//
// On players tables of 2001 and 200 000 records of 205 columns (the 2001 repeated).
// Usage: bench_ratios [--runs N] [--only shell,update,commit,memory,startup]
//                     [--keep DIR]   (the tables stay in DIR, for a profiler)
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
constexpr int LargeRows = 200000;

// Runs the program to its end with its output read through a pipe (as a caller of
// the shell reads it) and thrown away; returns the wall time in ms.
double runProcess(const QStringList &args)
{
    std::vector<std::string> argv;
    for (const QString &a : args)
        argv.push_back(QFile::encodeName(a).toStdString());
    QElapsedTimer timer;
    timer.start();
    int exitCode = -1;
    const platform::Error error = platform::runDiscardingOutput(argv, exitCode);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (error) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0].c_str(), error.message.c_str());
        std::exit(1);
    }
    if (exitCode != 0) {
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
    std::printf("%-46s %9.2f ms %9.2f ms   %5.2fx (%.2f-%.2f)\n", figure, median(a), median(b),
                median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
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

const QString UpdateStatement = QStringLiteral("UPDATE players SET SPEED=100-SPEED");

struct Roster
{
    int rows;
    QString folder;
    QString players() const { return QDir(folder).filePath(QStringLiteral("players.dbf")); }
};

std::vector<Roster> writeRosters(const QString &root)
{
    std::vector<Roster> rosters;
    for (const int rows : {SmallRows, LargeRows}) {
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
    const QString select = selectStatement();
    comparePair(
        qPrintable(label("shell SELECT / cat", r)), runs,
        [&] {
            return runProcess({QStringLiteral(QUADRIVIO_DB_EXE), r.folder, select});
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
            return runProcess({QStringLiteral(QUADRIVIO_DB_EXE), r.folder, UpdateStatement});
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
    std::printf("%-46s %9.1f MB table   open %.2fx   whole column staged %.2fx\n",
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
    QStringList only = {QStringLiteral("shell"), QStringLiteral("update"), QStringLiteral("commit"),
                        QStringLiteral("memory"), QStringLiteral("startup")};
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--runs"))
            runs = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--only"))
            only = args.at(i + 1).split(u',');
        else if (args.at(i) == QLatin1String("--keep"))
            keep = args.at(i + 1);
    }

    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-ratios-XXXXXX")));
    const QString root = keep.isEmpty() ? dir.path() : keep;
    const std::vector<Roster> rosters = writeRosters(root);
    std::printf("%-46s %12s %12s   %s\n", "figure", "measured", "floor", "ratio median (min-max)");
    for (const Roster &r : rosters) {
        const int n = r.rows == SmallRows ? runs : std::max(3, runs / 3);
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
