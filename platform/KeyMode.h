#pragma once
// Whether the player is playing with keys (or a gamepad) rather than the pointer, for what only a key
// player needs to see: a target on the board, a focus ring in a dialog. A key other than back turns key
// play on where its owner takes the keys; the player's own press of the pointer turns it off, while a tap
// that a key asked for (Input::QueueTapForKeys) leaves it on.

#include "platform/Input.h"

namespace engine {

class KeyMode {
public:
    // First thing in a frame: a press of the player's pointer ends key play.
    void FollowPointer(const Input& input) {
        if (input.PointerPressedThisFrame() && !input.TapFromKeysThisFrame())
            on_ = false;
    }
    // Takes this frame's keys; true when one came. Back alone changes nothing: it closes and pauses
    // whichever way the player plays.
    bool TakeKeys(const Input& input) {
        const bool keyed = input.AnyActionThisFrame() && !input.BackPressedThisFrame();
        on_ = on_ || keyed;
        return keyed;
    }
    bool On() const { return on_; }

private:
    bool on_ = false;
};

}  // namespace engine
