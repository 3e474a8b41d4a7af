// The worker thread that every background service of the engine runs on: at a stop it drains the work
// handed over unless its owner drops that work, a thread that waits elsewhere is woken by its own hook,
// and work that may wait yields the processor to the frame.
#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

using engine::WorkerThread;

// An owner as the engine's services are: a queue under its mutex, taken by the thread one item at a time.
// The thread is held at a gate before its first wait, so that what the test hands over is all waiting.
struct Owner {
    std::mutex mutex;
    std::deque<int> waiting;
    std::vector<int> done;
    std::promise<void> gate;
    WorkerThread worker{mutex};

    void StartHeld() {
        worker.Start([this, opened = gate.get_future().share()] {
            opened.wait();
            std::unique_lock lock(mutex);
            while (worker.WaitForWork(lock, [this] { return !waiting.empty(); })) {
                done.push_back(waiting.front());
                waiting.pop_front();
            }
        });
    }
    void Hand(int item) {
        {
            std::lock_guard lock(mutex);
            waiting.push_back(item);
        }
        worker.Wake();
    }
};

TEST(WorkerThread, AStopDrainsWhatWaitsUnlessTheOwnerDropsIt) {
    struct Case {
        const char* what;
        bool drop;
        std::vector<int> done;
    };
    const Case cases[] = {
        {"drained, as a file's last contents are", false, {1, 2, 3}},
        {"dropped, as sounds no one will hear are", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Owner owner;
        owner.StartHeld();
        for (int item : {1, 2, 3})
            owner.Hand(item);
        // The gate opens with the stop asked: the thread's first look at its work sees the stop.
        owner.worker.Stop([&] {
            if (c.drop)
                owner.waiting.clear();
            owner.gate.set_value();
        });
        EXPECT_EQ(owner.done, c.done);
    }
}

TEST(WorkerThread, StartsOnceHoweverOftenItIsStarted) {
    std::mutex mutex;
    WorkerThread worker(mutex);
    int bodies = 0;
    for (int i = 0; i < 3; ++i)
        worker.Start([&] { ++bodies; });
    worker.Stop();
    EXPECT_EQ(bodies, 1);
}

// A thread waiting on something of its own (the network, in the HTTP client) ends only if the stop wakes
// it there: the test would hang in Stop otherwise.
TEST(WorkerThread, AStopWakesAThreadThatWaitsElsewhere) {
    std::mutex mutex;
    std::condition_variable elsewhere;
    int wakes = 0;
    WorkerThread worker(mutex, WorkerThread::Priority::Normal, [&] {
        ++wakes;
        elsewhere.notify_one();
    });
    worker.Start([&] {
        std::unique_lock lock(mutex);
        elsewhere.wait(lock, [&] { return worker.Stopping().load(); });
    });
    worker.Stop();
    EXPECT_EQ(wakes, 1);
}

#ifdef __linux__
int ThisThreadsNice() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

TEST(WorkerThread, WorkThatMayWaitYieldsTheProcessor) {
    struct Case {
        WorkerThread::Priority priority;
        int nice;
    };
    const Case cases[] = {{WorkerThread::Priority::Normal, ThisThreadsNice()},
                          {WorkerThread::Priority::Lowest, 19}};
    for (const Case& c : cases) {
        std::mutex mutex;
        WorkerThread worker(mutex, c.priority);
        int nice = -100;
        worker.Start([&] { nice = ThisThreadsNice(); });
        worker.Stop();
        EXPECT_EQ(nice, c.nice) << (c.priority == WorkerThread::Priority::Lowest ? "lowest" : "normal");
    }
}
#endif

}  // namespace
