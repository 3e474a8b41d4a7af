// The window settings file: what a run leaves is what the next one reads, and a damaged file is logged
// and ignored member by member, never crashing the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/services/AssetFolder.h"

namespace {

using engine::ReadWindowPlacement;
using engine::WindowPlacement;

std::filesystem::path Folder() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hexfuse-placement-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(WindowPlacement, WhatIsWrittenIsReadBack) {
    const auto file = Folder() / "sub" / "window.json";
    std::filesystem::remove_all(file.parent_path());
    WindowPlacement placement;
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
        std::ofstream(file, std::ios::trunc) << c.text;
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
    std::ofstream(huge) << std::string(100000, ' ') << R"({"width":600,"height":900})";
    EXPECT_FALSE(ReadWindowPlacement(huge).width.has_value());
    EXPECT_FALSE(ReadWindowPlacement(Folder() / "missing.json").width.has_value());
}

TEST(AssetFolder, InstalledFirstThenTheBuildTree) {
    const auto root = Folder() / "prefix";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin" / "assets" / "sprites");
    const auto program = root / "bin" / "game";
    EXPECT_EQ(engine::FindAssetFolder(program, "game", "sprites"), root / "bin" / "assets");
    std::filesystem::create_directories(root / "share" / "game" / "sprites");
    EXPECT_EQ(engine::FindAssetFolder(program, "game", "sprites"), root / "share" / "game");
    EXPECT_EQ(engine::FindAssetFolder(program, "other", "nothing"), std::nullopt);
}

}  // namespace
