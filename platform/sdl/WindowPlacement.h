#pragma once
// Where the window was and how big, and whether it filled the screen: kept in a small file of the data
// folder between runs. A file that is missing, unreadable or holds values no window can have is logged
// and ignored, member by member: the window opens at its defaults for what was bad. What is read back is
// then fitted to the displays there are now.

#include <filesystem>
#include <optional>
#include <vector>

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

// The part of a display that windows may take (without its panels and docks), in window coordinates.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

WindowPlacement ReadWindowPlacement(const std::filesystem::path& file);
// The remembered placement fitted to the displays there are now, the primary one first: a position
// stays on the display its title bar was on (else none: the window opens centred on the primary one),
// with the whole window on it; a remembered size is at most that display's. A window that fits is kept
// as it is; what changed is logged. Without a remembered size the window has the default one, which is
// the caller's choice and kept whatever the display (a script's pictures have its size). The result
// always has a size.
WindowPlacement FitToDisplays(const WindowPlacement& placement, int defaultWidth, int defaultHeight,
                              const std::vector<DisplayArea>& displays);
// Replaces the file atomically; a failure is logged and otherwise ignored.
void WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace engine
