#pragma once
// Gamepads through SDL's game controller API, as the same actions as the keyboard: the d-pad or the left
// stick moves, A drops, B is back, a shoulder button turns, X or Y picks the next block, Start is back.
// Pads come and go while the game runs; every one plugged in plays. A direction held on the d-pad or the
// stick repeats after a short delay, as a held arrow key does.

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/InputAction.h"

namespace engine {

class Input;

class SdlGamepads {
public:
    static constexpr Uint32 kRepeatDelayMs = 350;
    static constexpr Uint32 kRepeatIntervalMs = 120;
    // How far the stick must lean (of 32767) to count as a direction, and how far back to let it go.
    static constexpr int kStickOn = 16000;
    static constexpr int kStickOff = 10000;

    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game controller subsystem, once; without it (no joystick support) pads are ignored.
    // Called after the first frame is shown, not before: the start loads libudev and scans the input
    // devices, and on a start's busy dynamic loader that waits behind the sound library's loading.
    // Pads already plugged in are announced by SDL as they would be when plugged in later.
    void Start();
    void Handle(const SDL_Event& event, Input& input);
    // Repeats of held directions, once per frame after the events.
    void Repeat(Uint32 nowMs, Input& input);
    int Count() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        // The direction held on the d-pad or the stick, and when it next repeats.
        std::optional<InputAction> held;
        Uint32 nextRepeatMs = 0;
        std::optional<InputAction> stickX, stickY;
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void Hold(Pad& pad, std::optional<InputAction> direction, Input& input);

    bool tried_ = false;
    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
