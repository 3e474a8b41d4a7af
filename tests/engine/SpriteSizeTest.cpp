// A sprite's design size, read from its SVG root's width and height by ReadSvgSize.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Sprite.h"

namespace {

struct SizeCase {
    const char* name;
    const char* svg;
    bool read;
    float width, height;
};

TEST(SvgSize, ReadsTheRootsWidthAndHeight) {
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

}  // namespace
