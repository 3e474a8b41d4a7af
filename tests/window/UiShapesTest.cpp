// The radial fill's outline: a clockwise fan from 12 o'clock that keeps every corner it passes.

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/UiShapes.h"

namespace {

using engine::Vec2;

TEST(UiShapesTest, SectorTurnsClockwiseFromTwelveThroughTheCornersItPasses) {
    // A square around the origin on screen (y down): its top edge is at y = -1.
    const std::vector<Vec2> square = engine::UiShapes::Rectangle({-1, -1}, {1, 1});
    struct Case {
        float fraction;
        std::vector<Vec2> fan;
    };
    const Case cases[] = {
        {0, {}},
        {0.125f, {{0, 0}, {0, -1}, {1, -1}}},
        {0.25f, {{0, 0}, {0, -1}, {1, -1}, {1, 0}}},
        {0.6f, {{0, 0}, {0, -1}, {1, -1}, {1, 1}, {-0.72654f, 1}}},
        {0.7f, {{0, 0}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, 0.32492f}}},
        {1, {{0, 0}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {0, -1}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> fan = engine::UiShapes::Sector(square, {0, 0}, c.fraction);
        ASSERT_EQ(fan.size(), c.fan.size()) << "fraction " << c.fraction;
        for (std::size_t i = 0; i < fan.size(); ++i) {
            EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-4) << "fraction " << c.fraction << ", point " << i;
            EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-4) << "fraction " << c.fraction << ", point " << i;
        }
    }
}

}  // namespace
