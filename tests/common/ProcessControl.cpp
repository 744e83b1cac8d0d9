#include "ProcessControl.h"

#include "platform/Platform.h"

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
