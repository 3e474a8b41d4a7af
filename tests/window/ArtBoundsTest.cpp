// Every sprite's art stays inside its own box: a shape that reaches past the view box is cut flat where
// the sprite is drawn (a leaf sawn off, a ring with flat sides). Each sprite is drawn with a margin of
// its size around the box, and the margin must stay clear.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/sdl/SvgRaster.h"

namespace {

using namespace engine;

// The root's width and height, its design size.
Vec2 DesignSize(const std::string& svg) {
    static const std::regex width(R"re(<svg[^>]*\swidth\s*=\s*"([0-9.]+))re");
    static const std::regex height(R"re(<svg[^>]*\sheight\s*=\s*"([0-9.]+))re");
    std::smatch w, h;
    if (!std::regex_search(svg, w, width) || !std::regex_search(svg, h, height))
        return {};
    return {std::stof(w[1].str()), std::stof(h[1].str())};
}

TEST(ArtBounds, NoSpriteDrawsOutsideItsBox) {
    // A quarter of the sprite's size on every side; drawn at a scale where a pixel is a design unit.
    constexpr float kMargin = 0.25f;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HEXFUSE_ASSET_DIR "/sprites")) {
        if (entry.path().extension() != ".svg")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const Vec2 design = DesignSize(text.str());
        ASSERT_GT(design.x * design.y, 0) << "the root names its width and height";
        const float mx = design.x * kMargin, my = design.y * kMargin;
        const std::string padded =
            CropSvg(text.str(), design, -mx, -my, design.x + 2 * mx, design.y + 2 * my);
        const int width = static_cast<int>(design.x + 2 * mx), height = static_cast<int>(design.y + 2 * my);
        std::string error;
        const Raster raster =
            RasteriseSvg(padded, {design.x + 2 * mx, design.y + 2 * my}, {{width, height}, {}}, 1, error);
        ASSERT_FALSE(raster.Empty()) << error;
        // Pixels in the margin, a pixel clear of the box for the edge's own smoothing.
        int outside = 0;
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x) {
                const bool inBox =
                    x >= mx - 1 && x < mx + design.x + 1 && y >= my - 1 && y < my + design.y + 1;
                if (!inBox && (raster.pixels[y * raster.width + x] >> 24) > 8)
                    ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels drawn outside the box";
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
