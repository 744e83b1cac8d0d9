#include "ui/common/SessionBusConnect.h"

#include <QApplication>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages << message;
}

} // namespace

// Made before the application object, as main() makes it, it keeps the thread that makes
// both the toolkit's main thread, however soon another thread uses the toolkit: here one
// that does so before the application object is made and lives on while it is made, as
// the connection's own thread may. Otherwise the toolkit would take that thread for the
// main one and say so. A program of its own: the first test of a program with an
// application object would have made the thread the main one already.
TEST(SessionBusConnect, KeepsTheToolkitsMainThreadTheOneThatMakesIt)
{
    // A folder of the user's own for the runtime files, so that the toolkit has nothing
    // to say but what this test is about.
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QtMessageHandler before = qInstallMessageHandler(keepMessage);
    SessionBusConnect bus;
    std::latch used(1);
    std::latch made(1);
    std::thread early([&] {
        const QObject object;
        used.count_down();
        made.wait();
    });
    used.wait();
    {
        int argc = 1;
        char name[] = "ui_session_bus_tests";
        char *argv[] = {name, nullptr};
        const QApplication app(argc, argv);
        made.count_down();
        early.join();
        bus.wait();
    }
    qInstallMessageHandler(before);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
}
