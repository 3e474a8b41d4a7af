#pragma once
// An endless spin at constant speed: a positive speed turns clockwise on screen. With calm motion it stands
// still, and a fast one's image breathes in its place.

#include "platform/Component.h"

namespace hexfuse {

class Rotater : public engine::Component {
public:
    void OnFrame() override;

    // Degrees per second from which a spin says "wait" (the spinner) rather than adorns (the rays).
    static constexpr float CalmBreathFromSpeed = 180;
    static constexpr double CalmBreathsPerSecond = 1;

    // Degrees per second; set by the scene data.
    float speed = 360;
};

}  // namespace hexfuse
