#pragma once
// The desktop keyboard's bindings to the engine's actions: 1 and 2 pick a block, Tab the next one, the
// arrows move the target (and the focus of a dialog), R or Space turns, Enter drops or presses, Escape
// (and Android's back key) is the back key. Alt+Enter and F11 belong to the window, not the game.

#include <SDL.h>

#include <optional>

#include "platform/InputAction.h"

namespace engine {

// The action of a key going down; held arrows repeat, the other keys count once per press.
std::optional<InputAction> ActionForKey(const SDL_KeyboardEvent& key);
// F11 or Alt+Enter: switch between the window and the full screen.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

}  // namespace engine
