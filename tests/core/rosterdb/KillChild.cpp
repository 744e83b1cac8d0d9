// Child of the kill test: stages a new value into PTS of every record of the table
// and commits, pausing before each write in place so that the parent's kill lands
// in the middle. Prints "writing" once the journal is durable, "durable" once the
// writes are, where it pauses as long again or for the last argument's time.
//   dbf_kill_child <table> <new value> <pause in microseconds per write> [<pause once durable>]

#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"

#include "SlowCommit.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fputs("usage: dbf_kill_child <table> <value> <pause-us> [<durable-pause-us>]\n",
                   stderr);
        return 2;
    }
    try {
        const auto table = DbfTable::open(args[1]);
        const int pts = table->columnIndex(u"PTS");
        std::vector<DbfTable::CellWrite> writes;
        for (std::int64_t r = 0; r < table->recordCount(); ++r)
            writes.push_back({r, pts, args[2].toDouble()});
        table->stage(writes);
        slowcommit::install(args[3].toLong(), args.size() == 5 ? args[4].toLong() : -1);
        table->commit();
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("done\n", stdout);
    return 0;
}
