#pragma once
// An endless spin at constant speed: a positive speed turns clockwise on screen.

#include "platform/Component.h"

namespace hexfuse {

class Rotater : public engine::Component {
public:
    void OnFrame() override;

    // Degrees per second; set by the scene data.
    float speed = 360;
};

}  // namespace hexfuse
