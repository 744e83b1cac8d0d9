#pragma once

#include <QString>

#include <vector>

// Executing a list of UPDATE statements through one connection, as the team save and
// the import do: one at a time, no transaction, and what was executed stays written.

struct StatementRun
{
    enum Stage {
        Done,      // every statement executed and made durable
        Open,      // the connection could not be opened: nothing was written
        Statement, // statement number `executed` (from 0) was refused; the later ones were not run
        Close,     // making the executed statements durable failed
    };

    Stage stage = Done;
    int executed = 0; // statements executed before the failure (all of them when Done)
    int total = 0;
    QString error; // the engine's message

    bool ok() const { return stage == Done; }
};

// Opens connectionString ("FileDSN=..."), executes the statements in order and
// closes, which commits durably. The first statement that fails stops the run; the
// ones before it are still committed.
StatementRun runStatements(const QString &connectionString, const std::vector<QString> &statements);

// The message of a failed run: the engine's message, then what was written.
QString statementRunFailure(const StatementRun &run);
