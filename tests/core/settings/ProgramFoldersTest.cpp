#include "core/settings/ProgramFolders.h"
#include "platform/testhooks/TestHooks.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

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
    QString home() const { return m_home.path(); }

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
    // Makes the executable's folder inside `dir`.
    QString (*make)(const TempDir &dir);
    Place expected;
};

constexpr QFile::Permissions EveryoneMayWrite = QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ExeOwner | QFile::ReadOther |
                                                QFile::WriteOther | QFile::ExeOther;

// The administrator writes a read-only folder all the same, so where the tests run as
// the administrator the decision is taken as "nobody": the folders are opened to
// everyone first, and the administrator's rights come back at the end.
class AsOrdinaryUser
{
public:
    explicit AsOrdinaryUser(const QStringList &folders)
    {
        platform::UserIds nobody;
        if (!platform::isSuperUser())
            return;
        const bool found = !platform::lookUpUser("nobody", nobody);
        EXPECT_TRUE(found) << "no user \"nobody\" to decide as";
        if (!found)
            return;
        for (const QString &folder : folders) {
            QFile::setPermissions(folder, EveryoneMayWrite);
            openTheWayTo(folder);
        }
        m_dropped = !platform::actAsUser(nobody);
        EXPECT_TRUE(m_dropped);
    }
    ~AsOrdinaryUser()
    {
        if (m_dropped) {
            EXPECT_FALSE(platform::actAsUser({}));
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    // The temporary folders may sit in a folder of the administrator's own: each one
    // above them that others cannot pass gets the right to pass (a folder that has it,
    // such as the system's temporary folder, is left as it is).
    static void openTheWayTo(const QString &folder)
    {
        for (QDir up(folder); up.cdUp() && !up.isRoot();) {
            const QFileInfo info(up.path());
            if (!(info.permissions() & QFile::ExeOther))
                QFile::setPermissions(up.path(), info.permissions() | QFile::ExeOther);
        }
    }

    bool m_dropped = false;
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

// A folder everyone may write, whoever runs the decision.
QString writableFolder(const TempDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    const QString folder = dir.file(QStringLiteral("bin"));
    QFile::setPermissions(folder, EveryoneMayWrite);
    return folder;
}

// A folder whose permissions let nobody make a file.
QString readOnlyFolder(const TempDir &dir)
{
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

    const ProgramFolders folders = [&] {
        const AsOrdinaryUser ordinary({user.home(), dir.path()});
        return programFolders(executableDir);
    }();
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
