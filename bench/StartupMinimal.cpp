// The floor of the editor's start-up: a Qt Widgets program with one label, timed as
// a whole process up to its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("QUADRIVIO"));
    const QuitOnFirstPaint quit(&window);
    window.show();
    return QApplication::exec();
}
