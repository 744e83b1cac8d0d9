#include "core/settings/ProgramFolders.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// The user's folders of a desktop, pointed at a temporary folder while a case runs.
class UserFolders
{
public:
    UserFolders()
        : m_config(qgetenv("XDG_CONFIG_HOME"))
        , m_data(qgetenv("XDG_DATA_HOME"))
    {
        // The program's name, as main() sets it, names its folders there.
        QCoreApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
        qputenv("XDG_CONFIG_HOME", m_home.file(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.file(QStringLiteral("data")).toLocal8Bit());
    }
    ~UserFolders()
    {
        restore("XDG_CONFIG_HOME", m_config);
        restore("XDG_DATA_HOME", m_data);
    }
    UserFolders(const UserFolders &) = delete;
    UserFolders &operator=(const UserFolders &) = delete;

    QString config() const { return m_home.file(QStringLiteral("config/QUADRIVIO")); }
    QString data() const { return m_home.file(QStringLiteral("data/QUADRIVIO")); }

private:
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    TempDir m_home;
    QByteArray m_config;
    QByteArray m_data;
};

enum class Place { Beside, UserFolders };

struct FolderCase
{
    const char *name;
    // Makes the executable's folder inside `dir`; empty when the case cannot run here.
    QString (*make)(const TempDir &dir);
    Place expected;
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

QString writableFolder(const TempDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    return dir.file(QStringLiteral("bin"));
}

// A folder whose permissions let nobody make a file; the administrator may all the
// same, so the case runs for other users only.
QString readOnlyFolder(const TempDir &dir)
{
#ifndef _WIN32
    if (::geteuid() == 0)
        return {};
#endif
    const QString folder = writableFolder(dir);
    QFile::setPermissions(folder,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    return folder;
}

// A folder under a file: no file can be made there, not even by the administrator.
QString folderUnderAFile(const TempDir &dir)
{
    dir.write(QStringLiteral("bin"), "x");
    return dir.file(QStringLiteral("bin/sub"));
}

class ProgramFoldersPlace : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(ProgramFoldersPlace, BesideTheProgramWhenItsFolderCanBeWritten)
{
    const FolderCase &c = GetParam();
    const UserFolders user;
    TempDir dir;
    const QString executableDir = c.make(dir);
    if (executableDir.isEmpty())
        GTEST_SKIP() << "the administrator writes a read-only folder all the same";

    const ProgramFolders folders = programFolders(executableDir);
    if (c.expected == Place::Beside) {
        EXPECT_EQ(folders.settings, executableDir);
        EXPECT_EQ(folders.data, executableDir);
    } else {
        EXPECT_EQ(QDir::cleanPath(folders.settings), QDir::cleanPath(user.config()));
        EXPECT_EQ(QDir::cleanPath(folders.data), QDir::cleanPath(user.data()));
        // Made at once, so that the first file written there finds its folder.
        EXPECT_TRUE(QFileInfo(folders.settings).isDir());
        EXPECT_TRUE(QFileInfo(folders.data).isDir());
    }
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(executableDir)
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
    QFile::setPermissions(executableDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFoldersPlace,
    ::testing::Values(FolderCase{"writable", writableFolder, Place::Beside},
                      FolderCase{"read_only", readOnlyFolder, Place::UserFolders},
                      FolderCase{"under_a_file", folderUnderAFile, Place::UserFolders}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

} // namespace
