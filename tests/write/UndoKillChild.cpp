// Child of the undo kill test: takes back the last step of a roster folder's history
// through the write path, pausing before each write in place of the commit so that
// the parent's kill lands in the middle. Prints "writing" once the journal is durable.
//   undo_kill_child <program folder> <roster folder> <pause in microseconds per write>

#include "rosterdb/DbfTable.h"
#include "write/RosterWrite.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

long g_pauseMicros = 0;

bool slowWrite(int range)
{
    if (range == 0) {
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(g_pauseMicros));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: undo_kill_child <program> <folder> <pause-us>\n", stderr);
        return 2;
    }
    g_pauseMicros = args[3].toLong();
    DbfTable::setCommitHookForTests(slowWrite);
    const WriteResult undone =
        moveInHistory({args[1], WriteDsn::Current, args[2], {}}, HistoryMove::Undo);
    if (!undone.ok()) {
        std::fprintf(stderr, "%s\n", undone.error.toUtf8().constData());
        return 1;
    }
    std::fputs("done\n", stdout);
    return 0;
}
