// The window settings file: what a run leaves is what the next one reads, and a damaged file is logged
// and ignored member by member, never crashing the start; what it holds is fitted to the displays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/services/AssetFolder.h"

namespace {

using engine::ReadWindowPlacement;
using engine::WindowPlacement;

// The process id keeps test runs going on at the same time out of each other's files. The folder
// stays between tests of one run, so each test uses its own names or clears what it needs.
std::filesystem::path Folder() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hexfuse-placement-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(WindowPlacement, WhatIsWrittenIsReadBack) {
    const auto file = Folder() / "sub" / "window.json";
    // With the subfolder gone, the writer has to create it, and no older file can satisfy the
    // read.
    std::filesystem::remove_all(file.parent_path());
    WindowPlacement placement;
    // A negative x is a valid position, as on a display to the left of the primary one, and must
    // survive the round trip.
    placement.x = -40;
    placement.y = 30;
    placement.width = 700;
    placement.height = 1100;
    placement.fullscreen = true;
    engine::WriteWindowPlacement(file, placement);
    const WindowPlacement read = ReadWindowPlacement(file);
    EXPECT_EQ(read.x, -40);
    EXPECT_EQ(read.y, 30);
    EXPECT_EQ(read.width, 700);
    EXPECT_EQ(read.height, 1100);
    EXPECT_TRUE(read.fullscreen);
}

TEST(WindowPlacement, BadValuesAreIgnoredWithALogLine) {
    struct Case {
        const char* text;
        bool sized, placed, fullscreen, logged;
    };
    // Width and height stand or fall together, and so do x and y, but the two pairs are judged
    // apart: a y of 9e300 costs the position and keeps the size. An x without y is dropped without
    // a log line, while a value of the wrong type or out of range is logged.
    const Case cases[] = {
        {R"({"x":1,"y":2,"width":600,"height":900,"fullscreen":false})", true, true, false, false},
        {"", false, false, false, true},
        {"not json", false, false, false, true},
        {"[1,2]", false, false, false, true},
        {R"({"width":50,"height":900})", false, false, false, true},
        {R"({"width":600.5,"height":900})", false, false, false, true},
        {R"({"width":99999999999,"height":900})", false, false, false, true},
        {R"({"width":"600","height":900})", false, false, false, true},
        {R"({"x":5,"width":600,"height":900})", true, false, false, false},
        {R"({"x":5,"y":9e300,"width":600,"height":900})", true, false, false, true},
        {R"({"fullscreen":1})", false, false, false, true},
        {R"({"fullscreen":true})", false, false, true, false},
    };
    const auto file = Folder() / "window.json";
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(file, std::ios::trunc) << c.text;
        // Cleared for each row, so a line logged for an earlier text is not counted for this one.
        engine::Log::Clear();
        const WindowPlacement read = ReadWindowPlacement(file);
        EXPECT_EQ(read.width.has_value(), c.sized) << c.text;
        EXPECT_EQ(read.width.has_value(), read.height.has_value()) << c.text;
        EXPECT_EQ(read.x.has_value(), c.placed) << c.text;
        EXPECT_EQ(read.x.has_value(), read.y.has_value()) << c.text;
        EXPECT_EQ(read.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(!engine::Log::Lines().empty(), c.logged) << c.text;
    }
}

TEST(WindowPlacement, AFolderOrAHugeFileIsNoSettingsFile) {
    const auto dir = Folder() / "window-dir.json";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(ReadWindowPlacement(dir).width.has_value());
    const auto huge = Folder() / "huge.json";
    // JSON allows leading spaces, so this text would parse to a valid size. Only its length can be
    // the reason to refuse it.
    std::ofstream(huge) << std::string(100000, ' ') << R"({"width":600,"height":900})";
    EXPECT_FALSE(ReadWindowPlacement(huge).width.has_value());
    EXPECT_FALSE(ReadWindowPlacement(Folder() / "missing.json").width.has_value());
}

TEST(WindowPlacement, IsFittedToTheDisplayItIsOn) {
    using engine::DisplayArea;
    // A primary display under a 30-pixel panel, and a smaller one to its right.
    const std::vector<DisplayArea> displays = {{0, 30, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::optional<int> x, y, width, height;  // remembered
        std::optional<int> fx, fy;               // fitted; no position is centred
        int fwidth, fheight;
        bool logged;
    };
    // A window reaching past an edge is pushed back by its own size: x 1700 becomes 1920 - 600 =
    // 1320, and y 1000 becomes 30 + 1050 - 900 = 180. A size is cut to the display first, so
    // height 1500 on the second one becomes 1024 at y 0. In these rows a log line goes with a cut
    // size, not with a mere move.
    const Case cases[] = {
        {"a window that fits", 100, 80, 600, 900, 100, 80, 600, 900, false},
        {"one that fits on the second display", 2000, 20, 600, 900, 2000, 20, 600, 900, false},
        {"no position: the default size, centred", {}, {}, {}, {}, {}, {}, 540, 960, false},
        {"larger than every display", {}, {}, 16384, 16384, {}, {}, 1920, 1050, true},
        {"larger, placed on the first", 100, 80, 16384, 16384, 0, 30, 1920, 1050, true},
        {"taller than the second display it is on", 2000, 20, 600, 1500, 2000, 0, 600, 1024, true},
        {"half off the right edge, title bar showing", 1700, 80, 600, 900, 1320, 80, 600, 900, false},
        {"below the bottom, title bar showing", 100, 1000, 600, 900, 100, 180, 600, 900, false},
        {"a position only, with the default size", 1700, 80, {}, {}, 1380, 80, 540, 960, false},
        {"on no display: centred on the primary one", 90000, 90000, 16384, 600, {}, {}, 1920, 600, true},
    };
    for (const Case& c : cases) {
        WindowPlacement placement;
        placement.x = c.x;
        placement.y = c.y;
        placement.width = c.width;
        placement.height = c.height;
        engine::Log::Clear();
        // 540 x 960 is the size used when none is remembered. The first display in the list serves
        // as the primary one.
        const WindowPlacement fitted = engine::FitToDisplays(placement, 540, 960, displays);
        EXPECT_EQ(fitted.x, c.fx) << c.what;
        EXPECT_EQ(fitted.y, c.fy) << c.what;
        EXPECT_EQ(fitted.width, c.fwidth) << c.what;
        EXPECT_EQ(fitted.height, c.fheight) << c.what;
        EXPECT_EQ(!engine::Log::Lines().empty(), c.logged) << c.what;
    }
}

TEST(AssetFolder, InstalledFirstThenTheBuildTree) {
    const auto root = Folder() / "prefix";
    // A share folder left from an earlier run would win at once and fail the first expectation,
    // which needs the build tree alone.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin" / "assets" / "sprites");
    // Only the path matters: the program file itself is not created.
    const auto program = root / "bin" / "game";
    EXPECT_EQ(engine::FindAssetFolder(program, "game", "sprites"), root / "bin" / "assets");
    std::filesystem::create_directories(root / "share" / "game" / "sprites");
    // Both folders exist now, so this checks the order of the search and not just that the folder
    // is found. A candidate counts when it holds the named subfolder.
    EXPECT_EQ(engine::FindAssetFolder(program, "game", "sprites"), root / "share" / "game");
    EXPECT_EQ(engine::FindAssetFolder(program, "other", "nothing"), std::nullopt);
}

}  // namespace
