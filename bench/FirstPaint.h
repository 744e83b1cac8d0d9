#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>

#include <chrono>

// The variable naming the file into which a start-up program writes the moment of its
// first paint, so that its caller can time the start-up without the exit after it.
inline constexpr char FirstPaintFileVariable[] = "QUADRIVIO_FIRST_PAINT_FILE";

// Nanoseconds of the system's steady clock, the same in every process of the machine.
inline long long steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the event loop once the watched window has painted for the first time: the
// start-up programs time a whole process up to the window on the screen. The quit is
// queued, so it runs once the paint has been done; then the moment goes into the file
// the caller named, if it named one.
class QuitOnFirstPaint final : public QObject
{
public:
    explicit QuitOnFirstPaint(QObject *window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &QuitOnFirstPaint::noteAndQuit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void noteAndQuit()
    {
        const long long now = steadyNanoseconds();
        if (const QString path = qEnvironmentVariable(FirstPaintFileVariable); !path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(QByteArray::number(now));
        }
        QCoreApplication::quit();
    }
};
