#pragma once
// An endless back-and-forth pulse of an object's scale, stepped once a frame with linear interpolation.
// Stopping it leaves the scale where it is; it resumes from there. Calm motion stops it the same way.

#include "platform/Component.h"
#include "platform/Math.h"

namespace hexfuse {

class Scaler : public engine::Component {
public:
    void OnStart() override;
    void OnFrame() override;
    void SetEnableAnimate(bool isEnable) { enableAnimate = isEnable; }

    // Set by the scene data.
    engine::Vec3 fromScale{1, 1, 1};
    engine::Vec3 toScale{1, 1, 1};
    float duration = 1;

    bool enableAnimate = false;
    float t = 0;
};

}  // namespace hexfuse
