#include "core/rosterdb/table/FileSync.h"
#include "core/rosterdb/DsnFile.h"
#include "core/rosterdb/table/DbError.h"

#include "TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

// No English system text in the program's messages: the common causes of a failed
// file operation in Italian, the rest in the system's words.
TEST(FileSync, TheCommonCausesOfAFailureAreSaidInItalian)
{
    struct Case
    {
        const char *what;
        // Makes the failure on a file in dir; false when this system cannot show it
        // (a user whom no permission stops).
        std::function<bool(const TempDir &, QString &cause)> fail;
        const char *italian;
    };
    const auto readOnly = [](const QString &path) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return !QFileInfo(path).isWritable();
    };
    const Case cases[] = {
        {"a file that is not there",
         [](const TempDir &dir, QString &cause) {
             QFile file(dir.file(QStringLiteral("manca.dbf")));
             EXPECT_FALSE(file.open(QIODevice::ReadOnly));
             cause = filesync::failureCause(file);
             return true;
         },
         "il file non esiste"},
        {"a folder in place of the file",
         [](const TempDir &dir, QString &cause) {
             QDir(dir.path()).mkpath(QStringLiteral("cartella"));
             QFile file(dir.file(QStringLiteral("cartella")));
             EXPECT_FALSE(file.open(QIODevice::ReadWrite));
             cause = filesync::failureCause(file);
             return true;
         },
         "non è un file regolare"},
        {"a folder that may not be written",
         [&](const TempDir &dir, QString &cause) {
             QDir(dir.path()).mkpath(QStringLiteral("chiusa"));
             if (!readOnly(dir.file(QStringLiteral("chiusa"))))
                 return false;
             QFile file(dir.file(QStringLiteral("chiusa/nuovo.dsn")));
             EXPECT_FALSE(file.open(QIODevice::WriteOnly));
             cause = filesync::failureCause(file);
             return true;
         },
         "accesso negato"},
        {"a file that may not be replaced",
         [&](const TempDir &dir, QString &cause) {
             dir.write(QStringLiteral("fisso.csv"), "a");
             if (!readOnly(dir.file(QStringLiteral("fisso.csv"))))
                 return false;
             QSaveFile file(dir.file(QStringLiteral("fisso.csv")));
             EXPECT_FALSE(file.open(QIODevice::WriteOnly));
             cause = filesync::failureCause(file);
             return true;
         },
         "il file è di sola lettura"},
        {"a full disk",
         [](const TempDir &, QString &cause) {
             QFile file(QStringLiteral("/dev/full"));
             if (!file.open(QIODevice::WriteOnly))
                 return false;
             file.write(QByteArray(64, 'x'));
             EXPECT_FALSE(file.flush());
             cause = filesync::failureCause(file);
             return true;
         },
         "il disco è pieno"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        QString cause;
        if (!c.fail(dir, cause)) {
            std::cout << "[ skipped  ] " << c.what << ": not on this system\n";
            continue;
        }
        EXPECT_EQ(cause, QString::fromUtf8(c.italian)) << c.what;
        QFile::setPermissions(dir.file(QStringLiteral("chiusa")), QFileDevice::ReadOwner |
                                                                      QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner);
    }
}

TEST(FileSync, ARareCauseKeepsTheSystemsText)
{
    // Qt's own words for a file without a name: no system code behind them.
    QFile unnamed;
    EXPECT_FALSE(unnamed.open(QIODevice::ReadOnly));
    EXPECT_EQ(filesync::failureCause(unnamed), unnamed.errorString());
}

// A message of the engine, as the user reads it.
TEST(FileSync, AMessageOfTheEngineSaysTheCauseInItalian)
{
    TempDir dir;
    try {
        readDsnSourceDb(dir.file(QStringLiteral("DBCurrent.dsn")));
        FAIL() << "no DbError";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("il file non esiste"))) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("No such file"))) << e.what();
    }
}

} // namespace
