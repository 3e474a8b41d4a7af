#pragma once
// A thread of an object's own, for work that must not hold up a frame (disk writes, rasterising,
// synthesis, the network). The owner hands work over under its own mutex, the thread waits for it under
// the same mutex, and a stop is asked under it too, so no wake is lost between a check and a wait.
//
// What a stop leaves undone is the owner's choice: the thread drains what is still handed over (the
// last contents of a file), unless the owner drops that work as it asks the stop (sounds no one will
// hear). Where there are no threads (kThreadsAvailable is false: the web build) none may start; the owner
// does the work in place.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThread {
public:
    // Lowest yields the processor to the frame (ThreadPriority.h), for work that may wait.
    enum class Priority { Normal, Lowest };

    // mutex is the owner's, guarding the work the thread waits for. A thread that waits elsewhere than in
    // WaitForWork (in libcurl's poll of the network) is woken by wake instead; it is called with or
    // without the mutex held.
    explicit WorkerThread(std::mutex& mutex, Priority priority = Priority::Normal,
                          std::function<void()> wake = {});
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs body on the thread, unless it was started before. From the owner's thread.
    void Start(std::function<void()> body);
    bool Started() const { return thread_.joinable(); }

    // Has the thread look at its work again, after the owner changed it.
    void Wake();
    // For the thread, holding lock on the owner's mutex: waits until hasWork() or a stop was asked. True
    // with work to take; false when the thread should end, a stop asked and no work left.
    template <typename HasWork>
    bool WaitForWork(std::unique_lock<std::mutex>& lock, HasWork hasWork) {
        wake_.wait(lock, [&] { return stopping_ || hasWork(); });
        return hasWork();
    }
    // Set once a stop was asked; read with or without the mutex (a long job gives up as it goes).
    const std::atomic<bool>& Stopping() const { return stopping_; }

    // Asks the thread to end, wakes it and returns once it has. dropWork runs with the mutex held as the
    // stop is asked: what it removes the thread never sees. Does nothing when the thread never started.
    // From the owner's thread, in its destructor at the latest: the body reads the owner's members.
    void Stop(const std::function<void()>& dropWork = {});

private:
    std::mutex& mutex_;
    const Priority priority_;
    const std::function<void()> wakeHook_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
