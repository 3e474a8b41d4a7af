/*
 * Translates SDL mouse, finger and key events into calls on the engine's input queue. Mouse
 * positions are scaled by FromWindow and finger positions directly by the output size, so SetSizes
 * must be current before events are handled. The finger state kept between events decides which
 * touches count and holds back mouse movement during a touch.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/Input.h"
#include "platform/sdl/KeyBindings.h"

namespace engine {

Vec2 SdlInput::FromWindow(int x, int y) const {
    // With a window 540 wide and an output of 1080, x = 100 becomes 200. A zero window size leaves
    // the coordinate unscaled instead of dividing by zero.
    const float sx = windowSize_.x > 0 ? outputSize_.x / windowSize_.x : 1;
    const float sy = windowSize_.y > 0 ? outputSize_.y / windowSize_.y : 1;
    return {x * sx, y * sy};
}

void SdlInput::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            input.NoteTouchScreen(false);
            input.QueuePointerDown(FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_)
                break;
            input.QueuePointerMove(FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            // The move comes before the release so that the pointer is lifted at its final
            // position, even if no motion event reported it.
            input.QueuePointerMove(FromWindow(event.button.x, event.button.y));
            input.QueuePointerUp();
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_)
                break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            input.NoteTouchScreen(true);
            // Finger positions are fractions of the window.
            input.QueuePointerDown({event.tfinger.x * outputSize_.x, event.tfinger.y * outputSize_.y});
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || event.tfinger.fingerId != finger_)
                break;
            input.QueuePointerMove({event.tfinger.x * outputSize_.x, event.tfinger.y * outputSize_.y});
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_)
                break;
            // Clearing the flag lets the next finger that goes down become the pointer; one
            // already resting on the screen does not take over.
            fingerDown_ = false;
            input.QueuePointerMove({event.tfinger.x * outputSize_.x, event.tfinger.y * outputSize_.y});
            input.QueuePointerUp();
            break;
        case SDL_KEYDOWN:
            // A key without a binding queues nothing.
            if (const std::optional<InputAction> action = ActionForKey(event.key))
                input.QueueAction(*action);
            break;
        default:
            break;
    }
}

}  // namespace engine
