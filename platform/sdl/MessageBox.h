#pragma once
// Words for the player from a run that has no window of its own (yet): the system's own message box,
// which needs no SDL_Init.

#include <string>

namespace engine {

// Returns once the player has closed the box; false when none could be shown (no display), when the
// words reached standard error alone.
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace engine
