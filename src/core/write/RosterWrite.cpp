#include "core/write/RosterWrite.h"

#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/RosterDb.h"
#include "core/rosterdb/query/SqlParser.h"
#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/DbfTable.h"
#include "core/rosterdb/table/TableLock.h"
#include "core/write/FolderKey.h"
#include "core/write/History.h"
#include "core/write/RosterBackup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <functional>
#include <numeric>

namespace {

// The texts of this file, in the translations' context RosterWrite.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RosterWrite)
};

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
        throw DbError(Text::tr("Nessun roster è caricato."));
    const char *dsn = request.dsn == WriteDsn::Current ? DsnCurrent : DsnOffPlaybook;
    CreaDSNsuFile(dsnFilePath(request.programDir, dsn), request.folder);
    db.open(dsnConnectionString(request.programDir, dsn));
}

// The tables the statements write, as they name them; a statement that does not
// parse names none (running it says what is wrong).
QStringList tablesWrittenBy(const std::vector<QString> &statements)
{
    QStringList tables;
    for (const QString &statement : statements) {
        try {
            const SqlStatement parsed = parseSql(statement);
            if (const auto *u = std::get_if<SqlUpdate>(&parsed);
                u && !tables.contains(u->table, Qt::CaseInsensitive))
                tables << u->table;
        } catch (const DbError &) {
        }
    }
    return tables;
}

// The file's own write bits count, as for the engine's commit: a file marked
// read-only stays so even for an administrator.
bool markedReadOnly(const QFileInfo &info)
{
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & writeBits);
}

// Whether the write can happen at all, asked before the run's backup copies anything:
// each table it changes may be written, and its lock file can be opened for writing
// (not in a folder the user may not write, nor on read-only media). A table that is
// missing or not a file is left to the statement, which says so. Throws DbError.
void checkWritable(const QString &folder, const QStringList &tables)
{
    for (const QString &name : tables) {
        QString path;
        try {
            path = DbfTable::findTableFile(folder, name);
        } catch (const DbError &) {
            continue;
        }
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile())
            continue;
        if (markedReadOnly(info))
            throw DbError(Text::tr("Il file %1 è di sola lettura: la modifica non si può "
                                   "scrivere. Non è stato scritto nulla.")
                              .arg(info.fileName()));
        // Taken and given back at once: the write takes it again.
        TableLock::acquire(path, TableLock::Mode::Exclusive, TableLock::kDefaultTimeoutMs);
    }
}

// Opens the connection and makes the run's backup of the folder first, once the
// tables the write changes (asked of `tables` only then) are known to be writable;
// false, with the result telling why, when any of it fails.
bool openForWrite(RosterDb &db, const WriteRequest &request,
                  const std::function<QStringList()> &tables, WriteResult &result)
{
    try {
        openThroughDsn(db, request);
        if (request.expected)
            db.expectTable(request.expected->name, request.expected->identity);
        if (!backedUpThisRun(request.historyDir(), request.folder))
            checkWritable(request.folder, tables());
    } catch (const DbError &e) {
        db.discard();
        result.stage = WriteResult::Stage::Open;
        result.error = e.message();
        return false;
    }
    try {
        backUpOncePerRun(request.historyDir(), request.folder);
    } catch (const HistoryError &e) {
        db.discard();
        result.stage = WriteResult::Stage::Backup;
        result.error = e.message();
        return false;
    }
    return true;
}

// The checksum of each change's surroundings in the file as the commit left it,
// from the bytes the commit wrote rather than the file read again: under its lock
// they were the file, and they cost no read.
std::vector<std::uint64_t> surroundingsIn(const QByteArray &bytes,
                                          const std::vector<RangeChange> &changes)
{
    return stepfile::surroundingsOf(
        changes, bytes.size(),
        [&](std::int64_t offset, std::int64_t length) { return bytes.mid(offset, length); });
}

