#pragma once
// One pointer (the first touch or the mouse) and the back key, as seen during the current frame.
// A backend (or the script driver) queues raw changes; the engine applies them at the start of a frame.

#include <cmath>

#include "platform/Math.h"

namespace engine {

class Input {
public:
    // Screen position in pixels, origin at the top left, y down.
    Vec2 PointerScreenPosition() const { return position_; }
    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerReleasedThisFrame() const { return released_; }
    bool BackPressedThisFrame() const { return back_; }
    // The pointer moved, went down or up, or the back key went down in this frame.
    bool ChangedThisFrame() const { return changed_; }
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
    void QueueBack() { pendingBack_ = true; }

    void BeginFrame() {
        changed_ = pendingDown_ || pendingUp_ || pendingBack_ || pendingPosition_.x != position_.x ||
                   pendingPosition_.y != position_.y;
        position_ = pendingPosition_;
        pressed_ = pendingDown_;
        released_ = pendingUp_;
        // A press and release inside one frame still counts as both.
        back_ = pendingBack_;
        pendingDown_ = pendingUp_ = pendingBack_ = false;
    }

private:
    Vec2 position_{}, pendingPosition_{};
    bool pressed_ = false, released_ = false, back_ = false, changed_ = false;
    bool pendingDown_ = false, pendingUp_ = false, pendingBack_ = false;
    float dragThreshold_ = 10;
};

}  // namespace engine
