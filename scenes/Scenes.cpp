#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "screens/BootCtrl.h"

namespace hexfuse {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene("Boot", [](engine::Engine& e) { e.CreateObject("BootCtrl").AddComponent<BootCtrl>(); });
    engine.RegisterScene("Battle", [](engine::Engine& e) { e.CreateObject("Battle"); });
}

}  // namespace hexfuse
