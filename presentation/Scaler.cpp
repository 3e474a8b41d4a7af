#include "presentation/Scaler.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "services/Setting.h"

namespace hexfuse {

void Scaler::OnStart() {
    transform().SetLocalScale(fromScale);
    t = 0;
    enableAnimate = true;
}

void Scaler::OnFrame() {
    // A calm pulse holds still: a button that faded would read as one that cannot be pressed.
    if (!enableAnimate || Setting::IsCalmMotion())
        return;
    t += engine().Time().deltaTime;
    const float f = std::clamp(t / duration, 0.f, 1.f);
    transform().SetLocalScale(fromScale + (toScale - fromScale) * f);
    engine().NoteDrawnChange();
    if (t > duration) {
        t = 0;
        std::swap(fromScale, toScale);
    }
}

}  // namespace hexfuse
