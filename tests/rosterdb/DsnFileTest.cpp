#include "rosterdb/DsnFile.h"
#include "rosterdb/DbError.h"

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
    dir.write(QStringLiteral("a.dsn"), "[ODBC]\nsourcedb = /dati/roster \n");
    EXPECT_EQ(readDsnSourceDb(dir.file(QStringLiteral("a.dsn"))), QStringLiteral("/dati/roster"));
    dir.write(QStringLiteral("b.dsn"), "[ODBC]\r\nDriver=x\r\n");
    EXPECT_THROW(readDsnSourceDb(dir.file(QStringLiteral("b.dsn"))), DbError);
    EXPECT_THROW(readDsnSourceDb(dir.file(QStringLiteral("manca.dsn"))), DbError);
}

} // namespace
