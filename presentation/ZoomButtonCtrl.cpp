#include "presentation/ZoomButtonCtrl.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "presentation/Scaler.h"
#include "services/AudioCtrl.h"

namespace hexfuse {

void ZoomButtonCtrl::OnCreate() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        onClick = &button->onClick;
}

void ZoomButtonCtrl::OnTap() {
    if (isAnimating || !enableClick)
        return;
    StartRoutine(AnimateClick());
}

engine::Routine ZoomButtonCtrl::AnimateClick() {
    // The idle pulse stays off until someone switches it on again.
    if (auto* scaler = gameObject().GetComponent<Scaler>())
        scaler->enableAnimate = false;
    if (AudioCtrl* audio = AudioCtrl::Instance())
        audio->PlayEffect(audio->button, -1);

    isAnimating = true;
    float t = 0;
    const engine::Vec3 start = transform().LocalScale();
    const engine::Vec3 peak = start + DeltaScale;
    while (t < ZoomInDuration) {
        t += engine().Time().unscaledDeltaTime;
        transform().SetLocalScale(engine::Lerp(start, peak, engine::Clamp01(t / ZoomInDuration)));
        co_await engine::NextFrame();
    }
    t = 0;
    while (t < ZoomOutDuration) {
        t += engine().Time().unscaledDeltaTime;
        transform().SetLocalScale(engine::Lerp(peak, start, engine::Clamp01(t / ZoomOutDuration)));
        co_await engine::NextFrame();
    }
    // Cleared first: a listener may deactivate this button, which ends the routine here.
    isAnimating = false;
    if (onClick && !onClick->Empty())
        onClick->Invoke();
}

}  // namespace hexfuse
