// Reader of the kill and lock tests: opens the table again and again, as a second
// program would, until it is killed. For each open it prints one line: "same" when
// every record holds the same value in the column, "mixed" when they differ (a torn
// table was seen), "busy" when the lock was not granted in time, or the error.
//   dbf_read_child <table> <column> <lock wait in ms>

#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: dbf_read_child <table> <column> <lock-wait-ms>\n", stderr);
        return 2;
    }
    const int wait = args[3].toInt();
    for (;;) {
        const char *line = "same";
        try {
            const auto table = DbfTable::open(args[1], wait);
            const int column = table->columnIndex(args[2]);
            std::set<double> values;
            for (std::int64_t r = 0; r < table->recordCount(); ++r)
                values.insert(table->value(r, column).toNumber());
            if (values.size() != 1)
                line = "mixed";
            std::fprintf(stdout, "%s\n", line);
        } catch (const DbError &e) {
            if (e.message().contains(QStringLiteral("in uso")))
                std::fputs("busy\n", stdout);
            else
                std::fprintf(stdout, "error %s\n", e.what());
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
