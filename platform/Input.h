#pragma once
// One pointer (the first touch or the mouse) and the actions of keys and gamepad buttons (the back key
// among them), as seen during the current frame. A backend (or the script driver) queues raw changes;
// the engine applies them at the start of a frame.

#include <bitset>
#include <cmath>

#include "platform/InputAction.h"
#include "platform/Math.h"

namespace engine {

class Input {
public:
    // Screen position in pixels, origin at the top left, y down.
    Vec2 PointerScreenPosition() const { return position_; }
    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerReleasedThisFrame() const { return released_; }
    // This frame's press and release are a tap that a key asked for (QueueTapForKeys), not the player's
    // pointer: what follows the pointer's presses (hiding the keys' marks) leaves it alone.
    bool TapFromKeysThisFrame() const { return keyTap_; }
    // The back key, or Escape where it means back.
    bool BackPressedThisFrame() const {
        return ActionThisFrame(InputAction::Back) || ActionThisFrame(InputAction::Close);
    }
    // The pointer moved, went down or up, or a key or button's action came in this frame.
    bool ChangedThisFrame() const { return changed_; }
    // Whether a key or button of the action went down (or repeated, for held arrows) this frame.
    bool ActionThisFrame(InputAction action) const { return actions_[Index(action)]; }
    bool AnyActionThisFrame() const { return actions_.any(); }
    // Whether the player's last press was a finger on a touch screen rather than a mouse button: what
    // the screens explain follows the device in the player's hand.
    bool TouchScreen() const { return touchScreen_; }
    void NoteTouchScreen(bool touch) { touchScreen_ = touch; }
    // Pixels the pointer may travel before a press counts as a drag for the UI.
    float DragThresholdPixels() const { return dragThreshold_; }
    void SetDragThresholdPixels(float pixels) { dragThreshold_ = pixels; }

    // Raw changes from the platform, taking effect at the next BeginFrame. A position that is not finite
    // is no place on a screen: it is dropped, and the pointer stays where it last was.
    void QueuePointerDown(Vec2 screen) {
        QueuePointerMove(screen);
        pendingDown_ = true;
    }
    void QueuePointerMove(Vec2 screen) {
        if (std::isfinite(screen.x) && std::isfinite(screen.y))
            pendingPosition_ = screen;
    }
    void QueuePointerUp() { pendingUp_ = true; }
    // A press and release at the screen point in the next frame, on behalf of a key.
    void QueueTapForKeys(Vec2 screen) {
        QueuePointerDown(screen);
        QueuePointerUp();
        pendingKeyTap_ = true;
    }
    void QueueBack() { QueueAction(InputAction::Back); }
    void QueueAction(InputAction action) { pendingActions_.set(Index(action)); }

    void BeginFrame() {
        changed_ = pendingDown_ || pendingUp_ || pendingActions_.any() || pendingPosition_.x != position_.x ||
                   pendingPosition_.y != position_.y;
        position_ = pendingPosition_;
        pressed_ = pendingDown_;
        released_ = pendingUp_;
        keyTap_ = pendingKeyTap_;
        // A press and release inside one frame still counts as both.
        actions_ = pendingActions_;
        pendingDown_ = pendingUp_ = pendingKeyTap_ = false;
        pendingActions_.reset();
    }

private:
    static constexpr std::size_t Index(InputAction action) { return static_cast<std::size_t>(action); }
    using ActionSet = std::bitset<static_cast<std::size_t>(InputAction::Count)>;

    Vec2 position_{}, pendingPosition_{};
    bool pressed_ = false, released_ = false, changed_ = false;
    bool pendingDown_ = false, pendingUp_ = false;
    bool keyTap_ = false, pendingKeyTap_ = false;
    ActionSet actions_, pendingActions_;
    float dragThreshold_ = 10;
    bool touchScreen_ = false;
};

}  // namespace engine
