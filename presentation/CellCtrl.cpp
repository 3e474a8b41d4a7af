/*
 * Takes hex cells from the pool, shows a number on them and animates them. CreateCell wipes what
 * the last use left behind before it dresses the cell again. SetNumber picks the look, either two
 * tinted layers with digits or the single sprite of the top number, and GetMergeAnim calls it
 * again from the middle of its sequence. The digits belong to the NumberCtrl on the same object,
 * so layer changes and rotation resets are passed on to it.
 */
#include "presentation/CellCtrl.h"

#include <string>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"
#include "services/AudioCtrl.h"
#include "services/Setting.h"

namespace hexfuse {

namespace {

// The merge animation: flash in with the shake, the new number when both are over, then flash out.
constexpr float kFlashInDuration = 0.2f;
constexpr float kFlashOutDuration = 0.2f;
constexpr float kFlashFullScale = 1.0f;
constexpr float kFlashRestScale = 0.8f;
constexpr float kShakeMaxZ = 8;
constexpr float kShakeStep = 3;
// Seconds per degree of swing, so the first swing of 8 degrees takes 0.064 s.
constexpr float kShakeBaseDurationStep = 0.008f;
constexpr float kTurnStep = 60;

// The handle names the tween's target and is also the key by which KillAll finds the tweens of
// that renderer again.
engine::Handle<engine::SpriteRenderer> HandleOf(engine::SpriteRenderer* renderer) {
    return renderer->gameObject().HandleOf(renderer);
}

}  // namespace

CellCtrl* CellCtrl::CreateCell(int number) {
    auto* cell = PoolCtrl::Instance()->GetObject(EntityType::Cell)->GetComponent<CellCtrl>();
    cell->Reset();
    cell->SetNumber(number);
    // Must follow SetNumber: the layer reaches only digits already in the row, and a pooled digit
    // may still have another layer.
    cell->SetSortingLayerForPlacing();
    cell->transform().SetLocalScale({BattleCtrl::CellScale, BattleCtrl::CellScale, 1});
    return cell;
}

void CellCtrl::OnCreate() {
    numberCtrl = gameObject().GetComponent<NumberCtrl>();
}

void CellCtrl::Reset() {
    // A turn still in flight when the cell was given back would tilt the reused one.
    engine().Tweens().KillAll(gameObject().TransformHandle());
    transform().SetLocalEulerAngles({});
    SetRemoveAnimVisible(false, false);
    engine().Tweens().CompleteAll(HandleOf(mergeSpriteRenderer), true);
    SetMergeAnimAlpha(0);
}

// Number 1 takes entry 0; with five pairs, number 6 gives 5 % 5 and is back at entry 0. Numbers
// must start at 1 and the table must not be empty, as its size is the divisor.
const CellColor& CellCtrl::ColorOf(int number) const {
    return colors[static_cast<std::size_t>(number - 1) % colors.size()];
}

void CellCtrl::SetNumber(int number) {
    this->number = number;
    if (number == BattleCtrl::MaxNumber) {
        spriteRenderer7->SetEnabled(true);
        spriteRendererAbove->SetEnabled(false);
        spriteRendererBelow->SetEnabled(false);
        // The sprite alone stands for the top number, so the digits go back to the pool.
        numberCtrl->ClearValue();
        return;
    }
    spriteRenderer7->SetEnabled(false);
    spriteRendererAbove->SetEnabled(true);
    spriteRendererBelow->SetEnabled(true);
    const CellColor& color = ColorOf(number);
    spriteRendererAbove->SetColor(color.colorAbove);
    spriteRendererBelow->SetColor(color.colorBelow);
    numberCtrl->SetValue(std::to_string(number));
}

void CellCtrl::Rotate() {
    const engine::Vec3 e = transform().LocalEulerAngles();
    // The target is counted from the angle at the time of the call: a cell at 0 turns to 60. The
    // reference is kept for ResetRotation to stop the turn.
    rotateAnim = engine().Tweens().Play(engine::TweenLocalRotate(
        gameObject().TransformHandle(), {e.x, e.y, e.z + kTurnStep}, RotateDuration));
}

void CellCtrl::ResetRotation() {
    // A block dropped mid-turn would otherwise go on turning its cells after they were set upright.
    rotateAnim.Kill();
    transform().SetLocalEulerAngles({});
    numberCtrl->ResetRotation();
}

void CellCtrl::SetLayerOfHexes(const std::string& layer) {
    spriteRendererAbove->SetSortingLayer(layer);
    spriteRendererBelow->SetSortingLayer(layer);
    spriteRenderer7->SetSortingLayer(layer);
}

void CellCtrl::SetSortingLayerForPlacing() {
    SetLayerOfHexes(layerForPlacing);
    numberCtrl->SetSortingLayerForPlacing();
}

void CellCtrl::SetSortingLayerForDragging() {
    SetLayerOfHexes(layerForDragging);
    numberCtrl->SetSortingLayerForDragging();
}

void CellCtrl::SetRemoveAnimVisible(bool isVisible, bool isUseAnim) {
    engine::TweenManager& tweens = engine().Tweens();
    if (isVisible) {
        // Fades to 0.7 and back without end, 1.4 s for a full pulse, so it runs until a call with
        // isVisible false kills it.
        tweens
            .Play(engine::TweenSpriteAlpha(HandleOf(removeSpriteRenderer), RemoveMarkerAlpha,
                                           RemoveMarkerHalfCycle))
            .SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    // The pulse has to go first, or it would keep writing the same alpha as the fade-out.
    tweens.KillAll(HandleOf(removeSpriteRenderer));
    if (isUseAnim) {
        tweens.Play(engine::TweenSpriteAlpha(HandleOf(removeSpriteRenderer), 0, RemoveMarkerFadeOut));
    } else {
        // A zero-length tween would only land in this frame's tween step; a reused cell must be clean now.
        removeSpriteRenderer->SetAlpha(0);
    }
}

// Changes the look at once, without a tween. The top number has its own sprite for this, as its
// tinted layers are disabled and it has no digits.
void CellCtrl::PlayDeathAnim() {
    if (number == BattleCtrl::MaxNumber) {
        spriteRenderer7->SetSprite(deathSprite7);
        return;
    }
    spriteRendererAbove->SetColor(deathColorAbove);
    spriteRendererBelow->SetColor(deathColorBelow);
    numberCtrl->SetColor(deathNumberColor);
}

void CellCtrl::SetMergeAnimAlpha(float alpha) {
    mergeSpriteRenderer->SetAlpha(alpha);
}

void CellCtrl::HideMergeAnim() {
    engine().Tweens().CompleteAll(HandleOf(mergeSpriteRenderer), true);
    SetMergeAnimAlpha(0);
}

engine::SequenceRef CellCtrl::GetMergeAnim(int number) {
    SetMergeAnimAlpha(0);
    const engine::Handle<engine::SpriteRenderer> flash = HandleOf(mergeSpriteRenderer);
    const engine::Handle<engine::Transform> flashTransform =
        mergeSpriteRenderer->gameObject().TransformHandle();

    engine::SequenceRef anim = engine().Tweens().Sequence();
    // Tied to the cell's object (not its transform, whose tweens others complete), so it dies with it.
    anim.SetTarget(gameObject().GetHandle());
    anim.InsertCallback(0, [number] {
        AudioCtrl* audio = AudioCtrl::Instance();
        audio->PlayEffect(audio->BlockMergeEffect(number), -1);
    });
    anim.Insert(0, engine::TweenSpriteAlpha(flash, 1, kFlashInDuration));
    anim.Join(engine::TweenScale(flashTransform, kFlashFullScale, kFlashInDuration));
    // The wobble lasts 0.24 s and the flash-in 0.2 s, so the sequence is 0.24 s long here and
    // whatever is appended next waits for the wobble.
    anim.Insert(0, GetShakeAnim(transform(), kShakeMaxZ, kShakeStep, kShakeBaseDurationStep));
    anim.AppendCallback([this, number] { SetNumber(number); });
    anim.Append(engine::TweenSpriteAlpha(flash, 0, kFlashOutDuration));
    // Leaves the flash at 0.8, from where the next merge grows it to 1 again.
    anim.Join(engine::TweenScale(flashTransform, kFlashRestScale, kFlashOutDuration));
    return anim;
}

engine::SequencePtr CellCtrl::GetShakeAnim(engine::Transform& mTransform, float maxZ, float step,
                                           float baseDurationStep) {
    const engine::Handle<engine::Transform> target = mTransform.gameObject().TransformHandle();
    auto shake = std::make_unique<engine::Sequence>();
    // Calm, the merge's flash alone shows it, and the wobble's time passes still: the merge goes on
    // when its animation ends.
    const bool calm = Setting::IsCalmMotion();
    // Each round swings to one side and then the other, and both the angle and its time shrink.
    // With 8, 3 and 0.008 the rounds are 8, 5 and 2 degrees, lasting 0.128, 0.08 and 0.032 s, 0.24
    // s in all. The step must be positive, or the loop would not end.
    while (maxZ >= 0) {
        const float swing = maxZ * baseDurationStep;
        if (calm) {
            shake->AppendInterval(2 * swing);
        } else {
            shake->Append(engine::TweenLocalRotate(target, {0, 0, maxZ}, swing));
            shake->Append(engine::TweenLocalRotate(target, {0, 0, -maxZ}, swing));
        }
        maxZ -= step;
    }
    // The last swing stops short of upright, at -2 degrees in the merge, so a zero-length turn
    // sets the angle to 0.
    if (!calm)
        shake->Append(engine::TweenLocalRotate(target, {0, 0, 0}, 0));
    return shake;
}

engine::TweenPtr CellCtrl::GetTutorialAppearAnim() {
    // Done now and not in the tween, which does nothing until the caller plays it; the cell would
    // show at its old size until then.
    transform().SetLocalScale({0, 0, 0});
    return engine::TweenScale(gameObject().TransformHandle(), BattleCtrl::CellScale, TutorialAnimDuration);
}

// Leaves the cell at scale 0. Reset does not restore the scale, but CreateCell sets it on the next
// use.
engine::TweenPtr CellCtrl::GetTutorialDisappearAnim() {
    return engine::TweenScale(gameObject().TransformHandle(), 0, TutorialAnimDuration);
}

}  // namespace hexfuse
