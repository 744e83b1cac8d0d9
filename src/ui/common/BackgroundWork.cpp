#include "ui/common/BackgroundWork.h"

#include <system_error>

BackgroundWork::BackgroundWork(const std::function<void()> &work)
{
    if (!work)
        return;
    try {
        m_thread = std::thread(work);
    } catch (const std::system_error &) {
        // No thread: the toolkit does the work when first asked.
    }
}

BackgroundWork::~BackgroundWork()
{
    wait();
}

void BackgroundWork::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
