/*
 * Passes patches through a mutex-guarded queue to one low-priority worker, which answers each
 * through the promise kept in its job; without threads the render happens inside the call and the
 * returned future is already ready.
 */
#include "platform/audio/PatchRenderer.h"

#include "platform/Threads.h"

namespace engine {

PatchRenderer::~PatchRenderer() {
    worker_.Stop([this] { jobs_.clear(); });
}

std::shared_future<std::vector<std::int16_t>> PatchRenderer::Render(SynthPatch patch, int sampleRate) {
    if constexpr (!kThreadsAvailable) {
        std::promise<std::vector<std::int16_t>> done;
        done.set_value(RenderPatch(patch, sampleRate));
        return done.get_future().share();
    }
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(patch), sampleRate, {}});
    // Taken while the lock is held, since the worker may remove the job as soon as it gets the
    // mutex.
    std::shared_future<std::vector<std::int16_t>> samples = jobs_.back().samples.get_future().share();
    worker_.Start([this] { Run(); });
    worker_.Wake();
    return samples;
}

void PatchRenderer::Run() {
    std::unique_lock lock(mutex_);
    while (worker_.WaitForWork(lock, [this] { return !jobs_.empty(); })) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked for the length of the render, so new patches can be queued meanwhile.
        lock.unlock();
        std::vector<std::int16_t> samples = RenderPatch(job.patch, job.sampleRate, &worker_.Stopping());
        if (worker_.Stopping())
            return;
        job.samples.set_value(std::move(samples));
        lock.lock();
    }
}

}  // namespace engine
