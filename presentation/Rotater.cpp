#include "presentation/Rotater.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace hexfuse {

void Rotater::OnFrame() {
    // About (0, 0, -1): the z angle falls. Kept within one turn so that hours of spinning lose no
    // precision.
    engine::Vec3 angles = transform().LocalEulerAngles();
    angles.z = std::fmod(angles.z - speed * engine().Time().deltaTime, 360.f);
    transform().SetLocalEulerAngles(angles);
    engine().NoteDrawnChange();
}

}  // namespace hexfuse
