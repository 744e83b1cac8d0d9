#pragma once

#include "rosterdb/TableIdentity.h"

#include <QString>

#include <optional>
#include <vector>

// The one write path of the windows. A window builds its statements, hands them over
// with the folder its rows were loaded from, and shows what came back; it never opens
// a connection itself.
//
// The request and the result are plain values so that what is checked before a write
// (that the table is still the one that was loaded) and what is kept after it (to undo
// it) can join here without touching the windows.

// The DSN file a write goes through.
enum class WriteDsn {
    Current,     // DBCurrent.dsn: the new roster
    OffPlaybook, // DBOFFPLAYBOOK.dsn: the playbooks' own folder
};

// A table that must still be the file the rows on screen were read from.
struct ExpectedTable
{
    QString name; // as in the statements: "players"
    TableIdentity identity;
};

struct WriteRequest
{
    QString programDir; // where the DSN file is written
    WriteDsn dsn = WriteDsn::Current;
    QString folder;                  // the folder the rows on screen were loaded from
    std::vector<QString> statements; // UPDATEs, executed in this order
    // When given, a change made by another program since the read refuses the first
    // statement, and nothing is written.
    std::optional<ExpectedTable> expected;
};

struct WriteResult
{
    enum class Stage {
        Done,      // every statement executed and made durable
        Open,      // no roster loaded, or the DSN file or the connection failed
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

    bool ok() const { return stage == Stage::Done; }
};

// Writes the DSN file from request.folder, opens the connection through it
// ("FileDSN=..."), executes the statements in order without a transaction and closes,
// which commits. The first refused statement stops the run; the ones before it are
// committed all the same. Never throws.
WriteResult writeToRoster(const WriteRequest &request);

// The message of a failed write: the engine's message, then what is on disk. Empty
// when the write succeeded.
QString writeFailureMessage(const WriteResult &result);

// A line for a save's success message when the folder box shows another folder than
// the one that was loaded and written: it names the written one. Empty otherwise.
QString writtenFolderNote(const QString &writtenFolder, const QString &shownFolder);
