/*
 * Runs a sprite's alpha between two ends by frame time, swapping the ends after each pass and
 * counting passes when a limit is set.
 */
#include "presentation/Fader.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace hexfuse {

void Fader::OnCreate() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void Fader::OnStart() {
    SetAlpha(fromAlpha);
    t = 0;
    enableAnimate = enableAtStart;
}

void Fader::OnFrame() {
    if (!enableAnimate)
        return;
    t += engine().Time().deltaTime;
    // The clamp makes the frame that overshoots land exactly on toAlpha, where the next pass
    // begins.
    SetAlpha(engine::Lerp(fromAlpha, toAlpha, engine::Clamp01(t / duration)));
    engine().NoteDrawnChange();
    if (t > duration) {
        t = 0;
        std::swap(fromAlpha, toAlpha);
        if (passes > 0 && ++passesDone >= passes)
            enableAnimate = false;
    }
}

// Only the count starts over; a pass cut off by hiding goes on from its t.
void Fader::OnActivate() {
    if (passes <= 0)
        return;
    passesDone = 0;
    enableAnimate = enableAtStart;
}

void Fader::SetAlpha(float a) {
    if (spriteRenderer)
        spriteRenderer->SetAlpha(a);
}

void Fader::Reset() {
    SetAlpha(fromAlpha);
    t = 0;
}

void Fader::Restart() {
    Reset();
    enableAnimate = true;
}

}  // namespace hexfuse
