#include "presentation/Rotater.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "services/Setting.h"

namespace hexfuse {

void Rotater::OnFrame() {
    if (Setting::IsCalmMotion()) {
        // A fast spin says that something is under way: calm, its image breathes instead; a slow one is
        // only ornament and stands still.
        auto* image = gameObject().GetComponent<engine::Image>();
        if (image && std::fabs(speed) >= CalmBreathFromSpeed) {
            const double phase = engine().Time().time * CalmBreathsPerSecond * 6.283185307179586;
            image->SetAlpha(0.7f + 0.3f * static_cast<float>(std::cos(phase)));
            engine().NoteDrawnChange();
        }
        return;
    }
    // About (0, 0, -1): the z angle falls. Kept within one turn so that hours of spinning lose no
    // precision.
    engine::Vec3 angles = transform().LocalEulerAngles();
    angles.z = std::fmod(angles.z - speed * engine().Time().deltaTime, 360.f);
    transform().SetLocalEulerAngles(angles);
    engine().NoteDrawnChange();
}

}  // namespace hexfuse
