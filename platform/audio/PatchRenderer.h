#pragma once
// Renders synthesiser patches on a thread of its own, in the order asked, so that making a game's sound
// effects never holds up its start. The thread starts with the first patch and ends with the renderer.

#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

#include "platform/WorkerThread.h"
#include "platform/audio/Synth.h"

namespace engine {

class PatchRenderer {
public:
    PatchRenderer() = default;
    // Patches not rendered yet are dropped, the one being rendered too (a quit does not wait for a
    // sound no one will hear): their futures report a broken promise.
    ~PatchRenderer();
    PatchRenderer(const PatchRenderer&) = delete;
    PatchRenderer& operator=(const PatchRenderer&) = delete;

    std::shared_future<std::vector<std::int16_t>> Render(SynthPatch patch, int sampleRate);

private:
    struct Job {
        SynthPatch patch;
        int sampleRate;
        std::promise<std::vector<std::int16_t>> samples;
    };
    void Run();

    std::mutex mutex_;
    std::deque<Job> jobs_;
    // Its stop is read by the synthesis as it renders, without the mutex.
    WorkerThread worker_{mutex_, WorkerThread::Priority::Lowest};
};

}  // namespace engine
