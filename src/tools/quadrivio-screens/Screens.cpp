#include "tools/quadrivio-screens/Screens.h"

#include "core/roster/PlayerIdentity.h"
#include "core/roster/SuperstarFlags.h"
#include "core/roster/TextValues.h"
#include "core/statements/BulkUpdate.h"
#include "core/write/RosterWrite.h"
#include "ui/anteprima/FrmAnteprima.h"
#include "ui/confronto/FrmConfronto.h"
#include "ui/consulta/FrmConsulta.h"
#include "ui/cronologia/FrmCronologia.h"
#include "ui/globali/FrmGlobali.h"
#include "ui/main/ComparisonGrid.h"
#include "ui/main/FrmRating.h"
#include "ui/playbook/fOffPlayBook.h"
#include "ui/superstar/fSuperstar.h"
#include "ui/teams/FrmTeams.h"
#include "ui/unisci/FrmUnisci.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Two players chosen, so that the differences and the comparison show.
QWidget *mainWindow(FrmRating &main)
{
    main.chooseTeam(0, 1);
    main.choosePlayer(0, 0);
    main.chooseTeam(1, 2);
    main.choosePlayer(1, 1);
    return &main;
}

// The initial choices.
QWidget *globalUpdate(FrmRating &main)
{
    return new FrmGlobali(main, &main);
}

// The league's playmap.dbf loaded and a team chosen.
QWidget *playbooks(FrmRating &main)
{
    auto *window = new fOffPlayBook(main, &main);
    window->chooseTeam(3);
    return window;
}

// The league listed.
QWidget *consultation(FrmRating &main)
{
    auto *window = new FrmConsulta(main, &main);
    window->chooseTeam(0);
    return window;
}

// Player 1 of the main window's picture, his superstar flags edited.
QWidget *superstarFlags(FrmRating &main)
{
    main.chooseTeam(0, 1);
    main.choosePlayer(0, 0);
    const ComparisonGrid &grid = main.grid();
    return new fSuperstar(
        QString(SuperstarModeMin),
        grid.comboCell(ComparisonGrid::rowOf(&PlayerRecord::Superstar), 0)->currentText(),
        grid.comboCell(ComparisonGrid::rowOf(&PlayerRecord::Validsstar), 0)->currentText(), &main);
}

// A team listed and the roster-position editor open over its first player.
QWidget *teamEditor(FrmRating &main)
{
    auto *window = new FrmTeams(main, &main);
    window->chooseTeam(1);
    // The editor is laid over its cell as the list is laid out on screen.
    window->show();
    QApplication::processEvents();
    window->editCell(0, FrmTeams::RosterPosColumn);
    return window;
}

// The league with the free agents, only the players who changed team.
QWidget *rosterComparison(FrmRating &main)
{
    auto *window = new FrmConfronto(main, &main);
    window->setFilter(ChangedTeam, true);
    return window;
}

// What the import of trades and overall ratings would change in the demo league.
QWidget *importPreview(FrmRating &main)
{
    ImportRequest request;
    request.numIdMax = numericValue(main.numIdMax());
    request.withRatings = true;
    request.ticked[2] = true; // "Overall"
    const ImportPlan plan = ImportStatements(main.model(), request);
    return new FrmAnteprima(
        QStringLiteral("Anteprima importazione"),
        importPreviewText(main.model(), previewImport(main.model(), request, plan)), &main);
}

// Three writes of the demo roster, the last one undone.
QWidget *history(FrmRating &main)
{
    const QString folder = main.model().newRosterDir();
    const auto write = [&](const QString &statement, const QString &label) {
        writeToRoster({main.programDir(), WriteDsn::Current, folder, {statement}, label});
    };
    const auto bulk = [&](const char *column, int position) {
        BulkUpdate u;
        u.column = QLatin1String(column);
        u.value = QStringLiteral("  -3");
        u.position = position;
        write(bulkUpdateStatement(u), bulkUpdateLabel(u));
    };
    const PlayerRecord &player = main.model().NewPlayers()[11];
    bulk("Speed", 3);
    write(QStringLiteral("UPDATE players SET OverAllRtg = 90 WHERE PlayerId = %1")
              .arg(player.PlayerId),
          QStringLiteral("Salva P1: ") + player.Name.trimmed() + QLatin1Char(' ') +
              player.FName.trimmed());
    bulk("Quick", 4);
    moveInHistory({main.programDir(), WriteDsn::Current, folder, {}}, HistoryMove::Undo);
    if (const std::optional<RosterHost::Settled> settled = main.settleEdits())
        main.reloadAfterWrite(*settled, RosterHost::Selections::Keep);
    auto *window = new FrmCronologia(main, &main);
    window->chooseStep(1);
    return window;
}

// The demo roster merged with a friend's copy of it: since the copy both changed the
// speed of one team's players and the ratings of another's, each their own way; three
// conflicts chosen for the friend's values.
QWidget *rosterMerge(FrmRating &main)
{
    const QString mio = main.model().newRosterDir();
    const QString root = QFileInfo(QDir::cleanPath(mio)).path();
    const QString base = QDir(root).filePath(QStringLiteral("base"));
    const QString altro = QDir(root).filePath(QStringLiteral("altro"));
    for (const QString &folder : {base, altro}) {
        QDir().mkpath(folder);
        for (const QString &table : QDir(mio).entryList({QStringLiteral("*.dbf")}, QDir::Files))
            QFile::copy(QDir(mio).filePath(table), QDir(folder).filePath(table));
    }
    const auto write = [&](const QString &folder, const char *statement) {
        writeToRoster({main.programDir(),
                       WriteDsn::Current,
                       folder,
                       {QString::fromLatin1(statement)},
                       QStringLiteral("Prova")});
    };
    write(altro, "UPDATE players SET Speed = Speed + 4 WHERE Team = 1");
    write(altro, "UPDATE players SET OverAllRtg = OverAllRtg + 2 WHERE Team = 3");
    write(mio, "UPDATE players SET Speed = Speed + 2 WHERE Team = 1");
    write(mio, "UPDATE players SET OverAllRtg = OverAllRtg + 1 WHERE Team = 3 AND PlayerId < 700");
    write(mio, "UPDATE players SET Quick = Quick + 1 WHERE Team = 3");
    const std::optional<RosterHost::Settled> settled = main.settleEdits();
    auto *window = new FrmUnisci(main, *settled, &main);
    window->chooseBase(base);
    window->chooseAltro(altro);
    window->chooseRows({1, 2, 4}, MergeSide::Altro);
    return window;
}

} // namespace

const std::vector<Screen> &screens()
{
    static const std::vector<Screen> list = {
        {mainWindow}, {globalUpdate},     {playbooks},     {consultation}, {superstarFlags},
        {teamEditor}, {rosterComparison}, {importPreview}, {history},      {rosterMerge},
    };
    return list;
}
