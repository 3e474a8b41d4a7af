/*
 * Reports one fixed screen size to the engine at loading and again at each poll, and turns waiting
 * into a plain sleep that yields no event.
 */
#include "platform/headless/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include "platform/Engine.h"

namespace engine {

void HeadlessBackend::LoadAssets(Engine& engine) {
    engine.SetScreenSize(screenSize_);
}

bool HeadlessBackend::PollEvents(Engine& engine) {
    engine.SetScreenSize(screenSize_);
    return true;
}

bool HeadlessBackend::WaitForEvent(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return false;
}

}  // namespace engine
