#include "core/settings/ProgramFolders.h"
#include "platform/Platform.h"
#include "ui/main/FrmRating.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    FrmRating window(programFolders(QCoreApplication::applicationDirPath()));
    window.show();
    const int code = QApplication::exec();
    fonts.wait();
    return code;
}
