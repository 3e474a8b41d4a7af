#include "platform/audio/PatchRenderer.h"

#include "platform/ThreadPriority.h"
#include "platform/Threads.h"

namespace engine {

PatchRenderer::~PatchRenderer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

std::shared_future<std::vector<std::int16_t>> PatchRenderer::Render(SynthPatch patch, int sampleRate) {
    if constexpr (!kThreadsAvailable) {
        std::promise<std::vector<std::int16_t>> done;
        done.set_value(RenderPatch(patch, sampleRate));
        return done.get_future().share();
    }
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(patch), sampleRate, {}});
    std::shared_future<std::vector<std::int16_t>> samples = jobs_.back().samples.get_future().share();
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return samples;
}

void PatchRenderer::Run() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        std::vector<std::int16_t> samples = RenderPatch(job.patch, job.sampleRate, &stopping_);
        if (stopping_)
            return;
        job.samples.set_value(std::move(samples));
        lock.lock();
    }
}

}  // namespace engine
