// "Modifiche Globali" on a full roster (2001 players, 205 columns, the game's widths):
// one UPDATE of every row, committed durably, alone and with the reload of the main
// window that follows it.
#include "core/readers/RosterLoader.h"
#include "core/roster/PlayerColumns.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbValue.h"
#include "core/rosterdb/table/DbfWriter.h"
#include "core/settings/SettingsKeys.h"
#include "core/statements/BulkUpdate.h"
#include "ui/common/MessageBoxes.h"
#include "ui/globali/FrmGlobali.h"
#include "ui/main/FrmRating.h"

#include "BenchSupport.h"
#include "WidgetBenchMain.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace {

void writeRoster(const QString &dir)
{
    // 1..89, so that adding and taking 1 in turn always fits two digits.
    writeNumberedRoster(dir, PlayerCapacity, 2, [](int k, int c) { return 1 + (k * 7 + c) % 89; });
}

struct FullRoster
{
    FullRoster()
    {
        writeRoster(dir.filePath(QStringLiteral("nuovo")));
        writeRoster(dir.filePath(QStringLiteral("vecchio")));
        pointProgramAt(dir.path(), dir.filePath(QStringLiteral("nuovo")),
                       dir.filePath(QStringLiteral("vecchio")));
    }
    QTemporaryDir dir;
};

// +1 and -1 in turn, so that the values stay where they were.
BulkUpdate overall(int iteration)
{
    BulkUpdate u;
    u.column = QStringLiteral("OverAllRtg");
    u.value = bulkValueItems().at(iteration % 2 == 0 ? 100 : 99);
    return u;
}

void BM_BulkUpdateDurable(benchmark::State &state)
{
    FullRoster roster;
    CreaDSNsuFile(dsnFilePath(roster.dir.path(), DsnCurrent),
                  roster.dir.filePath(QStringLiteral("nuovo")));
    const QString connection = dsnConnectionString(roster.dir.path(), DsnCurrent);
    int iteration = 0;
    for (auto _ : state) {
        RosterDb db;
        db.open(connection);
        if (db.update(bulkUpdateStatement(overall(iteration++))) != PlayerCapacity) {
            state.SkipWithError("not every row was changed");
            break;
        }
        db.close();
    }
}
BENCHMARK(BM_BulkUpdateDurable)->Unit(benchmark::kMillisecond);

// What "Aggiorna" does: the update, then SaveSelect, Connetti(True), LoadSelect.
void BM_BulkUpdateAndReload(benchmark::State &state)
{
    FullRoster roster;
    QString failure;
    setMessageSink([&failure](const ShownMessage &m) {
        if (m.text != QStringLiteral("Aggiornamento valori completato"))
            failure = m.text;
    });
    FrmRating main(roster.dir.path());
    main.chooseTeam(0, 1);
    main.choosePlayer(0, 0);
    FrmGlobali window(main, &main);
    QComboBox *value = window.findChild<QComboBox *>(QStringLiteral("cbValore"));
    int iteration = 0;
    for (auto _ : state) {
        value->setCurrentIndex(iteration++ % 2 == 0 ? 100 : 99);
        window.Aggiorna();
        if (!failure.isEmpty())
            break;
    }
    setMessageSink(nullptr);
    if (!failure.isEmpty())
        state.SkipWithError(failure.toStdString().c_str());
    else if (loadedPlayerCount(main.model().NewPlayers()) != PlayerCapacity)
        state.SkipWithError("the roster did not reload");
}
BENCHMARK(BM_BulkUpdateAndReload)->Unit(benchmark::kMillisecond);

} // namespace

QUADRIVIO_WIDGET_BENCHMARK_MAIN();
