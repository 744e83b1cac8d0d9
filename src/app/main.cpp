#include "core/settings/ProgramFolders.h"
#include "platform/Platform.h"
#include "ui/common/ImageFormatsLoad.h"
#include "ui/main/FrmRating.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    const ImageFormatsLoad images;
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    // Never deleted: once the window has closed, all that is left of it is memory, which
    // the system takes back with the process at once, while taking its controls apart
    // one by one would hold the program's end up.
    auto *window = new FrmRating(programFolders(QCoreApplication::applicationDirPath()));
    window->show();
    return QApplication::exec();
}
