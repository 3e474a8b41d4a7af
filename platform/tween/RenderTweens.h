#pragma once
// Tweens of what a sprite renderer draws: its alpha and its whole colour. The renderer is the target, so
// "all tweens of a target" on the renderer's handle reaches them.

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace engine {

// Only the alpha moves; red, green and blue stay whatever they are at each step.
inline TweenPtr TweenSpriteAlpha(Handle<SpriteRenderer> sprite, float to, float d) {
    return TweenFloat(
        sprite, [](SpriteRenderer& r) { return r.Alpha(); },
        [](SpriteRenderer& r, float a) { r.SetAlpha(a); }, to, d);
}

inline TweenPtr TweenSpriteColor(Handle<SpriteRenderer> sprite, Color to, float d) {
    return TweenColor(
        sprite, [](SpriteRenderer& r) { return r.GetColor(); },
        [](SpriteRenderer& r, Color c) { r.SetColor(c); }, to, d);
}

}  // namespace engine
