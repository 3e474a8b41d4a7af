#include "presentation/ZoomButtonCtrl.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "presentation/Scaler.h"
#include "services/AudioCtrl.h"

namespace hexfuse {
namespace {

// A zoom cut short (its button hidden mid-way, as a dialog closed by the back key is) leaves the button
// as it found it: its own size, and taking taps again when it next shows.
struct EndZoom {
    ZoomButtonCtrl& button;
    engine::Vec3 scale;
    bool finished = false;
    ~EndZoom() {
        if (finished)
            return;
        button.isAnimating = false;
        button.transform().SetLocalScale(scale);
    }
};

}  // namespace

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
    AudioCtrl* audio = AudioCtrl::Instance();
    audio->PlayEffect(audio->button, -1);

    isAnimating = true;
    float t = 0;
    const engine::Vec3 start = transform().LocalScale();
    EndZoom cutShort{*this, start};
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
    cutShort.finished = true;
    isAnimating = false;
    if (onClick && !onClick->Empty())
        onClick->Invoke();
}

}  // namespace hexfuse
