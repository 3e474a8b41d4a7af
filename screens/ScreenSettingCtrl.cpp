#include "screens/ScreenSettingCtrl.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace hexfuse {

float ScreenSettingCtrl::HalfHeightFor(engine::Vec2 screenPixels) {
    const float width = screenPixels.x, height = screenPixels.y;
    // Single precision on purpose: an exact 16:9 screen must compare equal to 16/9, not above it.
    if (height / width > 16.f / 9.f)
        return height * VisibleWidth / width * 0.5f;
    return DefaultHalfHeight;
}

void ScreenSettingCtrl::OnCreate() {
    if (engine::Camera* camera = engine().MainCamera())
        camera->SetOrthographicSize(HalfHeightFor(engine().ScreenSize()));
}

}  // namespace hexfuse
