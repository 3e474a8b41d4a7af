// Starting the window fails in words when a run cannot have one, and leaves the environment as it was;
// the renderer it gets draws at the least cost there is, unless the player chose one.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlWindow.h"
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

struct RendererChoice {
    const char* chosen;  // SDL_RENDER_DRIVER, nullptr for unset
    const char* renderer;
    const char* logged;
};

// Xvfb's OpenGL is Mesa's software rasteriser: SDL's own software renderer draws the same frames for a
// tenth of the processor, unless the player asked for OpenGL.
constexpr RendererChoice kRendererChoices[] = {
    {nullptr, "software", "with the software renderer: OpenGL here is "},
    {"opengl", "opengl", "with the opengl renderer (chosen by SDL_RENDER_DRIVER)"},
    {"software", "software", "with the software renderer (chosen by SDL_RENDER_DRIVER)"},
};

TEST(BackendStartTest, OpenGlOnASoftwareRasteriserGivesWayToTheSoftwareRenderer) {
    REQUIRE_DISPLAY();
    // Mesa keeps a little memory for the life of its driver and SDL unloads the driver before the leak
    // check, so those blocks cannot be named by library in the suppressions: what OpenGL allocates on
    // this thread stays out of the check.
    [[maybe_unused]] const windowtest::LeakCheckPause mesaKeepsItsOwn;
    for (const RendererChoice& row : kRendererChoices) {
        SCOPED_TRACE(row.chosen ? row.chosen : "unset");
        ScopedEnv render("SDL_RENDER_DRIVER", row.chosen);
        Log::Clear();
        SdlWindow window({.title = "renderer", .vsync = false, .placement = {}});
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(window.Renderer(), &info), 0);
        EXPECT_STREQ(info.name, row.renderer);
        EXPECT_TRUE(Log::Contains(LogLevel::Info, row.logged)) << "the log says which and why";
    }
}

}  // namespace
