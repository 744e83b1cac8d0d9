#include "ui/main/FrmRating.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    FrmRating window(QCoreApplication::applicationDirPath());
    window.show();
    return QApplication::exec();
}
