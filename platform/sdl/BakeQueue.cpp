/*
 * Jobs go from Post through the waiting queue to Run, which bakes them one at a time, and the
 * results gather until Collect takes them. Both queues are shared between threads and touched
 * under the one mutex. Where threads are not available, Post bakes the job itself.
 */
#include "platform/sdl/BakeQueue.h"

#include <utility>

#include "platform/Threads.h"

namespace engine {

BakeQueue::~BakeQueue() {
    worker_.Stop([this] { waiting_.clear(); });
}

void BakeQueue::Post(Job job) {
    std::lock_guard lock(mutex_);
    if constexpr (!kThreadsAvailable) {
        done_.push_back(Bake(job));
        return;
    }
    waiting_.push_back(job);
    worker_.Start([this] { Run(); });
    worker_.Wake();
}

std::vector<BakeQueue::Done> BakeQueue::Collect() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

BakeQueue::Done BakeQueue::Bake(const Job& job) {
    Done done{job.id, {}, false, false, {}};
    const RasterRequest request{job.size, {}};
    // The tint is no part of the request and is applied after the store, so one cached raster
    // serves every tint of that size.
    const std::string key = RasterCache::Key(*job.svg, request);
    if (std::optional<Raster> stored = cache_.Load(key, job.size.x, job.size.y, done.damaged)) {
        done.raster = std::move(*stored);
        done.fromCache = true;
    } else {
        done.raster = RasteriseSvg(*job.svg, job.designSize, request, 1, done.error);
        if (!done.raster.Empty())
            cache_.Store(key, done.raster);
    }
    // The renderer's own colour modulation, c x tint / 255 per channel, done once.
    for (Uint32& pixel : done.raster.pixels) {
        // A channel of 200 under a tint of 128 becomes 200 * 128 / 255 = 100; alpha is kept as it
        // is.
        const Uint32 r = (pixel >> 16 & 0xff) * job.tint.r / 255, g = (pixel >> 8 & 0xff) * job.tint.g / 255,
                     b = (pixel & 0xff) * job.tint.b / 255;
        pixel = (pixel & 0xff000000u) | r << 16 | g << 8 | b;
    }
    return done;
}

void BakeQueue::Run() {
    std::unique_lock lock(mutex_);
    while (worker_.WaitForWork(lock, [this] { return !waiting_.empty(); })) {
        const Job job = waiting_.front();
        waiting_.pop_front();
        // Baking runs unlocked, so Post and Collect need not wait for it.
        lock.unlock();
        Done done = Bake(job);
        lock.lock();
        done_.push_back(std::move(done));
    }
}

}  // namespace engine
