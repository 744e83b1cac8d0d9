#include "ProcessControl.h"

#include "platform/testhooks/TestHooks.h"

namespace processcontrol {

bool pause(const QProcess &child)
{
    return !platform::pauseProcess(child.processId());
}

bool resume(const QProcess &child)
{
    return !platform::resumeProcess(child.processId());
}

} // namespace processcontrol
