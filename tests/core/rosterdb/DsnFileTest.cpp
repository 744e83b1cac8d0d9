#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/table/DbError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

QByteArray expectedDsn(const QByteArray &directory)
{
    return "[ODBC]\r\n"
           "Driver={Driver para o Microsoft Visual FoxPro}\r\n"
           "SourceDB=" +
           directory +
           "\r\n"
           "SourceType = DBF\r\n"
           "Exclusive = No\r\n"
           "BackgroundFetch = Yes\r\n"
           "Collate = Machine\r\n"
           "[Microsoft Office]\r\n"
           "DefaultTable = Appearance\r\n";
}

TEST(DsnFile, WritesTheNineLinesAndReplacesOldContent)
{
    TempDir dir;
    const QString dsn = dsnFilePath(dir.path(), DsnCurrent);
    dir.write(QLatin1String(DsnCurrent), QByteArray(4000, 'z') + "\r\nSourceDB=/altrove\r\n");
    const QString folder = QStringLiteral("/home/utente/Roster della Città/nuovo");
    CreaDSNsuFile(dsn, folder);
    EXPECT_EQ(dir.read(QLatin1String(DsnCurrent)), expectedDsn(folder.toLocal8Bit()));
    EXPECT_EQ(readDsnSourceDb(dsn), folder);
}

TEST(DsnFile, DirectoryWrittenVerbatim)
{
    TempDir dir;
    const QString dsn = dsnFilePath(dir.path(), DsnOffPlaybook);
    for (const QString &folder :
         {QStringLiteral("C:\\Giochi\\Roster 2008\\"), QStringLiteral(" a "), QString()}) {
        CreaDSNsuFile(dsn, folder);
        EXPECT_EQ(dir.read(QLatin1String(DsnOffPlaybook)), expectedDsn(folder.toLocal8Bit()));
    }
}

TEST(DsnFile, LineBreakRefusedAndOldFileKept)
{
    TempDir dir;
    const QString dsn = dsnFilePath(dir.path(), DsnOlder);
    CreaDSNsuFile(dsn, QStringLiteral("/roster/vecchio"));
    const QByteArray before = dir.read(QLatin1String(DsnOlder));
    EXPECT_THROW(CreaDSNsuFile(dsn, QStringLiteral("/roster\r\nSourceDB=/etc")), DbError);
    EXPECT_THROW(CreaDSNsuFile(dsn, QStringLiteral("/roster\nX")), DbError);
    EXPECT_EQ(dir.read(QLatin1String(DsnOlder)), before);
}

TEST(DsnFile, UnwritableTargetThrows)
{
    TempDir dir;
    EXPECT_THROW(
        CreaDSNsuFile(dir.file(QStringLiteral("manca/DBCurrent.dsn")), QStringLiteral("/r")),
        DbError);
}

TEST(DsnFile, ConnectionStringNamesTheFile)
{
    EXPECT_EQ(dsnConnectionString(QStringLiteral("/prog"), DsnCurrent),
              QStringLiteral("FileDSN=/prog/DBCurrent.dsn"));
}

TEST(DsnFile, ReaderFindsSourceDbOrFails)
{
    TempDir dir;
    dir.write(QStringLiteral("b.dsn"), "[ODBC]\r\nDriver=x\r\n");
    EXPECT_THROW(readDsnSourceDb(dir.file(QStringLiteral("b.dsn"))), DbError);
    EXPECT_THROW(readDsnSourceDb(dir.file(QStringLiteral("manca.dsn"))), DbError);
}

// The value is the rest of the line as it stands: blanks at either end belong to the
// folder's name, and only the line end goes.
TEST(DsnFile, ReaderKeepsTheValueAsWritten)
{
    struct Case
    {
        QByteArray text;
        QString folder;
    };
    const Case cases[] = {
        {"[ODBC]\r\nSourceDB=/dati/roster\r\nSourceType = DBF\r\n", QStringLiteral("/dati/roster")},
        {"[ODBC]\r\nSourceDB= /dati/roster \r\n", QStringLiteral(" /dati/roster ")},
        {"[ODBC]\nsourcedb=/dati/roster \n", QStringLiteral("/dati/roster ")},
        {"[ODBC]\r\nSourceDB=\t/dati\t", QStringLiteral("\t/dati\t")},
        {"SourceDB=C:\\Giochi\\Roster 2008\\\r\n", QStringLiteral("C:\\Giochi\\Roster 2008\\")},
    };
    TempDir dir;
    for (const Case &c : cases) {
        dir.write(QStringLiteral("a.dsn"), c.text);
        EXPECT_EQ(readDsnSourceDb(dir.file(QStringLiteral("a.dsn"))), c.folder)
            << c.text.constData();
    }
    // What the writer writes comes back unchanged, blanks included.
    const QString dsn = dir.file(QStringLiteral("c.dsn"));
    for (const QString &folder : {QStringLiteral(" Roster "), QStringLiteral("/r/nuovo  ")}) {
        CreaDSNsuFile(dsn, folder);
        EXPECT_EQ(readDsnSourceDb(dsn), folder);
    }
}

} // namespace
