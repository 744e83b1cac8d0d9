// The editor's start-up as its own main() does it, on the program folder given as the
// argument, timed as a whole process up to the main window's first paint.
#include "platform/Platform.h"
#include "ui/common/ImageFormatsLoad.h"
#include "ui/main/FrmRating.h"

#include "FirstPaint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::FontConfigurationLoad fonts;
    QApplication app(argc, argv);
    const ImageFormatsLoad images;
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("QUADRIVIO"));
    const QStringList args = QCoreApplication::arguments();
    // Never deleted, as the editor's main() leaves it.
    auto *window =
        new FrmRating(args.size() > 1 ? args.at(1) : QCoreApplication::applicationDirPath());
    const QuitOnFirstPaint quit(window);
    window->show();
    return QApplication::exec();
}
