// Tweens of UI widgets: single-axis moves of one rectangle run side by side without undoing each other,
// a punch ends exactly where it began, and a fade changes only the alpha.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// One panel with a known position and colour, both different from the end values used below, so a
// value written by mistake shows.
class UiTweens : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& canvas = engine.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& panel = engine.CreateObject("panel", &canvas);
        rt = &panel.AddComponent<RectTransform>();
        rt->SetAnchoredPosition({10, 20});
        image = &panel.AddComponent<Image>(nullptr, Color(0.2f, 0.4f, 0.6f, 1));
    }
    // Whole frames at 60 a second. The added half rounds to the nearest count, since a product
    // just under 15 would otherwise be cut to 14 and stop a tween one frame early.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.Frame(1 / 60.f);
    }
    Handle<RectTransform> Rect() { return rt->gameObject().HandleOf(rt); }

    Engine engine;
    RectTransform* rt = nullptr;
    Image* image = nullptr;
};

TEST_F(UiTweens, AxisMovesOfOneRectangleBothLand) {
    engine.Tweens()
        .Sequence()
        .Append(TweenAnchorPosX(Rect(), 100, 0.5f))
        .Join(TweenAnchorPosY(Rect(), -50, 0.25f));
    // The y move is over here while x is halfway through its time, so both have written to the
    // same position for 15 frames.
    Run(0.25f);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, -50);
    EXPECT_GT(rt->AnchoredPosition().x, 10) << "the y tween must not write back the x it started with";
    Run(0.25f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{100, -50}));
}

TEST_F(UiTweens, APunchEndsExactlyWhereItBegan) {
    engine.Tweens().Play(TweenPunchAnchorPos(Rect(), {0, 25}, 0.2f, 7, 1));
    Run(0.1f);
    // Halfway through, the panel must be displaced, or the exact return below would also pass for
    // a punch that does nothing.
    EXPECT_NE(rt->AnchoredPosition(), (Vec2{10, 20}));
    Run(0.1f);
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{10, 20}));
}

TEST_F(UiTweens, AFadeKeepsTheColour) {
    engine.Tweens().Play(TweenFade(image->gameObject().HandleOf(image), 0.25f, 0.2f));
    Run(0.2f);
    // Red, green and blue are compared as well, so a fade that writes a whole new colour fails.
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
