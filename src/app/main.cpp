#include "core/settings/Language.h"
#include "core/settings/ProgramFolders.h"
#include "core/settings/SettingsKeys.h"
#include "platform/Platform.h"
#include "ui/common/FontDatabaseLoad.h"
#include "ui/common/ImageFormatsLoad.h"
#include "ui/common/SessionBusConnect.h"
#include "ui/main/FrmRating.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Both before the application object, to run while that connects to the display.
    platform::FontConfigurationLoad fonts;
    SessionBusConnect bus;
    QApplication app(argc, argv);
    const ImageFormatsLoad images;
    fonts.wait();
    // The list of the system's fonts, from the configuration just read, beside the window.
    const FontDatabaseLoad fontList;
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    const ProgramFolders folders = programFolders(QCoreApplication::applicationDirPath());
    // Before the first window: every text is translated when it is made, the toolkit's
    // own (a text box's context menu) too.
    setToolkitLanguage(startInLanguage(iniFilePath(folders.settings)));
    // Never deleted: once the window has closed, all that is left of it is memory, which
    // the system takes back with the process at once, while taking its controls apart
    // one by one would hold the program's end up.
    auto *window = new FrmRating(folders);
    window->show();
    const int result = QApplication::exec();
    bus.wait();
    return result;
}
