/*
 * Turns SDL controller events into queued input actions and keeps one record per connected pad.
 * Start has to succeed before Handle does anything. Handle then opens and closes pads, queues
 * plain buttons at once and passes directions to Hold, which queues the first action and sets the
 * time of the first repeat. Repeat reads that state to queue further actions while the direction
 * stays held. The d-pad and both stick axes share the pad's single held direction, so the latest
 * change wins.
 */
#include "platform/sdl/SdlGamepads.h"

#include <string>
#include <utility>

#include "platform/Input.h"
#include "platform/Log.h"

namespace engine {
namespace {

// An unmapped button gives no action, so a press of it is dropped and its release cannot end a
// held direction.
std::optional<InputAction> ActionForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return InputAction::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return InputAction::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return InputAction::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return InputAction::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return InputAction::Drop;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return InputAction::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return InputAction::Turn;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
            return InputAction::NextBlock;
        default:
            return std::nullopt;
    }
}

bool IsDirection(InputAction a) {
    return a == InputAction::Left || a == InputAction::Right || a == InputAction::Up ||
           a == InputAction::Down;
}

// One axis of the stick as a direction, with a dead band between on and off so that a stick resting
// near the threshold does not chatter.
std::optional<InputAction> StickDirection(int value, std::optional<InputAction> was, InputAction negative,
                                          InputAction positive) {
    // The limit depends on whether this axis already had a direction. A reading of 12000 gives
    // nothing from rest, but after a push to 17000 it keeps the direction until the value is
    // inside 10000.
    const int limit = was ? SdlGamepads::kStickOff : SdlGamepads::kStickOn;
    if (value <= -limit)
        return negative;
    if (value >= limit)
        return positive;
    return std::nullopt;
}

}  // namespace

void SdlGamepads::Start() {
    // The flag is set before the attempt, so a failed start is not tried again and logs its
    // warning once.
    if (std::exchange(tried_, true))
        return;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_)
        Log::Warning(std::string("No gamepads: ") + SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    // The controllers are closed first because their handles belong to the subsystem that is shut
    // down next.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    // Pads are keyed by instance id, which button, axis and removal events carry; the device index
    // is only good for opening, as it can shift when pads come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL reports a pad present at start and may report it again: keep the first handle.
    if (pads_.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::Close(SDL_JoystickID id) {
    const auto found = pads_.find(id);
    if (found == pads_.end())
        return;
    SDL_GameControllerClose(found->second.controller);
    // The held direction goes with the record, so a pad unplugged in mid-press stops repeating.
    pads_.erase(found);
    Log::Info("Gamepad disconnected");
}

void SdlGamepads::Hold(Pad& pad, std::optional<InputAction> direction, Input& input) {
    // An unchanged direction must return here, or it would queue an extra action and push the next
    // repeat back.
    if (direction == pad.held)
        return;
    pad.held = direction;
    if (!direction)
        return;
    input.QueueAction(*direction);
    pad.nextRepeatMs = SDL_GetTicks() + kRepeatDelayMs;
}

void SdlGamepads::Handle(const SDL_Event& event, Input& input) {
    if (!started_)
        return;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device this field is a device index, while for a removed one it is an
            // instance id.
            Open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto found = pads_.find(event.cbutton.which);
            const std::optional<InputAction> action = ActionForButton(event.cbutton.button);
            if (found == pads_.end() || !action)
                break;
            if (IsDirection(*action))
                Hold(found->second, action, input);
            else
                input.QueueAction(*action);
            break;
        }
        case SDL_CONTROLLERBUTTONUP: {
            const auto found = pads_.find(event.cbutton.which);
            // Only the release of the direction now held ends it: with left pressed and then up,
            // letting go of left changes nothing.
            if (found != pads_.end() && found->second.held == ActionForButton(event.cbutton.button))
                Hold(found->second, std::nullopt, input);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto found = pads_.find(event.caxis.which);
            if (found == pads_.end())
                break;
            Pad& pad = found->second;
            std::optional<InputAction>* axis = nullptr;
            std::optional<InputAction> now;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                axis = &pad.stickX;
                now = StickDirection(event.caxis.value, pad.stickX, InputAction::Left, InputAction::Right);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // The stick's y grows downwards.
                axis = &pad.stickY;
                now = StickDirection(event.caxis.value, pad.stickY, InputAction::Up, InputAction::Down);
            } else {
                break;
            }
            // Axis events arrive for small movements too; only a change of direction goes further.
            if (now == *axis)
                break;
            const std::optional<InputAction> was = *axis;
            *axis = now;
            // A centred axis gives up the hold only if its own direction was the held one. The
            // other axis then takes over: with right and then down pushed, centring y goes back to
            // right, queued anew with the full delay.
            if (now)
                Hold(pad, now, input);
            else if (pad.held == was)
                Hold(pad, pad.stickX ? pad.stickX : pad.stickY, input);
            break;
        }
        default:
            break;
    }
}

void SdlGamepads::Repeat(Uint32 nowMs, Input& input) {
    for (auto& [id, pad] : pads_) {
        // The signed difference stays correct when the millisecond counter wraps: a repeat due at
        // 100 just after the wrap gives -116 at 0xFFFFFFF0 and waits.
        if (!pad.held || static_cast<Sint32>(nowMs - pad.nextRepeatMs) < 0)
            continue;
        input.QueueAction(*pad.held);
        // Counting from now rather than from the due time gives one repeat after a long frame, not
        // a burst. A press at 1000 repeats at 1350 and 1470 at the earliest.
        pad.nextRepeatMs = nowMs + kRepeatIntervalMs;
    }
}

}  // namespace engine
