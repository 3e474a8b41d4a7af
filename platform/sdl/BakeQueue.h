#pragma once
// Rasters of sprites at an exact size with a tint in their pixels, made on a thread of their own: a frame
// that asks for new ones goes on drawing from the levels it has until they are ready.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/WorkerThread.h"
#include "platform/sdl/RasterCache.h"

namespace engine {

class BakeQueue {
public:
    struct Job {
        std::uint64_t id;
        const std::string* svg;  // owned by the caller, alive until the job comes back
        Vec2 designSize;
        SDL_Point size;
        SDL_Color tint;
    };
    struct Done {
        std::uint64_t id;
        Raster raster;  // empty when it could not be drawn, with why in error
        bool fromCache;
        bool damaged;  // a cache entry was there but unusable
        std::string error;
    };

    explicit BakeQueue(RasterCache& cache) : cache_(cache) {}
    // Jobs still waiting are dropped.
    ~BakeQueue();
    BakeQueue(const BakeQueue&) = delete;
    BakeQueue& operator=(const BakeQueue&) = delete;

    void Post(Job job);
    // The jobs finished since the last call.
    std::vector<Done> Collect();

private:
    void Run();
    // Rasterises (or loads) and tints one job; on the queue's thread, or in Post where there are none.
    Done Bake(const Job& job);
    RasterCache& cache_;
    std::mutex mutex_;
    std::deque<Job> waiting_;
    std::vector<Done> done_;
    WorkerThread worker_{mutex_, WorkerThread::Priority::Lowest};
};

}  // namespace engine
