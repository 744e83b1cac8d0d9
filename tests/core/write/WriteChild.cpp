// Child of the write tests that need the disk as only another mount of a folder shows
// it (a full disk, read-only media): runs one write through the write path and prints
// what came back, one line each: the stage's number, the error, the notices (line
// breaks inside them as " | ").
//   write_child <program folder> <roster folder> <statement> [<label>]

#include "core/write/RosterWrite.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void printLine(const QString &text)
{
    std::fputs(QString(text).replace(QLatin1Char('\n'), QStringLiteral(" | ")).toUtf8().constData(),
               stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fputs("usage: write_child <program> <folder> <statement> [<label>]\n", stderr);
        return 2;
    }
    const WriteResult result = writeToRoster(
        {args[1], WriteDsn::Current, args[2], {args[3]}, args.value(4, QStringLiteral("prova"))});
    std::printf("%d\n", static_cast<int>(result.stage));
    printLine(result.error);
    printLine(result.notices.join(QLatin1Char('\n')));
    return 0;
}
