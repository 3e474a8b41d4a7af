// Long values in the header's pills: a 12-digit record and 7-digit coins stay inside their pills, clear
// of the coin pill and the shop button beside them, at the phone's half and full size.
#include <gtest/gtest.h>

#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using windowtest::Picture;

// Edges in picture pixels. BrightPixels reads right and bottom as exclusive, one past the last
// pixel scanned.
struct ScreenRect {
    int left, top, right, bottom;
};

class HeaderFit : public hexfuse::testing::GameFixture {
protected:
    // Looks the widget up under "menuBattle" only. A missing one fails the test but yields an
    // all-zero rectangle, so the caller carries on without a null dereference.
    ScreenRect RectOf(const char* name) {
        engine::GameObject* header = Engine().Find("menuBattle");
        engine::GameObject* widget = header ? header->Find(name) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        if (!widget)
            return {};
        auto* rt = widget->GetComponent<engine::RectTransform>();
        const engine::UiBox box = rt->WorldBox();
        const engine::Vec2 a = rt->GetCanvas()->CanvasToScreen(box.min);
        const engine::Vec2 b = rt->GetCanvas()->CanvasToScreen(box.max);
        // Either mapped corner may be the upper or left one, so the edges are sorted; the scan in
        // BrightPixels needs top <= bottom.
        return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
    }
    // Pixels of the light text colours in the columns [left, right) of the pill's middle rows.
    static int BrightPixels(const Picture& picture, const ScreenRect& rows, int left, int right) {
        int count = 0;
        // Skips a quarter of the height at both ends: for rows 100 to 140 the inset is 10, and
        // rows 110 to 129 are scanned.
        const int inset = (rows.bottom - rows.top) / 4;
        for (int y = rows.top + inset; y < rows.bottom - inset; ++y)
            for (int x = std::max(0, left); x < std::min(picture.Width(), right); ++x) {
                const windowtest::Rgb c = picture.At(x, y);
                // Blue is not tested, so white and yellowish text both count.
                count += c.r > 170 && c.g > 130;
            }
        return count;
    }
};

TEST_F(HeaderFit, LongValuesStayInsideTheirPills) {
    REQUIRE_DISPLAY();
    for (const engine::Vec2 size : {engine::Vec2{540, 960}, engine::Vec2{1080, 1920}}) {
        SCOPED_TRACE(size.x);
        preferences.SetString("Setting_KeyRecord", "123456789012");
        preferences.SetInt("Setting_KeyCoin", 1234567);
        engine::SdlBackendOptions options;
        options.windowWidth = static_cast<int>(size.x);
        options.windowHeight = static_cast<int>(size.y);
        options.vsync = false;
        options.audio = false;
        StartGame(3, std::make_unique<engine::SdlBackend>(options));
        Frames(2);
        // The process id keeps test processes running side by side from overwriting each other's
        // picture; the second size reuses the path after the first picture is checked.
        const std::string path = testing::TempDir() + "header-fit-" + std::to_string(getpid()) + ".png";
        std::string error;
        ASSERT_TRUE(backend->SaveScreenshot(Engine(), path, error)) << error;
        const Picture picture(path);
        ASSERT_TRUE(picture.Loaded());

        const ScreenRect record = RectOf("record");
        const ScreenRect coins = RectOf("coins");
        const ScreenRect shop = RectOf("shopBtn");
        // Comes to 2 pixels at both sizes: 540 / 540 = 1 is raised to 2, and 1080 / 540 = 2.
        const int margin = std::max(2, static_cast<int>(size.x / 540));
        // Without these two checks, the zero counts below would also pass on a header that drew no
        // text.
        EXPECT_GT(BrightPixels(picture, record, record.left, record.right), 0) << "the record is drawn";
        EXPECT_GT(BrightPixels(picture, coins, coins.left, coins.right), 0) << "the coins are drawn";
        EXPECT_EQ(BrightPixels(picture, record, record.right + margin, coins.left - margin), 0)
            << "the record runs out of its pill";
        EXPECT_EQ(BrightPixels(picture, coins, coins.right + margin, shop.left - margin), 0)
            << "the coins run out of their pill towards the shop button";
    }
}

}  // namespace