// What the connection's close wrote, as one step of the folder's history.
void recordStep(const RosterDb &db, const WriteRequest &request, WriteResult &result)
{
    if (request.history == WriteHistory::Skip || db.lastCommits().empty())
        return;
    History history(request.historyDir(), request.folder);
    Step step;
    step.info.folder = history.folder();
    step.info.label = request.label;
    step.info.time = QDateTime::currentDateTimeUtc();
    step.info.rowsChanged =
        std::accumulate(result.rowsChanged.begin(), result.rowsChanged.begin() + result.written, 0);
    try {
        for (const RosterDb::TableCommit &commit : db.lastCommits()) {
            const QString name = QFileInfo(commit.filePath).fileName();
            StepTable table;
            table.fileName = name;
            table.tableSize = commit.identity.size;
            table.layout = tableLayoutOf(commit.bytes);
            table.changes = commit.changes;
            table.checksum = commit.identity.checksum;
            table.surroundings = surroundingsIn(commit.bytes, commit.changes);
            if (table.surroundings.size() != table.changes.size())
                throw HistoryError(Text::tr("La tabella %1 non si è potuta rileggere per "
                                            "la cronologia.")
                                       .arg(name));
            step.info.tables << name;
            step.tables.push_back(std::move(table));
        }
        history.record(std::move(step));
    } catch (const HistoryError &e) {
        result.notices << e.message() +
                              Text::tr(" La modifica è scritta, ma non si potrà annullare.");
    }
}

QString cannotMove(HistoryMove move, const QString &label, const QString &why)
{
    return (move == HistoryMove::Undo ? Text::tr("Impossibile annullare «%1»: %2")
                                      : Text::tr("Impossibile ripetere «%1»: %2"))
        .arg(label, why);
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

QStringList tablesOf(const Step &step)
{
    QStringList names;
    for (const StepTable &t : step.tables)
        names << QFileInfo(t.fileName).completeBaseName();
    return names;
}

// Why the step does not fit the folder's tables as they are now; empty when it fits.
// Asked of the listed header, before the step is read whole. A step made on another
// table of the same name is set aside.
QString misfit(History &history, const HistoryEntry &entry, const QString &folder)
{
    for (qsizetype i = 0; i < entry.info.tables.size(); ++i) {
        const QString &name = entry.info.tables[i];
        const auto at = static_cast<std::size_t>(i);
        QString path;
        try {
            path = DbfTable::findTableFile(folder, QFileInfo(name).completeBaseName());
        } catch (const DbError &e) {
            return e.message();
        }
        if (path.isEmpty())
            return Text::tr("la tabella %1 non c'è più nella cartella %2.")
                .arg(name, QDir::toNativeSeparators(folder));
        if (tableLayout(path) != entry.tableLayouts[at]) {
            history.setAside(entry, Text::tr("appartiene a un'altra tabella %1").arg(name));
            return Text::tr("la tabella %1 non è quella su cui la modifica è stata fatta "
                            "(ha altre colonne).")
                .arg(name);
        }
        const std::int64_t size = QFileInfo(path).size();
        if (size != entry.tableSizes[at])
            return Text::tr("la tabella %1 è cambiata dopo la modifica: è di %2 byte invece "
                            "di %3. Non è stato scritto nulla.")
                .arg(name)
                .arg(size)
                .arg(entry.tableSizes[at]);
    }
    return QString();
}

// Whether the folder's file of `table` is the one the step's table was written on,
// read now, under the write lock that the caller holds: once the step's written bytes
// are laid over its ranges, the bytes around every change are as the write left them
// or, with `whole`, every byte of the file is.
bool recognised(const QString &folder, const StepTable &table, bool whole)
{
    const QString path =
        DbfTable::findTableFile(folder, QFileInfo(table.fileName).completeBaseName());
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() != table.tableSize)
        return false;
    QByteArray bytes = file.read(table.tableSize);
    if (bytes.size() != table.tableSize)
        return false;
    for (const RangeChange &c : table.changes)
        std::memcpy(bytes.data() + c.offset, c.written.constData(),
                    static_cast<std::size_t>(c.written.size()));
    if (whole)
        return TableIdentity::of(bytes, 0).checksum == table.checksum;
    return stepfile::surroundingsOf(table.changes, table.tableSize,
                                    [&](std::int64_t offset, std::int64_t length) {
                                        return bytes.mid(offset, length);
                                    }) == table.surroundings;
}

