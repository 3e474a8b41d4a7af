// The script driver on the real binary in a window: shots that cannot be written, a shot onto a link,
// and the frame that builds the battle, which shows and reports no dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using hexfuse::testing::ReadFile;
using hexfuse::testing::RunScript;
using nlohmann::json;
using windowtest::Picture;

// A fresh folder of the test's own, with preferences past the first start (no tutorial).
std::filesystem::path Folder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hexfuse-driver-window-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    hexfuse::testing::WriteFile(dir / "prefs.json", R"({"Setting_KeyPlayCount":4})");
    return dir;
}

TEST(DriverWindow, AShotIsWrittenWholeOrTheRunStopsSayingWhy) {
    REQUIRE_DISPLAY();
    const std::filesystem::path dir = Folder("shots");
    // A link to a picture the shot must leave alone.
    hexfuse::testing::WriteFile(dir / "kept.png", "kept");
    std::filesystem::create_symlink(dir / "kept.png", dir / "link.png");
    struct Case {
        std::string path;
        int status;
        const char* said;  // on standard error, when the run stops
    };
    const Case cases[] = {
        // A device, whose writes all fail: never replaced by a picture either.
        {"/dev/full", 2, "/dev/full"},
        // The link itself is replaced; what it pointed to stays.
        {(dir / "link.png").string(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto ended =
            RunScript({"--data-dir", dir.string(), "--script", "-"}, "frames 40\nshot " + c.path + "\n");
        EXPECT_EQ(ended.status, c.status) << ended.err;
        EXPECT_NE(ended.err.find(c.said), std::string::npos) << ended.err;
    }
    struct stat full {};
    ASSERT_EQ(stat("/dev/full", &full), 0);
    EXPECT_TRUE(S_ISCHR(full.st_mode)) << "/dev/full is still the device";
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "link.png"));
    EXPECT_TRUE(Picture((dir / "link.png").string()).Loaded());
    EXPECT_TRUE(ReadFile(dir / "kept.png") == "kept") << "what the link pointed to is left alone";
}

// The frame that builds the battle draws what the state line reports: the header, and no dialog over it.
TEST(DriverWindow, TheFrameThatBuildsTheBattleShowsNoDialog) {
    REQUIRE_DISPLAY();
    const std::filesystem::path dir = Folder("build-frame");
    const std::string building = (dir / "frame2.png").string(), settled = (dir / "frame60.png").string();
    hexfuse::testing::DriverProcess game({"--data-dir", dir.string(), "--script", "-"});
    game.Send("frames 2");
    const json state = game.State();
    game.Send("shot " + building);
    game.Send("frames 58");
    game.Send("shot " + settled);
    const auto ended = game.Finish();
    ASSERT_EQ(ended.status, 0) << ended.err;
    for (const auto& [menu, active] : state["menus"].items())
        EXPECT_EQ(active, menu == "menuBattle") << menu;

    // A dialog dims the whole screen behind its panel: the background's edges, clear of the board and
    // the offered blocks, look as they do once the battle has settled with no dialog open.
    Picture first(building), later(settled);
    ASSERT_TRUE(first.Loaded() && later.Loaded());
    const int w = first.Width(), h = first.Height();
    for (const auto& [x, y] : {std::pair{w / 30, h / 2}, std::pair{w - w / 30, h / 2},
                               std::pair{w / 30, h - h / 30}, std::pair{w - w / 30, h - h / 30}})
        EXPECT_TRUE(first.At(x, y).Near(later.At(x, y), 6))
            << "at (" << x << ", " << y << "): " << first.At(x, y) << " against " << later.At(x, y);
}

}  // namespace
