#include "write/RosterWrite.h"

#include "rosterdb/DbError.h"
#include "rosterdb/DsnFile.h"
#include "rosterdb/RosterDb.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    // canonicalFilePath() resolves links and is empty for a path that does not exist; unless both
    // exist, the cleaned texts are compared instead.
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
    // The connection string names the DSN file, not the folder, so the file must point at
    // request.folder before open().
    CreaDSNsuFile(dsnFilePath(request.programDir, dsn), request.folder);
    db.open(dsnConnectionString(request.programDir, dsn));
}

} // namespace

WriteResult writeToRoster(const WriteRequest &request)
{
    WriteResult result;
    result.total = static_cast<int>(request.statements.size());
    RosterDb db;
    try {
        openThroughDsn(db, request);
        if (request.expected)
            db.expectTable(request.expected->name, request.expected->identity);
    } catch (const DbError &e) {
        result.stage = WriteResult::Stage::Open;
        result.error = e.message();
        return result;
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
    return result;
}

QString writeFailureMessage(const WriteResult &result)
{
    if (result.ok())
        return QString();
    QString text = result.error + QLatin1String("\n\n");
    // With the third of five refused and the commit done, written and executed are both 2 and the
    // text says 2 of 5. If that commit failed too, written is 0 and the other branch applies.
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
