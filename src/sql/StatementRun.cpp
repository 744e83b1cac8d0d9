#include "sql/StatementRun.h"

#include "rosterdb/DbError.h"
#include "rosterdb/RosterDb.h"

StatementRun runStatements(const QString &connectionString, const std::vector<QString> &statements)
{
    StatementRun run;
    run.total = static_cast<int>(statements.size());
    RosterDb db;
    try {
        db.open(connectionString);
    } catch (const DbError &e) {
        run.stage = StatementRun::Open;
        run.error = e.message();
        return run;
    }
    for (const QString &statement : statements) {
        try {
            db.update(statement);
        } catch (const DbError &e) {
            run.stage = StatementRun::Statement;
            run.error = e.message();
            break;
        }
        ++run.executed;
    }
    try {
        db.close();
    } catch (const DbError &e) {
        if (run.ok()) {
            run.stage = StatementRun::Close;
            run.error = e.message();
        } else {
            run.error += QLatin1Char('\n') + e.message();
        }
    }
    return run;
}

QString statementRunFailure(const StatementRun &run)
{
    QString text = run.error + QLatin1String("\n\n");
    switch (run.stage) {
    case StatementRun::Done:
        return QString();
    case StatementRun::Open:
        text += QString::fromUtf8("Il roster non è stato modificato.");
        break;
    case StatementRun::Statement:
        text += QString::fromUtf8("Comandi scritti prima dell'errore: %1 su %2; "
                                  "i successivi non sono stati eseguiti.")
                    .arg(run.executed)
                    .arg(run.total);
        break;
    case StatementRun::Close:
        text += QString::fromUtf8("Comandi eseguiti: %1 su %2, ma la loro scrittura su disco "
                                  "non è stata confermata.")
                    .arg(run.executed)
                    .arg(run.total);
        break;
    }
    return text;
}
