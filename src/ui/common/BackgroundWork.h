#pragma once

#include <functional>
#include <thread>

// Work that the program's start does on a thread of its own so that the first window
// need not wait for it: what the toolkit would otherwise do the first time it is asked.
// Where no thread can be had, or there is nothing to do, nothing runs, and the toolkit
// does the work itself when first asked. wait(), or the destructor, waits for the
// thread, which must end before the application object goes.
class BackgroundWork
{
public:
    explicit BackgroundWork(const std::function<void()> &work);
    ~BackgroundWork();
    void wait();
    BackgroundWork(const BackgroundWork &) = delete;
    BackgroundWork &operator=(const BackgroundWork &) = delete;

private:
    std::thread m_thread;
};
