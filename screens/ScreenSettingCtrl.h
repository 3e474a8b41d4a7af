#pragma once
// Fits the main camera to the screen once, at creation: tall screens keep a visible width of 14.4 world
// units, every other shape a visible height of 25.6.

#include "platform/Component.h"
#include "platform/Math.h"

namespace hexfuse {

class ScreenSettingCtrl : public engine::Component {
public:
    static constexpr float VisibleWidth = 14.4f;
    static constexpr float DefaultHalfHeight = 12.8f;

    // The camera half-height for a screen of that many pixels.
    static float HalfHeightFor(engine::Vec2 screenPixels);

    void OnCreate() override;
};

}  // namespace hexfuse
