// quadrivio-demo OUTDIR [SEED]: writes an invented league (two rosters and a playbook
// table) to try the editor with.

#include "core/rosterdb/table/DbError.h"
#include "tools/quadrivio-demo/DemoLeague.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool seedOk = true;
    const quint64 seed = args.size() > 2 ? args.at(2).toULongLong(&seedOk) : DemoDefaultSeed;
    if (args.size() < 2 || args.size() > 3 || args.at(1).isEmpty() || !seedOk) {
        print(stderr, QStringLiteral("Uso: quadrivio-demo CARTELLA [SEME]\n"
                                     "Scrive in CARTELLA una lega inventata: i roster "
                                     "nuovo/ e vecchio/ (players.dbf, appearance.dbf, "
                                     "teams.dbf) e playmap.dbf.\n"
                                     "SEME è un numero intero senza segno (predefinito %1): "
                                     "lo stesso seme dà sempre gli stessi file.")
                          .arg(DemoDefaultSeed));
        return 2;
    }
    try {
        const DemoLeagueSummary s = makeDemoLeague(args.at(1), seed);
        print(stdout, QStringLiteral("Lega dimostrativa scritta in %1: %2 giocatori nel roster "
                                     "nuovo, %3 nel vecchio, %4 squadre.")
                          .arg(QDir::toNativeSeparators(args.at(1)))
                          .arg(s.newPlayers)
                          .arg(s.oldPlayers)
                          .arg(s.teams));
    } catch (const DbError &e) {
        print(stderr, e.message());
        return 1;
    }
    return 0;
}
