#pragma once
// A button that answers a tap with a short grow and shrink back, with the button sound, and only then
// reports the click; taps during the animation are ignored. It takes the taps of the Button on its
// object, whose listeners are its onClick (the names the script driver finds the button by).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"

namespace hexfuse {

class ZoomButtonCtrl : public engine::Component, public engine::TapHandler {
public:
    static constexpr float ZoomInDuration = 0.15f;
    static constexpr float ZoomOutDuration = 0.15f;

    // Finds the button whose listeners it reports to.
    void OnCreate() override;

    void SetEnableClick(bool value) { enableClick = value; }
    void OnTap() override;
    bool ClickPending() const override { return isAnimating; }
    // One click: stops an idle pulse, plays the sound, zooms in and out on the real frame time, then
    // calls the listeners.
    engine::Routine AnimateClick();

    // The listeners of the button on this object.
    engine::ClickEvent* onClick = nullptr;
    // Set by the scene data.
    engine::Vec3 DeltaScale{0.3f, 0.3f, 0.3f};
    bool enableClick = true;

    bool isAnimating = false;
};

}  // namespace hexfuse
