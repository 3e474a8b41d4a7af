#pragma once
// Where the window was and how big, and whether it filled the screen: kept in a small file of the data
// folder between runs. A file that is missing, unreadable or holds values no window can have is logged
// and ignored, member by member: the window opens at its defaults for what was bad.

#include <filesystem>
#include <optional>

namespace engine {

struct WindowPlacement {
    // Window coordinates of the windowed (not full-screen) window.
    std::optional<int> x, y;
    std::optional<int> width, height;
    bool fullscreen = false;
};

// Sizes a window may be given back; anything outside is a damaged file, not a choice the player made.
inline constexpr int kWindowSizeMin = 200;
inline constexpr int kWindowSizeMax = 16384;
inline constexpr int kWindowPositionLimit = 100000;

WindowPlacement ReadWindowPlacement(const std::filesystem::path& file);
// Replaces the file atomically; a failure is logged and otherwise ignored.
void WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace engine
