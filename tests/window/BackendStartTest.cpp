// Starting the window fails in words when a run cannot have one, and leaves the environment as it was.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlBackend.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using namespace engine;

using windowtest::ScopedEnv;

std::string StartError(SdlBackendOptions options = {.vsync = false, .audio = false}) {
    try {
        SdlBackend backend(options);
    } catch (const SdlStartError& e) {
        return e.what();
    }
    return "";
}

TEST(BackendStartTest, NoFontIsAClearError) {
    REQUIRE_DISPLAY();
    const auto config = std::filesystem::path(::testing::TempDir()) / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ScopedEnv noFonts("FONTCONFIG_FILE", config.c_str());
    EXPECT_NE(StartError().find("No font found"), std::string::npos);
}

TEST(BackendStartTest, NoDisplayIsAClearError) {
    windowtest::UseTestDrivers();
    {
        ScopedEnv badDisplay("DISPLAY", ":no-such-display");
        EXPECT_NE(StartError().find("Cannot start the video system"), std::string::npos);
    }
    // Left to itself, SDL would open an invisible window.
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr), noDisplay("DISPLAY", nullptr),
        noWayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_NE(StartError().find("No display"), std::string::npos);
}

// The start points libX11 at an empty compose table for a moment; programs started later (a browser
// for the store page) must see the player's own setting again, whether failed or not.
TEST(BackendStartTest, TheComposeTableSettingIsThePlayersAgainAfterTheStart) {
    REQUIRE_DISPLAY();
    for (const char* players : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        ScopedEnv compose("XCOMPOSEFILE", players);
        EXPECT_EQ(StartError(), "");
        const char* after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(after ? std::string(after) : "unset", players ? players : "unset");
        ScopedEnv badDisplay("DISPLAY", ":no-such-display");
        EXPECT_NE(StartError(), "");
        after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(after ? std::string(after) : "unset", players ? players : "unset");
    }
}

}  // namespace
