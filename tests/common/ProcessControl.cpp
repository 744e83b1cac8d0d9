#include "ProcessControl.h"

#ifndef Q_OS_WIN
#include <signal.h>
#include <sys/types.h>
#endif

namespace processcontrol {

namespace {

bool sendSignal(const QProcess &child, [[maybe_unused]] int signal)
{
#ifdef Q_OS_WIN
    return false;
#else
    const qint64 pid = child.processId();
    return pid > 0 && ::kill(static_cast<pid_t>(pid), signal) == 0;
#endif
}

} // namespace

bool pause(const QProcess &child)
{
#ifdef Q_OS_WIN
    return sendSignal(child, 0);
#else
    return sendSignal(child, SIGSTOP);
#endif
}

bool resume(const QProcess &child)
{
#ifdef Q_OS_WIN
    return sendSignal(child, 0);
#else
    return sendSignal(child, SIGCONT);
#endif
}

} // namespace processcontrol
