// quadrivio-screens OUTDIR: builds the demo league in a temporary folder (shown as
// "Roster/nuovo" and "Roster/vecchio"), opens each window offscreen in a typical state
// and saves one PNG per window, named after the window's object name. quadrivio-screens --show NAME
// opens the window of that object name in the same state on the screen, over the main window, and
// waits until both are closed: a way to look at a window as the user sees it.
#include "core/rosterdb/table/DbError.h"
#include "core/settings/SettingsKeys.h"
#include "tools/quadrivio-demo/DemoLeague.h"
#include "tools/quadrivio-screens/Screens.h"
#include "ui/main/FrmRating.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

namespace {

bool save(QWidget *window, const QString &outDir)
{
    window->show();
    QApplication::processEvents();
    const QString file = QDir(outDir).filePath(window->objectName() + QStringLiteral(".png"));
    return window->grab().save(file);
}

int showOnScreen(FrmRating &main, const QString &name)
{
    main.show();
    for (const Screen &screen : screens()) {
        QWidget *window = screen.open(main);
        if (window->objectName() == name) {
            window->show();
            return QApplication::exec();
        }
        if (window != &main)
            delete window;
    }
    return QApplication::exec();
}

void writeSettings(const QString &programDir, const QString &league)
{
    const QString ini = iniFilePath(programDir);
    writeSetting(Settings::DirNuovo, QDir(league).filePath(QStringLiteral("nuovo")), ini);
    writeSetting(Settings::DirVecchio, QDir(league).filePath(QStringLiteral("vecchio")), ini);
    writeSetting(Settings::DirOffPlayBook, league, ini);
    writeSetting(Settings::DirExp, league, ini);
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen, on a screen with room for every window at its laid-out size: on the
    // plugin's own screen (800 x 600) the wide windows would be fitted to it.
    QTemporaryFile screenConfig;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QByteArray platform = "offscreen";
        if (screenConfig.open()) {
            screenConfig.write(R"({"screens": [{"name": "1920x1080", "x": 0, "y": 0, )"
                               R"("width": 1920, "height": 1080, "logicalDpi": 96}]})");
            screenConfig.flush();
            platform += ":configfile=" + QFile::encodeName(screenConfig.fileName());
        }
        qputenv("QT_QPA_PLATFORM", platform);
    }
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const bool show = argc == 3 && QByteArray(argv[1]) == "--show";
    if (argc != 2 && !show) {
        err << "Uso: quadrivio-screens CARTELLA | --show NOME\n";
        return 2;
    }
    // Absolute: the work folder becomes the current one below.
    const QString outDir =
        QDir(show ? QDir::tempPath() : QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir work;
    if (!work.isValid() || !QDir().mkpath(outDir)) {
        err << "Impossibile creare le cartelle di lavoro.\n";
        return 1;
    }
    // The league's folders are named relative to the work folder, so that the path
    // boxes in the pictures show a neutral name, the same on every run, and not the
    // temporary folder of the machine that made them.
    const QString programDir = work.filePath(QStringLiteral("programma"));
    QDir().mkpath(programDir);
    QDir::setCurrent(work.path());
    const QString league = QStringLiteral("Roster");
    try {
        makeDemoLeague(league);
    } catch (const DbError &e) {
        err << e.message() << '\n';
        return 1;
    }
    writeSettings(programDir, league);

    FrmRating main(programDir);
    if (show)
        return showOnScreen(main, QString::fromLocal8Bit(argv[2]));
    bool ok = true;
    for (const Screen &screen : screens()) {
        QWidget *window = screen.open(main);
        ok = save(window, outDir) && ok;
        if (window != &main)
            delete window;
    }
    if (!ok) {
        err << "Impossibile salvare le immagini in " << QDir::toNativeSeparators(outDir) << '\n';
        return 1;
    }
    return 0;
}
