#include "core/settings/Language.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/SettingsKeys.h"
#include "platform/Platform.h"
#include "ui/main/FrmRating.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    const ProgramFolders folders = programFolders(QCoreApplication::applicationDirPath());
    // Before the first window: every text is translated when it is made.
    startInLanguage(iniFilePath(folders.settings));
    FrmRating window(folders);
    window.show();
    const int code = QApplication::exec();
    fonts.wait();
    return code;
}
