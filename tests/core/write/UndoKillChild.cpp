// Child of the undo kill test: takes back the last step of a roster folder's history
// through the write path, pausing before each write in place of the commit so that
// the parent's kill lands in the middle. Prints "writing" once the journal is durable.
//   undo_kill_child <program folder> <roster folder> <pause in microseconds per write>

#include "core/write/RosterWrite.h"

#include "SlowCommit.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: undo_kill_child <program> <folder> <pause-us>\n", stderr);
        return 2;
    }
    slowcommit::install(args[3].toLong());
    const WriteResult undone =
        moveInHistory({args[1], WriteDsn::Current, args[2], {}}, HistoryMove::Undo);
    if (!undone.ok()) {
        std::fprintf(stderr, "%s\n", undone.error.toUtf8().constData());
        return 1;
    }
    std::fputs("done\n", stdout);
    return 0;
}
