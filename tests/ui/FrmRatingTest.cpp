#include "settings/IniFiles.h"
#include "settings/SettingsKeys.h"
#include "ui/main/FrmRating.h"

#include "TempDir.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(FrmRating, TitleCarriesTheProjectVersion)
{
    TempDir dir;
    FrmRating window(dir.path());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QUADRIVIO versione %1.%2")
                                        .arg(QUADRIVIO_VERSION_MAJOR)
                                        .arg(QUADRIVIO_VERSION_MINOR));
    EXPECT_EQ(window.objectName(), QStringLiteral("FrmRating"));
    EXPECT_EQ(window.size(), QSize(980, 775));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST(FrmRating, ShowsTheFoldersAndWritesThemBackOnClose)
{
    TempDir dir;
    const QString ini = iniFilePath(dir.path());
    ASSERT_TRUE(writeSetting(Settings::DirNuovo, QStringLiteral("/roster/nuovo"), ini));
    {
        FrmRating window(dir.path());
        auto *newBox = window.findChild<QLineEdit *>(QStringLiteral("cNewRooster"));
        auto *oldBox = window.findChild<QLineEdit *>(QStringLiteral("cOldRooster"));
        ASSERT_TRUE(newBox && oldBox);
        EXPECT_EQ(newBox->text(), QStringLiteral("/roster/nuovo"));
        EXPECT_EQ(newBox->toolTip(), QStringLiteral("/roster/nuovo"));
        EXPECT_TRUE(oldBox->text().isEmpty());
        window.show();
        window.close();
    }
    EXPECT_EQ(readSetting(Settings::DirNuovo, ini), QStringLiteral("/roster/nuovo"));
    // An empty box is written as an empty value.
    EXPECT_EQ(TempDir::readFile(ini).count("DirVecchio=\r\n"), 1);
}

} // namespace
