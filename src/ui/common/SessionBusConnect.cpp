#include "ui/common/SessionBusConnect.h"

#ifdef QUADRIVIO_SESSION_BUS
#include <QDBusConnection>
#include <QThread>
#endif

#include <system_error>

SessionBusConnect::SessionBusConnect()
{
#ifdef QUADRIVIO_SESSION_BUS
    // The toolkit takes the first thread that uses it for the program's main thread,
    // which must be this one, where the application object is made: it is made to use
    // it before the thread below does.
    QThread::currentThread();
    try {
        // The connection stays the toolkit's, made or failed, for whoever asks next.
        m_thread = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error &) {
        // No thread: the toolkit connects when it first asks.
    }
#endif
}

SessionBusConnect::~SessionBusConnect()
{
    wait();
}

void SessionBusConnect::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
