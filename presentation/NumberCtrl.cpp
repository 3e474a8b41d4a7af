/*
 * Lays out a string as a centred row of pooled sprite objects. SetValue first matches the number
 * of objects to the text, then gives each its sprite and place. The other methods act on the
 * characters in the row at that moment, so a layer or colour set earlier does not reach characters
 * added later.
 */
#include "presentation/NumberCtrl.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"

namespace hexfuse {

namespace {

constexpr float kRotateDuration = 0.1f;
constexpr float kRotateStep = 60;

// '7' gives 7 and '+' gives 10; the text must hold nothing else.
int SpriteIndexOf(char character) {
    return character == '+' ? NumberSpriteSource::PlusIndex : character - '0';
}

}  // namespace

float NumberCtrl::SetValue(const std::string& str) {
    while (digits.size() > str.size())
        RemoveDigit(digits.back());
    while (digits.size() < str.size()) {
        engine::GameObject* digit = PoolCtrl::Instance()->GetObject(EntityType::Digit);
        digits.push_back(digit);
        digit->SetParent(&gameObject(), false);
    }

    float sum = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const engine::Sprite* sprite = source->Get(SpriteIndexOf(str[i]));
        auto* renderer = digits[i]->GetComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        if (!valueLayer.empty())
            renderer->SetSortingLayer(valueLayer);
        const float w = sprite->designSize.x / PixelsPerUnit;
        engine::Transform& t = digits[i]->transform();
        t.SetLocalScale({Scale, Scale, Scale});
        const float pad = i == 0 ? 0.f : Padding;
        // Places the character by its centre, half its width past the row so far. Two characters
        // 0.4 wide land at 0.2 and 0.62, and the row is 0.82 wide.
        t.SetLocalPosition({pad + sum + w / 2, 0, 0});
        t.SetLocalEulerAngles({});
        sum += pad + w;
    }
    // A second pass, as the full width is known only now: with 0.82 the centres move to -0.21 and
    // 0.21.
    for (engine::GameObject* digit : digits) {
        engine::Transform& t = digit->transform();
        const engine::Vec3 p = t.LocalPosition();
        t.SetLocalPosition({p.x - sum / 2, p.y, p.z});
    }
    return sum;
}

void NumberCtrl::ClearValue() {
    while (!digits.empty())
        RemoveDigit(digits.back());
}

// Detaches the character before the pool gets it, so that it no longer follows this owner. Erasing
// it from the row is also what lets the callers' loops end.
void NumberCtrl::RemoveDigit(engine::GameObject* digitObj) {
    digitObj->SetParent(nullptr, true);
    PoolCtrl::Instance()->ReleaseObject(digitObj);
    std::erase(digits, digitObj);
}

void NumberCtrl::SetColor(engine::Color color) {
    for (engine::GameObject* digit : digits)
        digit->GetComponent<engine::SpriteRenderer>()->SetColor(color);
}

void NumberCtrl::SetSortingLayerForPlacing() {
    SetSortingLayer(layerForPlacing);
}

void NumberCtrl::SetSortingLayerForDragging() {
    SetSortingLayer(layerForDragging);
}

void NumberCtrl::SetSortingLayer(const std::string& layer) {
    for (engine::GameObject* digit : digits)
        digit->GetComponent<engine::SpriteRenderer>()->SetSortingLayer(layer);
}

void NumberCtrl::ResetRotation() {
    for (engine::GameObject* digit : digits) {
        // Completing a turn leaves the character at the turn's end angle, so the reset to 0 has to
        // come after it.
        engine().Tweens().CompleteAll(digit->TransformHandle(), true);
        digit->transform().SetLocalEulerAngles({});
    }
}

// Turns each character about its own centre; the row itself keeps its direction.
void NumberCtrl::Rotate() {
    for (engine::GameObject* digit : digits) {
        const engine::Vec3 e = digit->transform().LocalEulerAngles();
        engine().Tweens().Play(engine::TweenLocalRotate(digit->TransformHandle(),
                                                        {e.x, e.y, e.z + kRotateStep}, kRotateDuration));
    }
}

}  // namespace hexfuse
