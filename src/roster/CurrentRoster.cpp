#include "roster/CurrentRoster.h"

#include "rosterdb/DbError.h"
#include "rosterdb/DsnFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

QString currentRosterConnection(const QString &programDir, const RosterModel &model)
{
    const QString dsn = dsnFilePath(programDir, DsnCurrent);
    const QString target = readDsnSourceDb(dsn);
    if (model.newRosterDir().isEmpty() || !sameFolder(target, model.newRosterDir())) {
        throw DbError(
            QStringLiteral("La cartella del roster nuovo (%1) non è quella caricata (%2): "
                           "premere «Aggiorna Percorsi» per caricarla prima di salvare. "
                           "Non è stato scritto nulla.")
                .arg(QDir::toNativeSeparators(target),
                     QDir::toNativeSeparators(model.newRosterDir())));
    }
    return dsnConnectionString(programDir, DsnCurrent);
}
