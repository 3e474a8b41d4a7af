#pragma once
// An endless, pausing wobble of a widget's rotation about z: out to one side, across to the other over
// twice the time, back to rest, with a pause at each end. It starts afresh each time its object becomes
// active; switched off, the running cycle still ends at rest and the widget waits there. With calm motion
// the widget stays upright and its image fades out and back in to the same beat.

#include "platform/Component.h"
#include "platform/Routine.h"

namespace hexfuse {

class UIShaker : public engine::Component {
public:
    // How far the image fades at the furthest point of a calm swing.
    static constexpr float CalmFadeDepth = 0.45f;

    void OnActivate() override { StartRoutine(StartShake()); }
    engine::Routine StartShake();

    // Set by the scene data: a half swing's seconds, its angle in degrees, the pause at each end, whether
    // it runs, and the wait before the first swing.
    float duration = 0.3f;
    float alpha = 30;
    float delayTime = 0.3f;
    bool enableAnimate = true;
    float preDelay = 0;
};

}  // namespace hexfuse
