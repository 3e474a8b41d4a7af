#pragma once
// Dialogs with keys or a gamepad: while a dialog (or anything else that covers the header) is open, one
// of the buttons that a tap could reach has the focus, shown by a ring around it. The arrows move the
// focus to the nearest button that way, Tab to the next in reading order, and Enter presses the focused
// button through the pointer's own path, exactly as a tap on its centre would. The ring appears with the
// first key and goes with the next press of the pointer.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/InputAction.h"
#include "platform/KeyMode.h"
#include "platform/SingleInstance.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace hexfuse {

class KeyFocusCtrl : public engine::Component, public engine::SingleInstance<KeyFocusCtrl, "KeyFocusCtrl"> {
public:
    // Canvas units between a button's edge and the ring's middle.
    static constexpr float RingGap = 14;
    static constexpr float PulsePerSecond = 1.2f;
    // The name the scene layout gives every dialog's close button, which Escape presses.
    static constexpr const char* CloseButtonName = "closeBtn";

    void OnFrame() override;

    // The focused button, or nullptr when no dialog is open or no key was pressed yet.
    engine::Button* Focused() const;
    // "owner.handler" of the focused button's first listener, empty without one.
    std::string FocusedName() const;

    // Scene data: the ring, on a canvas over every other.
    engine::Image* ring = nullptr;
    engine::RectTransform* ringRt = nullptr;

private:
    bool DialogOpen(const std::vector<engine::Button*>& reachable) const;
    void PressCloseButton();
    void Move(engine::InputAction direction, const std::vector<engine::Button*>& reachable);
    void Next(const std::vector<engine::Button*>& reachable);
    void PlaceRing(engine::Button& button);

    engine::Handle<engine::Button> focused_;
    engine::KeyMode keys_;
};

}  // namespace hexfuse
