#include "ui/common/SessionBusConnect.h"

#ifdef QUADRIVIO_SESSION_BUS
#include <QDBusConnection>
#include <QThread>
#endif

namespace {

std::function<void()> connection()
{
#ifdef QUADRIVIO_SESSION_BUS
    // The toolkit takes the first thread that uses it for the program's main thread,
    // which must be this one, where the application object is made: it is made to use
    // it before the thread of the connection does.
    QThread::currentThread();
    // The connection stays the toolkit's, made or failed, for whoever asks next.
    return [] { QDBusConnection::sessionBus(); };
#else
    return {};
#endif
}

} // namespace

SessionBusConnect::SessionBusConnect()
    : BackgroundWork(connection())
{
}