// Why the folder's tables are not the ones the step was written on; empty when they
// are. `whole` is for a step found already moved, which writes nothing and so must
// find every byte as the step left it; a step of version 1 cannot tell then.
QString notItsTables(const QString &folder, const Step &step, bool whole)
{
    if (step.version < 2)
        return whole ? Text::tr("le tabelle hanno già i byte di dopo questo passo, ma il "
                                "passo è di una versione precedente del programma e non "
                                "permette di riconoscere la tabella su cui è stato fatto. "
                                "Non è stato scritto nulla.")
                     : QString();
    for (const StepTable &t : step.tables) {
        if (recognised(folder, t, whole))
            continue;
        return whole ? Text::tr("la tabella %1 ha già, nei punti del passo, i byte di dopo "
                                "di esso, ma non è la tabella di allora: è stata cambiata "
                                "altrove o al suo posto c'è un altro file. Non è stato "
                                "scritto nulla.")
                           .arg(t.fileName)
                     : Text::tr("la tabella %1 non è quella su cui la modifica è stata "
                                "fatta: i byte intorno ai punti cambiati sono diversi "
                                "(forse al suo posto c'è un altro file). Non è stato "
                                "scritto nulla.")
                           .arg(t.fileName);
    }
    return QString();
}

// Whether the folder's tables already hold what the move would leave, as after a
// crash between the move's commit and the history's note of it: nullopt when they do
// not; otherwise why that cannot be trusted, empty when it can.
std::optional<QString> alreadyMoved(const QString &folder, const Step &step, HistoryMove move)
{
    try {
        RosterDb db;
        db.openFolder(folder);
        stageStep(db, step, move, true);
        const QString other = notItsTables(folder, step, true);
        db.discard();
        return other;
    } catch (const DbError &) {
        return std::nullopt;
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
    History history(where.historyDir(), where.folder);
    const std::optional<HistoryEntry> entry =
        move == HistoryMove::Undo ? history.lastDone() : history.nextUndone();
    result.notices << history.takeNotices();
    if (!entry)
        return refuse((move == HistoryMove::Undo
                           ? Text::tr("Non ci sono modifiche da annullare nella cartella %1.")
                           : Text::tr("Non ci sono modifiche da ripetere nella cartella %1."))
                          .arg(QDir::toNativeSeparators(where.folder)));
    if (expected != 0 && entry->number != expected)
        return refuse((move == HistoryMove::Undo
                           ? Text::tr("La cronologia è cambiata dopo la domanda: la "
                                      "modifica da annullare ora è «%1». Non è stato "
                                      "annullato nulla.")
                           : Text::tr("La cronologia è cambiata dopo la domanda: la "
                                      "modifica da ripetere ora è «%1». Non è stato "
                                      "ripetuto nulla."))
                          .arg(entry->info.label));
    result.label = entry->info.label;
    const auto cannot = [&](const QString &why) {
        return cannotMove(move, entry->info.label, why);
    };
    const QString fault = history.orderFault(*entry);
    const QString why = fault.isEmpty() ? misfit(history, *entry, where.folder) : QString();
    result.notices << history.takeNotices();
    if (!fault.isEmpty())
        return refuse(cannot(Text::tr("la cronologia della cartella non è in ordine: %1. "
                                      "Non è stato scritto nulla.")
                                 .arg(fault)));
    if (!why.isEmpty())
        return refuse(cannot(why));
    const std::optional<Step> step = history.load(*entry);
    result.notices << history.takeNotices();
    if (!step)
        return refuse(cannot(Text::tr("il passo della cronologia è danneggiato.")));

    RosterDb db;
    if (!openForWrite(
            db, where, [&] { return tablesOf(*step); }, result))
        return 0;
    try {
        stageStep(db, *step, move, false);
        // Under the write locks the staging took: the tables cannot change meanwhile.
        if (const QString other = notItsTables(where.folder, *step, false); !other.isEmpty()) {
            db.discard();
            return refuse(cannot(other));
        }
    } catch (const DbError &e) {
        db.discard();
        const std::optional<QString> settled = alreadyMoved(where.folder, *step, move);
        if (!settled)
            return refuse(cannot(e.message()));
        if (!settled->isEmpty())
            return refuse(cannot(*settled));
        result.notices << Text::tr("Le tabelle erano già come dopo questo passo: la "
                                   "cronologia è stata allineata.");
    }
    try {
        db.close();
    } catch (const DbError &e) {
        result.stage = WriteResult::Stage::Commit;
        result.error = cannot(e.message());
        return 0;
    }
    noteMoved(history, *entry, move, result);
    result.rowsChanged.push_back(entry->info.rowsChanged);
    return entry->number;
}

// The request's raw ranges, staged after its statements; false, with the connection
// discarded and the result telling why, when one does not fit: nothing is written.
bool stageRawWrites(RosterDb &db, const WriteRequest &request, WriteResult &result)
{
    for (const RawTableWrite &raw : request.rawWrites) {
        try {
            if (!raw.changes.empty())
                db.applyRanges(raw.table, raw.changes, DbfTable::RawDate::Today);
        } catch (const DbError &e) {
            db.discard();
            result.stage = WriteResult::Stage::Refused;
            result.error = e.message();
            result.executed = 0;
            result.rowsChanged.clear();
            return false;
        }
        result.rowsChanged.push_back(raw.rows);
        ++result.executed;
    }
    return true;
}

} // namespace

