/*
 * Turns key names into actions by a linear search of one fixed table, which also supplies the list
 * of names, so the two cannot disagree. Two names may share an action, as "r" and "space" do.
 */
#include "platform/InputAction.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The keys of the desktop keyboard that the backend binds to each action.
constexpr std::array<std::pair<std::string_view, InputAction>, 15> kNames{{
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
    {"escape", InputAction::Close},
    {"h", InputAction::RemoveCellItem},
    {"c", InputAction::ChangeBlocksItem},
    {"s", InputAction::Shop},
}};

}  // namespace

// The match is exact and case-sensitive: "tab" gives NextBlock, while "Tab" gives nullopt.
std::optional<InputAction> ActionForKeyName(std::string_view name) {
    for (const auto& [key, action] : kNames)
        if (key == name)
            return action;
    return std::nullopt;
}

std::string KeyNames() {
    std::string names;
    // The separator goes before every name but the first, giving "1 2 tab" with no space at either
    // end.
    for (const auto& entry : kNames)
        names.append(names.empty() ? "" : " ").append(entry.first);
    return names;
}

}  // namespace engine
