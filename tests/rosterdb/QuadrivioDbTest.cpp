#include "rosterdb/DbfWriter.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct ShellRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ShellRun run(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(QUADRIVIO_DB_EXE), arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    return ShellRun{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// teams.dbf: a text column with blanks, quotes and a letter of the code page, a
// number with a fraction and a Null.
QString makeTeams(const TempDir &dir)
{
    const std::vector<DbfColumnDef> columns = {
        {QStringLiteral("TEAMNUM"), 'N', 4, 0, false},
        {QStringLiteral("TEAMNAME"), 'C', 14, 0, false},
        {QStringLiteral("RATING"), 'N', 8, 3, true},
    };
    const std::vector<std::vector<DbValue>> rows = {
        {DbValue::number(5), DbValue::text(QStringLiteral("Città")), DbValue::number(0.125)},
        {DbValue::number(-12), DbValue::text(QStringLiteral("Dell\"Acqua\\")), DbValue()},
    };
    createDbfTable(dir.file(QStringLiteral("teams.dbf")), DbfFlavour::VisualFoxPro, columns, rows);
    return dir.path();
}

TEST(QuadrivioDbShell, SelectPrintsJsonLinesAndUpdateTheRowCount)
{
    TempDir dir;
    const ShellRun r =
        run({makeTeams(dir), QStringLiteral("Select * from teams"),
             QStringLiteral("UPDATE teams SET RATING = RATING * 2 + TEAMNUM WHERE TEAMNUM=5"),
             QStringLiteral("SELECT teams.rating, TEAMNUM FROM teams")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("[\"TEAMNUM\",\"TEAMNAME\",\"RATING\"]\n"
                                                       "[5,\"Città         \",0.125]\n"
                                                       "[-12,\"Dell\\\"Acqua\\\\   \",null]\n"
                                                       "1\n"
                                                       "[\"RATING\",\"TEAMNUM\"]\n"
                                                       "[5.25,5]\n"
                                                       "[null,-12]\n"));
    // Committed at the end of the run.
    EXPECT_EQ(run({dir.path(), QStringLiteral("SELECT teams.RATING FROM teams")}).out,
              QByteArray("[\"RATING\"]\n[5.25]\n[null]\n"));
}

TEST(QuadrivioDbShell, FailureKeepsEarlierStatementsAndExitsWithOne)
{
    TempDir dir;
    const ShellRun r =
        run({makeTeams(dir), QStringLiteral("UPDATE teams SET TEAMNUM=7 WHERE TEAMNUM=5"),
             QStringLiteral("UPDATE teams SET RATING=1/(TEAMNUM-7)"),
             QStringLiteral("UPDATE teams SET TEAMNUM=8")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray("1\n"));
    EXPECT_TRUE(
        QString::fromUtf8(r.err).startsWith(QStringLiteral("Errore alla posizione 25 di «")))
        << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("divisione per zero")));
    EXPECT_EQ(run({dir.path(), QStringLiteral("SELECT teams.TEAMNUM FROM teams")}).out,
              QByteArray("[\"TEAMNUM\"]\n[7]\n[-12]\n"));
}

TEST(QuadrivioDbShell, TheCountIsPrintedOnlyOnceTheUpdateIsWritten)
{
    TempDir dir;
    makeTeams(dir);
    const QString path = dir.file(QStringLiteral("teams.dbf"));
    const QByteArray before = TempDir::readFile(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const ShellRun r = run({dir.path(), QStringLiteral("UPDATE teams SET TEAMNUM = 1")});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray()) << "no count for a statement that was not written";
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("sola lettura")))
        << r.err.toStdString();
    EXPECT_EQ(TempDir::readFile(path), before);
}

TEST(QuadrivioDbShell, UsageAndFolderErrors)
{
    TempDir dir;
    for (const QStringList &args : {QStringList{}, QStringList{dir.path()}}) {
        const ShellRun r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith("Uso: quadrivio-db CARTELLA ISTRUZIONE"))
            << r.err.toStdString();
        EXPECT_EQ(r.out, QByteArray());
    }
    const ShellRun missing =
        run({dir.file(QStringLiteral("manca")), QStringLiteral("SELECT * FROM teams")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(missing.err).contains(QStringLiteral("non esiste")));

    const ShellRun noTable = run({dir.path(), QStringLiteral("SELECT * FROM teams")});
    EXPECT_EQ(noTable.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(noTable.err).contains(QStringLiteral("manca il file teams.dbf")));
}

} // namespace
