// The hand-written animation routines: when their first and last steps come, what they write at the
// end, and the drag threshold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "pools/PoolEntityCtrl.h"
#include "presentation/ActionUtil.h"
#include "tests/game/ViewFixture.h"

namespace hexfuse {
namespace {

// Has no behaviour of its own: it is the component that the routines run on, and they end with it.
struct Host : engine::Component {};

// Routines run on one object and act on another, so a test can stop the host without touching the
// target.
class Actions : public ViewFixture {
protected:
    // A frame first, so the frame time that a routine's first step adds is a real one.
    Actions() { RunFrames(1); }
    engine::GameObject& hostObject = engine.CreateObject("host");
    Host& host = hostObject.AddComponent<Host>();
    engine::GameObject& target = engine.CreateObject("target");
};

// Even a delay of 0 does not call back inside the call itself: the caller finishes its own work
// first, and the action then runs exactly once.
TEST_F(Actions, RunActionWithNoDelayWaitsForTheNextResumption) {
    int calls = 0;
    ActionUtil::RunAction(&host, 0, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, ScaleUIGoesThereAndBack) {
    // Two passes of 0.2 s each: 12 frames out to 1.5 and 12 back. With one step taken in the call,
    // 11 more frames reach the far end.
    ActionUtil::ScaleUI(&host, &target, {1.5f, 1.5f, 1.5f}, 0.2f, 2);
    // The first step, inside the call, already counts one frame.
    RunFrames(11);
    EXPECT_NEAR(target.transform().LocalScale().x, 1.5f, 1e-5) << "the first pass ends at the far scale";
    RunSeconds(0.3);
    // The way back must land on exactly 1, without a remainder from the steps.
    EXPECT_EQ(target.transform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

// The delay starts when the fade is over: alpha reaches 0 at 0.3 s and the object goes inactive at
// 0.3 + 0.2 = 0.5 s. The checks stand 0.05 s to either side, so a frame more or less does not
// matter.
TEST_F(Actions, FadeOutUIFadesNowAndDeactivatesAfterTheDelay) {
    auto& image = target.AddComponent<engine::Image>();
    engine::GameObject& child = engine.CreateObject("child", &target);
    auto& text = child.AddComponent<engine::Text>("x");
    ActionUtil::FadeOutUI(&host, &target, 0.3f, 0.2f, false);
    RunSeconds(0.25);
    EXPECT_GT(image.Alpha(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(image.Alpha(), 0);
    EXPECT_EQ(text.Alpha(), 0) << "the whole subtree fades";
    EXPECT_TRUE(target.ActiveSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(target.ActiveSelf()) << "0.45 s";
    RunSeconds(0.1);
    EXPECT_FALSE(target.ActiveSelf()) << "0.55 s";
}

TEST_F(Actions, AFadeKeepsTheColour) {
    auto& image = target.AddComponent<engine::Image>(nullptr, engine::Color(1, 0, 0, 1));
    ActionUtil::FadeUI(&host, &target, 0.2f, 0.5f, 0);
    RunSeconds(0.3);
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 0.5f}));

    auto& sprite = target.AddComponent<engine::SpriteRenderer>();
    // Starts at alpha 0, so the result shows that the fade in has run and that the green was left
    // alone.
    sprite.SetColor({0, 1, 0, 0});
    ActionUtil::FadeInOutSprite(&host, &target, 0.2f, 0.1f, 0.1f, false);
    RunSeconds(1);
    EXPECT_EQ(sprite.GetColor(), (engine::Color{0, 1, 0, 0.8f})) << "without forever it stays faded in";
}

TEST_F(Actions, ScaleGameObjectStepsThroughItsScales) {
    ActionUtil::ScaleGameObject(&host, &target, {{2, 2, 2}, {1, 1, 1}}, {0.1f, 0.1f});
    RunSeconds(0.1);
    // The tolerance covers a frame of the next step: from 2 to 1 in 6 frames is about 0.17 a frame
    // at an even pace.
    EXPECT_NEAR(target.transform().LocalScale().x, 2, 0.2f);
    RunSeconds(0.12);
    EXPECT_EQ(target.transform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Actions, RoutinesStopWithTheirHost) {
    ActionUtil::Scale(&host, &target, {3, 3, 3}, 1);
    RunSeconds(0.2);
    // At an even pace from 1 to 3 over 1 s, 0.2 s gives about 1.4, so the bounds below allow for a
    // few frames either way.
    const float reached = target.transform().LocalScale().x;
    EXPECT_GT(reached, 1.3f) << "it was moving";
    EXPECT_LT(reached, 2) << "it was not done";
    // The host goes inactive, not the target. The scale stays where it was: stopping neither
    // finishes the routine nor takes it back.
    hostObject.SetActive(false);
    RunSeconds(1);
    EXPECT_EQ(target.transform().LocalScale().x, reached);
}

// With a duration of 0, the UI fade and move write their end value in their first step; every other
// helper finishes at once without writing. A post action runs once either way.
TEST_F(Actions, AZeroDurationWritesOnlyForTheUiFadeAndMove) {
    // The start function gets the counter so that helpers with a post action can raise it; the
    // others ignore it. The second function tells whether the end value has arrived on the target.
    struct Case {
        const char* helper;
        std::function<void(Host&, engine::GameObject&, int&)> start;
        std::function<bool(engine::GameObject&)> wrote;
    };
    // One target carries everything the helpers act on, so the same object serves all rows.
    auto& image = target.AddComponent<engine::Image>();
    auto& sprite = target.AddComponent<engine::SpriteRenderer>();
    auto& rect = target.AddComponent<engine::RectTransform>();
    const Case cases[] = {
        {"FadeUI", [](Host& h, engine::GameObject& o, int&) { ActionUtil::FadeUI(&h, &o, 0, 0.5f, 0); },
         [&image](engine::GameObject&) { return image.Alpha() == 0.5f; }},
        {"MoveUI",
         [](Host& h, engine::GameObject& o, int&) {
             ActionUtil::MoveUI(&h, &o, {7, 7}, 0);
         },
         [&rect](engine::GameObject&) {
             return rect.AnchoredPosition() == engine::Vec2{7, 7};
         }},
        {"Scale",
         [](Host& h, engine::GameObject& o, int& done) {
             ActionUtil::Scale(&h, &o, {2, 2, 2}, 0, [&done] { ++done; });
         },
         [](engine::GameObject& o) { return o.transform().LocalScale().x == 2; }},
        {"FadeSpriteRender",
         [&sprite](Host& h, engine::GameObject&, int& done) {
             // This helper takes the renderer itself, not the object that holds it.
             ActionUtil::FadeSpriteRender(&h, &sprite, 0.5f, 0, [&done] { ++done; });
         },
         [&sprite](engine::GameObject&) { return sprite.Alpha() == 0.5f; }},
        {"MoveGameObject",
         [](Host& h, engine::GameObject& o, int&) {
             ActionUtil::MoveGameObject(&h, &o, {5, 5, 0}, 0, 0);
         },
         [](engine::GameObject& o) { return o.transform().Position().x == 5; }},
        {"ScaleGameObject",
         [](Host& h, engine::GameObject& o, int&) {
             ActionUtil::ScaleGameObject(&h, &o, {{2, 2, 2}}, {0});
         },
         [](engine::GameObject& o) { return o.transform().LocalScale().x == 2; }},
        {"ScaleUI",
         [](Host& h, engine::GameObject& o, int&) {
             ActionUtil::ScaleUI(&h, &o, {2, 2, 2}, 0, 1);
         },
         [](engine::GameObject& o) { return o.transform().LocalScale().x == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helper);
        // Back to values that differ from each row's end value, or a write by an earlier row would
        // be taken for this one's.
        image.SetAlpha(1);
        sprite.SetAlpha(1);
        rect.SetAnchoredPosition({0, 0});
        target.transform().SetPosition({0, 0, 0});
        target.transform().SetLocalScale({1, 1, 1});
        int done = 0;
        c.start(host, target, done);
        const bool expectWrite = std::string(c.helper) == "FadeUI" || std::string(c.helper) == "MoveUI";
        // Checked before any frame runs, so a write seen here was made inside the call that
        // started the routine.
        EXPECT_EQ(c.wrote(target), expectWrite) << "in the first step";
        // A few more frames catch a helper that would write late instead of not at all.
        RunFrames(3);
        EXPECT_EQ(c.wrote(target), expectWrite) << "and later";
        // Only these two rows pass a post action. Exactly 1 means it ran although nothing was
        // written, and did not run again in the later frames.
        EXPECT_EQ(done,
                  std::string(c.helper) == "Scale" || std::string(c.helper) == "FadeSpriteRender" ? 1 : 0);
    }
}

TEST_F(Actions, DragThresholdGrowsWithDensityOnly) {
    struct Case {
        float dpi;
        float threshold;
    };
    // The threshold is 10 x dpi / 160 but does not fall below the 10 it started from: 480 gives
    // 30, and 120 would give 7.5 and stays at 10.
    for (const Case& c : std::vector<Case>{{480, 30}, {160, 10}, {120, 10}}) {
        // The call below overwrites this value and also starts from it, so without the reset the
        // second row would begin at 30.
        engine.GetInput().SetDragThresholdPixels(10);
        engine.SetScreenDpi(c.dpi);
        ActionUtil::FixDragThreshold();
        EXPECT_EQ(engine.GetInput().DragThresholdPixels(), c.threshold) << c.dpi << " dpi";
    }
}

TEST_F(Actions, SafeReleaseGivesBackOnlyPooledChildren) {
    // Taken from the pool, unlike the plain child below, which the engine creates directly. That
    // origin is what the release must tell apart.
    engine::GameObject* digit = PoolCtrl::Instance()->GetObject(EntityType::Digit);
    digit->SetParent(&target);
    engine::GameObject& plain = engine.CreateObject("plain", &target);
    ActionUtil::SafeReleaseChildInPool(&target);
    // Being given back shows as being inactive. The plain child stays active, since no pool could
    // hand it out again.
    EXPECT_FALSE(digit->ActiveSelf());
    EXPECT_EQ(digit->Parent(), &target) << "released children stay where they are";
    EXPECT_TRUE(plain.ActiveSelf());
}

}  // namespace
}  // namespace hexfuse
