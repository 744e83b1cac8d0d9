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
    FrmRating window(programFolders(QCoreApplication::applicationDirPath()));
    window.show();
    return QApplication::exec();
}
