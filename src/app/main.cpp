#include "platform/Platform.h"
#include "ui/main/FrmRating.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const platform::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    FrmRating window(QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
