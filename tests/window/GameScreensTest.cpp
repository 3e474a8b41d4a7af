// The real game in a window: every number's cell and both block kinds, a merge and an explosion caught
// mid-animation, and the header at the phone's full size. Pixels at cell faces prove the colours; the
// pictures are kept under HEXFUSE_SHOTS (when set) to be looked at.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CellCtrl.h"
#include "scenes/Palette.h"
#include "scenes/UiKit.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "tests/support/GameFixture.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using windowtest::Picture;
using windowtest::Rgb;

class GameScreens : public hexfuse::testing::GameFixture {
protected:
    void StartInWindow(int width = 540, int height = 960) {
        engine::SdlBackendOptions options;
        options.windowWidth = width;
        options.windowHeight = height;
        options.vsync = false;
        options.audio = false;
        StartGame(3, std::make_unique<engine::SdlBackend>(options));
    }
    std::string Shot(const std::string& name) { return windowtest::SaveShot(*backend, Engine(), name); }
    // The pixel at a world position.
    Rgb At(const Picture& picture, engine::Vec3 world) {
        const engine::Vec2 p = Engine().MainCamera()->WorldToScreenPoint(world);
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A point of a slot's upper face clear of its digit.
    static engine::Vec3 FaceOf(Coor c) {
        return BattleCtrl::GetCellPos(c.Row, c.Col) + engine::Vec3(0, 0.85f, 0);
    }
};

TEST_F(GameScreens, EveryNumberAndBothBlockKinds) {
    REQUIRE_DISPLAY();
    StartInWindow();
    const std::vector<Coor> slots = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 0}, {3, 1}, {3, 3}};
    for (int n = 1; n <= 8; ++n)
        PutCell(slots[n - 1], n);
    OfferBlock(0, {3});
    OfferBlock(1, {4, 5});
    Frames(2);
    Picture picture(Shot("numbers.png"));
    ASSERT_TRUE(picture.Loaded());
    const hexfuse::CellPalette& palette = hexfuse::BoardPalette();
    for (int n = 1; n <= 7; ++n) {
        const Rgb expected = windowtest::ToRgb(palette.colors[n - 1].colorAbove);
        EXPECT_TRUE(At(picture, FaceOf(slots[n - 1])).Near(expected, 28))
            << "number " << n << ": " << At(picture, FaceOf(slots[n - 1])) << " for " << expected;
    }
    const Rgb background = windowtest::ToRgb(hexfuse::Setting::BgColor);
    EXPECT_FALSE(At(picture, FaceOf(slots[7])).Near(background, 40)) << "the 8 is drawn";
}

TEST_F(GameScreens, AMergeAndAnExplosionMidWay) {
    REQUIRE_DISPLAY();
    StartInWindow();
    PutCell({2, 1}, 2);
    PutCell({2, 3}, 2);
    OfferBlock(0, {2});
    DragBlockTo(0, {2, 2});
    // The two cells slide in for 0.15 s; the flash peaks 0.2 s into the merge animation.
    Seconds(0.3);
    Picture merge(Shot("merge.png"));
    ASSERT_TRUE(merge.Loaded());
    UntilWaitingInput();
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{2, 2, 3}}));

    // Around the drop slot [1, 2]: two more 8s, and cells for the blast to take.
    PutCell({1, 3}, 8);
    PutCell({2, 3}, 8);
    PutCell({1, 1}, 4);
    PutCell({0, 1}, 6);
    PutCell({3, 2}, 5);
    OfferBlock(1, {8});
    DragBlockTo(1, {1, 2});
    // 0.15 s of sliding, then the flash is at full strength from 0.45 s into the explosion.
    Seconds(0.15 + 0.4);
    Picture burst(Shot("explosion.png"));
    ASSERT_TRUE(burst.Loaded());
    const Rgb centre = At(burst, BattleCtrl::GetCellPos(1, 2));
    EXPECT_GT(centre.r + centre.g + centre.b, 3 * 200) << "the flash is bright at its centre: " << centre;
    UntilWaitingInput();
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{3, 2, 5}}))
        << "the blast spares what lies outside it";
}

