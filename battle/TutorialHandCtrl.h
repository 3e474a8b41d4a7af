#pragma once
// The pointing hand of the tutorial: it shows the player the move of the step, a drag from the block to
// its target, with a tap on the block first when it must be turned. Its fingertip is at the object's
// origin; the demonstrations loop until the player drags.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenRef.h"

namespace hexfuse {

class TutorialHandCtrl : public engine::Component {
public:
    // Half the height of a tap, in world units.
    static constexpr float TapDepth = 0.45f;

    void OnCreate() override;

    // Stops the demonstration where it is and fades the hand out.
    void Hide();
    void Move(engine::Vec3 fromPos, engine::Vec3 toPos);
    void TapAndMove(engine::Vec3 fromPos, engine::Vec3 toPos);

    // Found among the object's children when it is created.
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SequenceRef sequence;

private:
    engine::SequenceRef Restart(engine::Vec3 fromPos);
};

}  // namespace hexfuse
