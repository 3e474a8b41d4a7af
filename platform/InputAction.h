#pragma once
// What a key or a gamepad button means to the game, whatever the device: the backend translates its
// keys and buttons into these, the script driver its key names, and the game reads only these.

#include <optional>
#include <string_view>

namespace engine {

enum class InputAction {
    PickBlock1,
    PickBlock2,
    NextBlock,
    Left,
    Right,
    Up,
    Down,
    Turn,
    Drop,
    Back,
    Count,
};

// The script driver's key names: "1", "2", "tab", "left", "right", "up", "down", "r", "space", "enter",
// "back" and "escape".
std::optional<InputAction> ActionForKeyName(std::string_view name);

}  // namespace engine