TEST_F(GameScreens, AChainShowsItsCombo) {
    REQUIRE_DISPLAY();
    StartInWindow();
    for (Coor c : {Coor(2, 1), Coor(2, 3)})
        PutCell(c, 2);
    for (Coor c : {Coor(1, 1), Coor(1, 2), Coor(3, 2)})
        PutCell(c, 3);
    OfferBlock(0, {2});
    DragBlockTo(0, {2, 2});
    // First merge: 0.15 s of sliding and 0.44 s of animation; the second group then slides for 0.15 s
    // and its combo popup rises for 1.4 s.
    Seconds(0.15 + 0.44 + 0.15 + 0.3);
    Picture picture(Shot("combo.png"));
    ASSERT_TRUE(picture.Loaded());
    UntilWaitingInput();
    EXPECT_EQ(Score(), 6 + 3 * 4 * 3);
}

TEST_F(GameScreens, TheHeaderAtFullPhoneSize) {
    REQUIRE_DISPLAY();
    preferences.SetInt(hexfuse::Setting::KeyPlayCount, 5);
    preferences.SetString(hexfuse::Setting::KeyRecord, "12345");
    preferences.SetInt(hexfuse::Setting::KeyCoin, 250);
    StartInWindow(1080, 1920);
    Frames(30);
    Picture picture(Shot("header-1080.png"));
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 1080);
    ASSERT_EQ(picture.Height(), 1920);

    const hexfuse::MenuBattleCtrl& header = *hexfuse::MenuCtrl::Instance()->menuBattle;
    ASSERT_EQ(header.recordTxt->GetText(), "12345");
    ASSERT_EQ(header.coinTxt->GetText(), "250");
    // The picture's pixel of a canvas point.
    const auto pixel = [&](const engine::RectTransform& rect, engine::Vec2 canvasPoint) {
        const engine::Vec2 p = rect.GetCanvas()->CanvasToScreen(canvasPoint);
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Rgb pill = windowtest::ToRgb(hexfuse::ui::palette::Panel);
    struct Counter {
        const char* name;
        const engine::Text* value;
    };
    for (const Counter& c : {Counter{"record", header.recordTxt}, Counter{"coins", header.coinTxt}}) {
        SCOPED_TRACE(c.name);
        const auto& pillRect = *c.value->gameObject().Parent()->GetComponent<engine::RectTransform>();
        const engine::UiBox box = pillRect.WorldBox();
        // The pill's colour just inside its right end, clear of the icon and of the digits.
        const Rgb end = pixel(pillRect, {box.max.x - box.Size().y / 2, box.Center().y});
        EXPECT_TRUE(end.Near(pill, 12)) << end << " for " << pill;
        // The digits: pixels across the value's middle line that stand out from the pill.
        const auto& valueRect = *c.value->gameObject().GetComponent<engine::RectTransform>();
        const engine::UiBox text = valueRect.WorldBox();
        int inked = 0;
        for (float x = text.min.x; x < text.max.x; x += 1)
            if (!pixel(valueRect, {x, text.Center().y}).Near(pill, 60))
                ++inked;
        EXPECT_GT(inked, 12) << "the digits are drawn";
    }
    // The score's digit "0" sits at the header's middle, in the background's colour band: its middle row
    // crosses the glyph's strokes.
    const auto& scoreRect = *header.scoreTxt->gameObject().GetComponent<engine::RectTransform>();
    const engine::UiBox score = scoreRect.WorldBox();
    const Rgb background = pixel(scoreRect, {score.min.x + 4, score.Center().y});
    int inked = 0;
    for (float x = score.min.x; x < score.max.x; x += 1)
        if (!pixel(scoreRect, {x, score.Center().y}).Near(background, 60))
            ++inked;
    EXPECT_GT(inked, 8) << "the score is drawn";
}

}  // namespace