WriteResult writeToRoster(const WriteRequest &request)
{
    WriteResult result;
    result.total = static_cast<int>(request.statements.size() + request.rawWrites.size());
    RosterDb db;
    if (!openForWrite(
            db, request, [&] { return tablesWrittenBy(request.statements); }, result))
        return result;
    if (!request.expectedTables.empty()) {
        try {
            for (const ExpectedTable &t : request.expectedTables)
                db.expectTable(t.name, t.identity);
            db.checkExpectedTables();
        } catch (const DbError &e) {
            db.discard();
            result.stage = WriteResult::Stage::Refused;
            result.error = e.message();
            return result;
        }
    }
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
    if (result.ok() && !stageRawWrites(db, request, result))
        return result;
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
    for (const RosterDb::TableCommit &commit : db.lastCommits())
        result.writtenTables << QFileInfo(commit.filePath).fileName();
    recordStep(db, request, result);
    return result;
}

QString writeFailureMessage(const WriteResult &result)
{
    if (result.ok())
        return QString();
    QString text = result.error + QLatin1String("\n\n");
    if (result.stage == WriteResult::Stage::Statement && result.written == result.executed) {
        text += Text::tr("Comandi scritti prima dell'errore: %1 su %2; "
                         "i successivi non sono stati eseguiti.")
                    .arg(result.written)
                    .arg(result.total);
    } else if (result.stage == WriteResult::Stage::Commit && !result.writtenTables.isEmpty()) {
        // Tables commit one after the other: those before the failed one are written.
        text += Text::tr("Tabelle scritte prima dell'errore: %1; le altre sono come "
                         "prima. «Annulla» riporta anche quelle com'erano.")
                    .arg(result.writtenTables.join(QStringLiteral(", ")));
    } else {
        // Nothing reached the disk: the connection did not open, or the commit
        // left the table as it was.
        text += Text::tr("Il roster non è stato modificato.");
    }
    return text;
}

QString writtenFolderNote(const QString &writtenFolder, const QString &shownFolder)
{
    if (sameFolder(writtenFolder, shownFolder))
        return QString();
    return Text::tr("\n\nCartella scritta: %1, quella caricata (la cartella indicata "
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
    return (move == HistoryMove::Undo ? Text::tr("Annullare «%1» del %2?")
                                      : Text::tr("Ripetere «%1» del %2?"))
        .arg(label, time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

QString writeNotices(const WriteResult &result)
{
    return result.notices.isEmpty()
               ? QString()
               : QStringLiteral("\n\n") + result.notices.join(QStringLiteral("\n\n"));
}
