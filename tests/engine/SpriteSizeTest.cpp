// A sprite's design size, read from its SVG root's width and height by ReadSvgSize; a library reads
// it from the start of each file, wherever in the file the root's tag ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/Sprite.h"
#include "tests/support/Files.h"

namespace {

struct SizeCase {
    const char* name;
    const char* svg;
    // Whether a size is expected at all; when false, width and height are placeholders that are
    // not compared.
    bool read;
    float width, height;
};

TEST(SvgSize, ReadsTheRootsWidthAndHeight) {
    // A size needs both values, as positive numbers with an optional px, on the root tag itself.
    // Attribute names must match whole: stroke-width="4" is passed over and width="10" is taken.
    const SizeCase cases[] = {
        {"plain numbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">)", true,
         1080, 1920},
        {"pixels and fractions", R"(<svg width = "44.5px" height="65px" viewBox="0 0 44 65">)", true, 44.5f,
         65},
        {"after a declaration and a comment",
         "<?xml version=\"1.0\"?>\n<!-- art -->\n<svg height=\"3\" width=\"2\">", true, 2, 3},
        {"a name that ends in width first", R"(<svg stroke-width="4" width="10" height="20">)", true, 10, 20},
        {"a percentage", R"(<svg width="100%" height="20">)", false, 0, 0},
        {"only a child's size", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)", false, 0,
         0},
        {"no height", R"(<svg width="10">)", false, 0, 0},
        {"a zero width", R"(<svg width="0" height="10">)", false, 0, 0},
        {"no svg root", R"(<html width="10" height="10">)", false, 0, 0},
    };
    for (const SizeCase& c : cases) {
        engine::Vec2 size;
        EXPECT_EQ(engine::ReadSvgSize(c.svg, size), c.read) << c.name;
        if (c.read) {
            EXPECT_FLOAT_EQ(size.x, c.width) << c.name;
            EXPECT_FLOAT_EQ(size.y, c.height) << c.name;
        }
    }
}

TEST(SvgSize, ALibraryReadsTheSizeWhereverTheRootTagEnds) {
    const auto folder = hexfuse::testing::FreshFolder("sprite-sizes");
    const std::string root = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="40">)";
    const std::string body = "<rect width=\"30\" height=\"40\"/></svg>";
    struct FileCase {
        const char* name;
        std::string text;
    };
    // The long comment puts the root tag at offset 3008. In across_a_block the 63-character tag
    // starts at offset 1004, so byte 1024 falls inside it and width and height lie beyond. The tag
    // in cut_short never closes.
    const FileCase files[] = {
        {"first", root + body},
        {"after_a_long_comment", "<!--" + std::string(3000, '-') + "-->\n" + root + body},
        // Its root tag starts in one block of the read and ends in the next.
        {"across_a_block", std::string(1024 - 20, ' ') + root + body},
        {"cut_short", "<svg width=\"30\""},
    };
    for (const FileCase& file : files)
        hexfuse::testing::WriteFile(folder / (std::string(file.name) + ".svg"), file.text);
    engine::SpriteLibrary library;
    // Three of the four files count: cut_short has a width but neither a height nor an end to its
    // tag.
    EXPECT_EQ(library.LoadFolder(folder.string()), 3);
    // Sprites are looked up by file name without the extension. All three share one root tag, so
    // the same 30 by 40 must come out whatever stands before it.
    for (const char* name : {"first", "after_a_long_comment", "across_a_block"}) {
        const engine::Sprite* sprite = library.Get(name);
        // Has to stop the test on null, since the next lines read through the pointer.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FLOAT_EQ(sprite->designSize.x, 30) << name;
        EXPECT_FLOAT_EQ(sprite->designSize.y, 40) << name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
