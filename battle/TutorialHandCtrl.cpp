/*
 * Runs the hand's demonstrations as one looping tween sequence that moves this object and fades
 * its child sprite. Move and TapAndMove both begin with Restart, which drops the old loop, so a
 * single sequence drives the hand at a time. Hide swaps the loop for a short fade. All three
 * dereference the sprite that OnCreate looks up.
 */
#include "battle/TutorialHandCtrl.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace hexfuse {

void TutorialHandCtrl::OnCreate() {
    for (std::size_t i = 0; i < gameObject().ChildCount() && !spriteRenderer; ++i)
        spriteRenderer = gameObject().Child(i).GetComponent<engine::SpriteRenderer>();
}

void TutorialHandCtrl::Hide() {
    // Without the kill, the endless loop would go on setting the same alpha as the fade.
    sequence.Kill();
    sequence = engine().Tweens().Sequence();
    sequence.SetTarget(gameObject().GetHandle())
        .Append(engine::TweenSpriteAlpha(spriteRenderer->gameObject().HandleOf(spriteRenderer), 0, 0.15f));
}

engine::SequenceRef TutorialHandCtrl::Restart(engine::Vec3 fromPos) {
    sequence.Kill();
    transform().SetPosition(fromPos);
    sequence = engine().Tweens().Sequence();
    sequence.SetTarget(gameObject().GetHandle());
    // Each round starts again from where the hand stood and how faint it was.
    sequence.SetLoops(-1, engine::LoopType::Restart);
    return sequence;
}

// One round lasts 3.74 s, the last 1.34 s of it a pause with the hand faded out.
void TutorialHandCtrl::Move(engine::Vec3 fromPos, engine::Vec3 toPos) {
    const auto sprite = spriteRenderer->gameObject().HandleOf(spriteRenderer);
    const auto hand = gameObject().TransformHandle();
    Restart(fromPos)
        .Append(engine::TweenSpriteAlpha(sprite, 1, 0.35f))
        .AppendInterval(0.05f)
        .Append(engine::TweenMove(hand, toPos, 1.6f))
        .AppendInterval(0.1f)
        .Append(engine::TweenSpriteAlpha(sprite, 0, 0.3f))
        .AppendInterval(1.34f);
}

// The taps swing around the starting height and end TapDepth below it, so the drag sets off from
// y0 - 0.45, not from fromPos.
void TutorialHandCtrl::TapAndMove(engine::Vec3 fromPos, engine::Vec3 toPos) {
    const auto sprite = spriteRenderer->gameObject().HandleOf(spriteRenderer);
    const auto hand = gameObject().TransformHandle();
    const float y0 = fromPos.y;
    Restart(fromPos)
        .Append(engine::TweenSpriteAlpha(sprite, 1, 0.3f))
        .Append(engine::TweenMoveY(hand, y0 - TapDepth, 0.3f))
        .Append(engine::TweenMoveY(hand, y0 + TapDepth, 0.3f))
        .Append(engine::TweenMoveY(hand, y0 - TapDepth, 0.3f))
        .AppendInterval(0.1f)
        .Append(engine::TweenMove(hand, toPos, 1.0f))
        .AppendInterval(0.1f)
        .Append(engine::TweenSpriteAlpha(sprite, 0, 0.3f))
        .AppendInterval(1.34f);
}

}  // namespace hexfuse
