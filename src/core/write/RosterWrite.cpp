#include "core/write/RosterWrite.h"

#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/write/FolderKey.h"
#include "core/write/History.h"
#include "core/write/RosterBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <numeric>

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

void openThroughDsn(RosterDb &db, const WriteRequest &request)
{
    if (request.folder.isEmpty())
        throw DbError(QStringLiteral("Nessun roster è caricato."));
    const char *dsn = request.dsn == WriteDsn::Current ? DsnCurrent : DsnOffPlaybook;
    CreaDSNsuFile(dsnFilePath(request.programDir, dsn), request.folder);
    db.open(dsnConnectionString(request.programDir, dsn));
}

// Opens the connection and makes the run's backup of the folder first; false, with
// the result telling why, when either fails.
bool openForWrite(RosterDb &db, const WriteRequest &request, WriteResult &result)
{
    try {
        openThroughDsn(db, request);
        if (request.expected)
            db.expectTable(request.expected->name, request.expected->identity);
    } catch (const DbError &e) {
        result.stage = WriteResult::Stage::Open;
        result.error = e.message();
        return false;
    }
    try {
        backUpOncePerRun(request.programDir, request.folder);
    } catch (const HistoryError &e) {
        db.discard();
        result.stage = WriteResult::Stage::Backup;
        result.error = e.message();
        return false;
    }
    return true;
}

// What the connection's close wrote, as one step of the folder's history.
void recordStep(const RosterDb &db, const WriteRequest &request, WriteResult &result)
{
    if (request.history == WriteHistory::Skip || db.lastCommits().empty())
        return;
    History history(request.programDir, request.folder);
    Step step;
    step.info.folder = history.folder();
    step.info.label = request.label;
    step.info.time = QDateTime::currentDateTimeUtc();
    step.info.rowsChanged =
        std::accumulate(result.rowsChanged.begin(), result.rowsChanged.begin() + result.written, 0);
    for (const RosterDb::TableCommit &commit : db.lastCommits()) {
        const QFileInfo file(commit.filePath);
        step.info.tables << file.fileName();
        step.tables.push_back(
            {file.fileName(), file.size(), tableLayout(commit.filePath), commit.changes});
    }
    try {
        history.record(step);
    } catch (const HistoryError &e) {
        result.notices << e.message() +
                              QStringLiteral(" La modifica è scritta, ma non si potrà annullare.");
    }
}

QString cannotMove(HistoryMove move, const QString &label)
{
    return (move == HistoryMove::Undo ? QStringLiteral("Impossibile annullare «%1»: ")
                                      : QStringLiteral("Impossibile ripetere «%1»: "))
        .arg(label);
}

// The ranges of a step's table as `move` applies them; with `settled` the ones that
// only check that the table holds the bytes the move leaves.
std::vector<RangeChange> changesFor(const StepTable &table, HistoryMove move, bool settled)
{
    std::vector<RangeChange> changes =
        move == HistoryMove::Undo ? reversedChanges(table.changes) : table.changes;
    if (settled) {
        for (RangeChange &c : changes)
            c.original = c.written;
    }
    return changes;
}

void stageStep(RosterDb &db, const Step &step, HistoryMove move, bool settled)
{
    for (const StepTable &t : step.tables)
        db.applyRanges(QFileInfo(t.fileName).completeBaseName(), changesFor(t, move, settled));
}

// Why the step does not fit the folder's tables as they are now; empty when it fits.
// A step made on another table of the same name is set aside.
QString misfit(History &history, const HistoryEntry &entry, const Step &step, const QString &folder)
{
    for (const StepTable &t : step.tables) {
        QString path;
        try {
            path = DbfTable::findTableFile(folder, QFileInfo(t.fileName).completeBaseName());
        } catch (const DbError &e) {
            return e.message();
        }
        if (path.isEmpty())
            return QStringLiteral("la tabella %1 non c'è più nella cartella %2.")
                .arg(t.fileName, QDir::toNativeSeparators(folder));
        if (tableLayout(path) != t.layout) {
            history.setAside(entry,
                             QStringLiteral("appartiene a un'altra tabella %1").arg(t.fileName));
            return QStringLiteral("la tabella %1 non è quella su cui la modifica è stata fatta "
                                  "(ha altre colonne).")
                .arg(t.fileName);
        }
        const std::int64_t size = QFileInfo(path).size();
        if (size != t.tableSize)
            return QStringLiteral("la tabella %1 è cambiata dopo la modifica: è di %2 byte invece "
                                  "di %3. Non è stato scritto nulla.")
                .arg(t.fileName)
                .arg(size)
                .arg(t.tableSize);
    }
    return QString();
}

// Whether the folder's tables already hold what the move would leave, as after a
// crash between the move's commit and the history's note of it.
bool alreadyMoved(const QString &folder, const Step &step, HistoryMove move)
{
    try {
        RosterDb db;
        db.openFolder(folder);
        stageStep(db, step, move, true);
        db.discard();
        return true;
    } catch (const DbError &) {
        return false;
    }
}

void noteMoved(History &history, const HistoryEntry &entry, HistoryMove move, WriteResult &result)
{
    try {
        if (move == HistoryMove::Undo)
            history.markUndone(entry);
        else
            history.markRedone(entry);
    } catch (const HistoryError &e) {
        result.notices << e.message();
    }
}

