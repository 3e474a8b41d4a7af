#pragma once
// What a key or a gamepad button means to the game, whatever the device: the backend translates its
// keys and buttons into these, the script driver its key names, and the game reads only these.

#include <optional>
#include <string>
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
    // The desktop's Escape: in a dialog with a close button it presses that button, as desktop players
    // expect; anywhere else it is the back key. A phone's back key stays Back, which dialogs ignore.
    Close,
    // The header's buttons: the two items and the shop.
    RemoveCellItem,
    ChangeBlocksItem,
    Shop,
    Count,
};

// The four moves of a target or a focus, in the order a frame handles them.
inline constexpr InputAction MoveActions[] = {InputAction::Left, InputAction::Right, InputAction::Up,
                                              InputAction::Down};

// The script driver's key names, one for each key of the desktop keyboard that the backend binds to an
// action ("h" the hammer, "c" the change of blocks, "s" the shop).
std::optional<InputAction> ActionForKeyName(std::string_view name);
// Every one of those names, in that order, separated by spaces: for a message that lists them.
std::string KeyNames();

}  // namespace engine
