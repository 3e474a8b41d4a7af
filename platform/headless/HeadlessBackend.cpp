#include "platform/headless/HeadlessBackend.h"

#include "platform/Engine.h"

namespace engine {

void HeadlessBackend::LoadAssets(Engine& engine) {
    engine.SetScreenSize(screenSize_);
}

bool HeadlessBackend::PollEvents(Engine& engine) {
    engine.SetScreenSize(screenSize_);
    return true;
}

}  // namespace engine