// One step of moveInHistory(); the number of the step moved, 0 when none was. With
// `expected` (not 0) only that step may move: another one next means that the history
// changed since the step was named to the user.
int moveOneStep(const WriteRequest &where, HistoryMove move, int expected, WriteResult &result)
{
    const auto refuse = [&](const QString &error) {
        result.stage = WriteResult::Stage::Refused;
        result.error = error;
        return 0;
    };
    History history(where.programDir, where.folder);
    const std::optional<HistoryEntry> entry =
        move == HistoryMove::Undo ? history.lastDone() : history.nextUndone();
    result.notices << history.takeNotices();
    if (!entry)
        return refuse((move == HistoryMove::Undo
                           ? QStringLiteral("Non ci sono modifiche da annullare nella cartella %1.")
                           : QStringLiteral("Non ci sono modifiche da ripetere nella cartella %1."))
                          .arg(QDir::toNativeSeparators(where.folder)));
    if (expected != 0 && entry->number != expected)
        return refuse((move == HistoryMove::Undo
                           ? QString::fromUtf8("La cronologia è cambiata dopo la domanda: la "
                                               "modifica da annullare ora è «%1». Non è stato "
                                               "annullato nulla.")
                           : QString::fromUtf8("La cronologia è cambiata dopo la domanda: la "
                                               "modifica da ripetere ora è «%1». Non è stato "
                                               "ripetuto nulla."))
                          .arg(entry->info.label));
    result.label = entry->info.label;
    const std::optional<Step> step = history.load(*entry);
    const QString why = step ? misfit(history, *entry, *step, where.folder)
                             : QStringLiteral("il passo della cronologia è danneggiato.");
    result.notices << history.takeNotices();
    if (!why.isEmpty())
        return refuse(cannotMove(move, entry->info.label) + why);

    RosterDb db;
    if (!openForWrite(db, where, result))
        return 0;
    try {
        stageStep(db, *step, move, false);
    } catch (const DbError &e) {
        db.discard();
        if (!alreadyMoved(where.folder, *step, move))
            return refuse(cannotMove(move, entry->info.label) + e.message());
        result.notices << QStringLiteral("Le tabelle erano già come dopo questo passo: la "
                                         "cronologia è stata allineata.");
    }
    try {
        db.close();
    } catch (const DbError &e) {
        result.stage = WriteResult::Stage::Commit;
        result.error = cannotMove(move, entry->info.label) + e.message();
        return 0;
    }
    noteMoved(history, *entry, move, result);
    result.rowsChanged.push_back(entry->info.rowsChanged);
    return entry->number;
}

} // namespace

WriteResult writeToRoster(const WriteRequest &request)
{
    WriteResult result;
    result.total = static_cast<int>(request.statements.size());
    RosterDb db;
    if (!openForWrite(db, request, result))
        return result;
    for (const QString &statement : request.statements) {
        try {
            result.rowsChanged.push_back(db.update(statement));
        } catch (const DbError &e) {
            result.stage = WriteResult::Stage::Statement;
            result.error = e.message();
            break;
        }
        ++result.executed;
    }
    try {
        db.close();
        result.written = result.executed;
    } catch (const DbError &e) {
        if (result.ok()) {
            result.stage = WriteResult::Stage::Commit;
            result.error = e.message();
        } else {
            result.error += QLatin1Char('\n') + e.message();
        }
    }
    recordStep(db, request, result);
    return result;
}

QString writeFailureMessage(const WriteResult &result)
{
    if (result.ok())
        return QString();
    QString text = result.error + QLatin1String("\n\n");
    if (result.stage == WriteResult::Stage::Statement && result.written == result.executed) {
        text += QString::fromUtf8("Comandi scritti prima dell'errore: %1 su %2; "
                                  "i successivi non sono stati eseguiti.")
                    .arg(result.written)
                    .arg(result.total);
    } else {
        // Nothing reached the disk: the connection did not open, or the commit
        // left the table as it was.
        text += QString::fromUtf8("Il roster non è stato modificato.");
    }
    return text;
}

QString writtenFolderNote(const QString &writtenFolder, const QString &shownFolder)
{
    if (sameFolder(writtenFolder, shownFolder))
        return QString();
    return QString::fromUtf8("\n\nCartella scritta: %1, quella caricata (la cartella indicata "
                             "nella casella non è ancora stata caricata).")
        .arg(QDir::toNativeSeparators(writtenFolder));
}

WriteResult moveInHistory(const WriteRequest &where, HistoryMove move, int throughNumber,
                          int firstNumber)
{
    WriteResult result;
    for (;;) {
        const int moved = moveOneStep(where, move, result.executed == 0 ? firstNumber : 0, result);
        if (moved == 0)
            break;
        ++result.executed;
        result.written = result.executed;
        if (throughNumber == 0 || (move == HistoryMove::Undo && moved <= throughNumber) ||
            (move == HistoryMove::Redo && moved >= throughNumber))
            break;
    }
    result.total = result.executed;
    return result;
}

QString historyQuestion(HistoryMove move, const QString &label, const QDateTime &time)
{
    return (move == HistoryMove::Undo ? QStringLiteral("Annullare «%1» del %2?")
                                      : QStringLiteral("Ripetere «%1» del %2?"))
        .arg(label, time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

QString writeNotices(const WriteResult &result)
{
    return result.notices.isEmpty()
               ? QString()
               : QStringLiteral("\n\n") + result.notices.join(QStringLiteral("\n\n"));
}
