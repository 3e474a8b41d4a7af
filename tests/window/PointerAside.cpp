// ctest runs the window tests side by side on one X server. Windows open centred, over the server's
// pointer, so each new window takes the focus and the pointer from those already open: their games
// pause and their drags end. With the pointer parked in the screen's corner, which no window reaches,
// nothing a neighbour does reaches this process's window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/window/WindowTestSupport.h"

namespace {

class PointerAside : public ::testing::Environment {
public:
    void SetUp() override {
        if (!windowtest::UseTestDrivers() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(0, &screen) == 0)
            SDL_WarpMouseGlobal(screen.x + screen.w - 1, screen.y + screen.h - 1);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

[[maybe_unused]] ::testing::Environment* const pointerAside =
    ::testing::AddGlobalTestEnvironment(new PointerAside);

}  // namespace
