#include "platform/WorkerThread.h"

#include <utility>

#include "platform/Assert.h"
#include "platform/ThreadPriority.h"
#include "platform/Threads.h"

namespace engine {

WorkerThread::WorkerThread(std::mutex& mutex, Priority priority, std::function<void()> wake)
    : mutex_(mutex), priority_(priority), wakeHook_(std::move(wake)) {}

WorkerThread::~WorkerThread() {
    ENGINE_ASSERT(!thread_.joinable(),
                  "worker thread still running as it is destroyed: its owner must Stop it in its own "
                  "destructor, while the members the thread reads are alive");
}

void WorkerThread::Start(std::function<void()> body) {
    ENGINE_ASSERT(kThreadsAvailable,
                  "worker thread started in a build without threads: do the work in place");
    if (thread_.joinable())
        return;
    thread_ = std::thread([this, body = std::move(body)] {
        if (priority_ == Priority::Lowest)
            LowerThisThreadsPriority();
        body();
    });
}

void WorkerThread::Wake() {
    if (wakeHook_)
        wakeHook_();
    else
        wake_.notify_one();
}

void WorkerThread::Stop(const std::function<void()>& dropWork) {
    if (!thread_.joinable())
        return;
    {
        // Under the mutex, so the request cannot fall between the thread's check and its wait; a wake
        // hook may read there what the thread sets up under it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (dropWork)
            dropWork();
        Wake();
    }
    thread_.join();
}

}  // namespace engine
