#pragma once

#include "core/rosterdb/table/RangeChange.h"
#include "core/rosterdb/table/TableIdentity.h"

#include <QString>
#include <QStringList>

class QDateTime;

#include <optional>
#include <utility>
#include <vector>

// The one write path of the windows. A window builds its statements, hands them over
// with the folder its rows were loaded from, and shows what came back; it never opens
// a connection itself.
//
// The request and the result are plain values so that what is checked before a write
// (that the table is still the one that was loaded) and what is kept after it (to undo
// it) join here without touching the windows. Before the first write to a folder in a
// run its tables are copied (RosterBackup.h); every write that changed the folder
// becomes a step of its history (History.h), which moveInHistory() walks back
// and forth through the same engine.

// The DSN file a write goes through.
enum class WriteDsn {
    Current,     // DBCurrent.dsn: the new roster
    OffPlaybook, // DBOFFPLAYBOOK.dsn: the playbooks' own folder
};

// Whether a write is recorded in the history. Skip is there to measure what
// recording costs; the windows always record.
enum class WriteHistory { Record, Skip };

// A table that must still be the file the rows on screen were read from.
struct ExpectedTable
{
    QString name; // as in the statements: "players"
    TableIdentity identity;
};

// Bytes of one table staged as they are (RosterDb::applyRanges) rather than computed
// by a statement: a merge writes the fields it takes from another roster exactly as
// that roster stores them. Each range must still hold `original`.
struct RawTableWrite
{
    QString table; // "players"
    std::vector<RangeChange> changes;
    int rows = 0; // records these ranges change, for the history's count
};

struct WriteRequest
{
    WriteRequest() = default;
    // The label may come later; a write without one is recorded unnamed.
    WriteRequest(QString programDir, WriteDsn dsn, QString folder, std::vector<QString> statements,
                 QString label = QString())
        : programDir(std::move(programDir))
        , dsn(dsn)
        , folder(std::move(folder))
        , statements(std::move(statements))
        , label(std::move(label))
    {
    }

    QString programDir; // where the DSN file is, and the history and the backups
    // Where the history and the backups are when not in programDir (ProgramFolders).
    QString dataDir;
    const QString &historyDir() const { return dataDir.isEmpty() ? programDir : dataDir; }
    WriteDsn dsn = WriteDsn::Current;
    QString folder;                  // the folder the rows on screen were loaded from
    std::vector<QString> statements; // UPDATEs, executed in this order
    QString label;                   // the history's name of the write: "Salva P1: Rossi Mario"
    WriteHistory history = WriteHistory::Record;

    // When given, a change made by another program since the read refuses the first
    // statement, and nothing is written.
    std::optional<ExpectedTable> expected;
    // Further tables that must still be the files read, whether written or not; all
    // are checked under their locks before anything is staged.
    std::vector<ExpectedTable> expectedTables;

    // Staged after the statements, the header date stamped as a statement's; a range
    // that does not hold its `original` refuses the whole request, statements
    // included, and nothing is written. Each table counts as one statement in the
    // result.
    std::vector<RawTableWrite> rawWrites;
};

struct WriteResult
{
    enum class Stage {
        Done, // every statement executed and made durable
        // No roster loaded, the DSN file or the connection failed, or (before the run's
        // backup) a table to write cannot be written: marked read-only, or its lock file
        // cannot be opened for writing (read-only media, a folder of another user).
        Open,
        Backup,    // the backup before the run's first write failed; nothing written
        Refused,   // a history step or raw ranges that do not fit the tables now, or a
                   // table that changed since it was read; nothing written
        Statement, // statement number `executed` (from 0) was refused; the later ones were not run
        Commit,    // making the executed statements durable failed
    };

    Stage stage = Stage::Done;
    std::vector<int> rowsChanged; // per executed statement, in order
    int executed = 0;             // statements executed before the failure (all when Done)
    int total = 0;
    // Statements whose changes are on disk: the first `written` ones. A failed commit
    // leaves its table as it was, so it writes none (every write of the windows
    // changes one table).
    int written = 0;
    QString error; // the engine's message(s); empty when Done
    // Said beside a success or a failure: a step that could not be recorded, history
    // files set aside.
    QStringList notices;
    // The files whose changes reached the disk ("players.dbf"). Tables are committed
    // one after the other: a failed commit of one leaves those before it written.
    QStringList writtenTables;
    QString label; // moveInHistory(): the last step moved

    bool ok() const { return stage == Stage::Done; }
};

// Writes the DSN file from request.folder, opens the connection through the DSN file
// ("FileDSN=..."), backs the folder up when this run has not yet (once the tables the
// statements name are known to be writable, so that a write that cannot happen copies
// nothing), executes the
// statements in order without a transaction and closes, which commits. The first
// refused statement stops the run; the ones before it are committed all the same.
// What reached the disk is recorded as one step under request.label. Never throws.
WriteResult writeToRoster(const WriteRequest &request);

enum class HistoryMove {
    Undo, // the folder's last step: its original bytes go back
    Redo, // the first undone step: its written bytes again
};

// Moves through the history of where.folder, through the DSN file, the backup and
// the engine as writeToRoster() writes (where.statements and where.label are not
// used). Each step is applied only when the history chains around it (History::
// orderFault), every range of it still holds exactly the bytes it left (for an undo)
// or found (for a redo), and the bytes around the ranges are those the step left:
// the table is the one it was written on. A step whose ranges already hold what the
// move leaves is only noted as moved, when the whole table is the one after the step.
// Otherwise Stage::Refused, naming the table, and nothing is written. `throughNumber` 0
// moves one step; otherwise steps are moved one by one, in order, until the one of that
// number has moved, and `executed` counts them. `firstNumber` (not 0) is the step the
// user was asked about moving first: when another step is next by now (another program
// wrote or moved one meanwhile), Stage::Refused and nothing is written. Never throws.
WriteResult moveInHistory(const WriteRequest &where, HistoryMove move, int throughNumber = 0,
                          int firstNumber = 0);

// The first line of an "Annulla"/"Ripeti" question: "Annullare «Salva P1: Rossi Mario»
// del 23/12/2026 18:20?".
QString historyQuestion(HistoryMove move, const QString &label, const QDateTime &time);

// The notices of a result as lines to add to a message; empty when there are none.
QString writeNotices(const WriteResult &result);

// The message of a failed write: the engine's message, then what is on disk. Empty
// when the write succeeded.
QString writeFailureMessage(const WriteResult &result);

// A line for a save's success message when the folder box shows another folder than
// the one that was loaded and written: it names the written one. Empty otherwise.
QString writtenFolderNote(const QString &writtenFolder, const QString &shownFolder);
