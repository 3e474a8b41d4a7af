#include "platform/InputAction.h"

#include <array>
#include <utility>

namespace engine {

std::optional<InputAction> ActionForKeyName(std::string_view name) {
    // The keys of the desktop keyboard that the backend binds to each action.
    static constexpr std::array<std::pair<std::string_view, InputAction>, 15> kNames{{
        {"1", InputAction::PickBlock1},
        {"2", InputAction::PickBlock2},
        {"tab", InputAction::NextBlock},
        {"left", InputAction::Left},
        {"right", InputAction::Right},
        {"up", InputAction::Up},
        {"down", InputAction::Down},
        {"r", InputAction::Turn},
        {"space", InputAction::Turn},
        {"enter", InputAction::Drop},
        {"back", InputAction::Back},
        {"escape", InputAction::Back},
        {"h", InputAction::RemoveCellItem},
        {"c", InputAction::ChangeBlocksItem},
        {"s", InputAction::Shop},
    }};
    for (const auto& [key, action] : kNames)
        if (key == name)
            return action;
    return std::nullopt;
}

}  // namespace engine
