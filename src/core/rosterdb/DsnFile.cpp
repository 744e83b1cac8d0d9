#include "core/rosterdb/DsnFile.h"

#include "core/rosterdb/table/DbError.h"
#include "core/rosterdb/table/FileSync.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

// The texts of this file, in the translations' context DsnFile.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DsnFile)
};

const QLatin1String SourceDbKey("SourceDB");

QByteArray dsnText(const QString &directory)
{
    const QByteArray eol("\r\n");
    return QByteArrayLiteral("[ODBC]") + eol +
           QByteArrayLiteral("Driver={Driver para o Microsoft Visual FoxPro}") + eol +
           QByteArrayLiteral("SourceDB=") + directory.toLocal8Bit() + eol +
           QByteArrayLiteral("SourceType = DBF") + eol + QByteArrayLiteral("Exclusive = No") + eol +
           QByteArrayLiteral("BackgroundFetch = Yes") + eol +
           QByteArrayLiteral("Collate = Machine") + eol + QByteArrayLiteral("[Microsoft Office]") +
           eol + QByteArrayLiteral("DefaultTable = Appearance") + eol;
}

} // namespace

void CreaDSNsuFile(const QString &dsnFilePath, const QString &cPercorsoDB)
{
    const QString name = QDir::toNativeSeparators(dsnFilePath);
    if (cPercorsoDB.contains(QLatin1Char('\r')) || cPercorsoDB.contains(QLatin1Char('\n'))) {
        throw DbError(Text::tr("Il percorso «%1» contiene un a capo e non può essere "
                               "scritto in %2: il file non è stato modificato.")
                          .arg(cPercorsoDB, name));
    }
    const QByteArray text = dsnText(cPercorsoDB);
    // Every load rewrites both files; the same content need not reach the disk again.
    QFile current(dsnFilePath);
    if (current.open(QIODevice::ReadOnly) && current.size() == text.size() &&
        current.readAll() == text) {
        return;
    }
    current.close();
    QSaveFile out(dsnFilePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        throw DbError(Text::tr("Impossibile scrivere il file %1: %2. Il file precedente "
                               "non è stato modificato.")
                          .arg(name, filesync::failureCause(out)));
    }
}

QString dsnFilePath(const QString &programDir, const char *dsnFileName)
{
    return QDir(programDir).filePath(QLatin1String(dsnFileName));
}

QString dsnConnectionString(const QString &programDir, const char *dsnFileName)
{
    return QStringLiteral("FileDSN=") + dsnFilePath(programDir, dsnFileName);
}

QString readDsnSourceDb(const QString &dsnFilePath)
{
    const QString name = QDir::toNativeSeparators(dsnFilePath);
    QFile in(dsnFilePath);
    if (!in.open(QIODevice::ReadOnly)) {
        throw DbError(Text::tr("Impossibile aprire il file DSN %1: %2.")
                          .arg(name, filesync::failureCause(in)));
    }
    const QString text = QString::fromLocal8Bit(in.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.first(eq).trimmed().compare(SourceDbKey, Qt::CaseInsensitive) != 0)
            continue;
        // A folder may begin or end with blanks: trimming them would name a sibling.
        const QString folder = line.sliced(eq + 1);
        if (folder.isEmpty())
            break;
        return folder;
    }
    throw DbError(Text::tr("Il file DSN %1 non indica la cartella del database "
                           "(manca la riga SourceDB).")
                      .arg(name));
}
