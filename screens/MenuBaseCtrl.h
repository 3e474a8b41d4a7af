#pragma once
// The base of every menu: the images that take the dialogs' background colour, the dimmer behind a
// dialog and the panel that drops in from above the screen and is pulled back up.

#include <vector>

#include "platform/Component.h"
#include "platform/tween/TweenRef.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace hexfuse {

class MenuBaseCtrl : public engine::Component {
public:
    // Anchored y of a panel parked above the screen, and of a panel in view.
    static constexpr float dialogHidenPosY = 2185.0f;
    static constexpr float dialogShowingPosY = 0.0f;

    // Set by the scene layout.
    std::vector<engine::Image*> bgsToChangeColor;
    engine::Image* dialogBg = nullptr;
    engine::RectTransform* dialogContainerRt = nullptr;

    // The base creation step paints the background images; a menu that overrides it decides for itself.
    void OnCreate() override { UpdateBaseUI(); }
    void UpdateBaseUI();

    // Activate and deactivate the menu at once.
    virtual void Show();
    virtual void Hide();
    // Dims the screen and drops the panel in after `delay`: 0.71 s plus the delay. The sequence plays
    // from this frame's tween step, so the caller may still append to it.
    virtual engine::SequenceRef GetDropdownAnim(float delay);
    // A small dip, then the panel goes back up and the dimmer fades: 0.678 s.
    virtual engine::SequenceRef GetPullUpAnim();

protected:
    // The closing of the dialogs that pull up: the pull-up, then the deactivation at its end.
    void PullUpAndDeactivate();
};

}  // namespace hexfuse
