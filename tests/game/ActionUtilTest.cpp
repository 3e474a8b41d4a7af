// The hand-written animation routines: when their first and last steps come, what they write at the
// end, and the drag threshold.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Graphic.h"
#include "pools/PoolEntityCtrl.h"
#include "presentation/ActionUtil.h"
#include "tests/game/ViewFixture.h"

namespace hexfuse {
namespace {

struct Host : engine::Component {};

class Actions : public ViewFixture {
protected:
    // A frame first, so the frame time that a routine's first step adds is a real one.
    Actions() { RunFrames(1); }
    engine::GameObject& hostObject = engine.CreateObject("host");
    Host& host = hostObject.AddComponent<Host>();
    engine::GameObject& target = engine.CreateObject("target");
};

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
    ActionUtil::ScaleUI(&host, &target, {1.5f, 1.5f, 1.5f}, 0.2f, 2);
    // The first step, inside the call, already counts one frame.
    RunFrames(11);
    EXPECT_NEAR(target.transform().LocalScale().x, 1.5f, 1e-5) << "the first pass ends at the far scale";
    RunSeconds(0.3);
    EXPECT_EQ(target.transform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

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
    sprite.SetColor({0, 1, 0, 0});
    ActionUtil::FadeInOutSprite(&host, &target, 0.2f, 0.1f, 0.1f, false);
    RunSeconds(1);
    EXPECT_EQ(sprite.GetColor(), (engine::Color{0, 1, 0, 0.8f})) << "without forever it stays faded in";
}

TEST_F(Actions, ScaleGameObjectStepsThroughItsScales) {
    ActionUtil::ScaleGameObject(&host, &target, {{2, 2, 2}, {1, 1, 1}}, {0.1f, 0.1f});
    RunSeconds(0.1);
    EXPECT_NEAR(target.transform().LocalScale().x, 2, 0.2f);
    RunSeconds(0.12);
    EXPECT_EQ(target.transform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Actions, RoutinesStopWithTheirHost) {
    ActionUtil::Scale(&host, &target, {3, 3, 3}, 1);
    RunSeconds(0.2);
    const float reached = target.transform().LocalScale().x;
    hostObject.SetActive(false);
    RunSeconds(1);
    EXPECT_EQ(target.transform().LocalScale().x, reached);
}

TEST_F(Actions, DragThresholdGrowsWithDensityOnly) {
    struct Case {
        float dpi;
        float threshold;
    };
    for (const Case& c : std::vector<Case>{{480, 30}, {160, 10}, {120, 10}}) {
        engine.GetInput().SetDragThresholdPixels(10);
        engine.SetScreenDpi(c.dpi);
        ActionUtil::FixDragThreshold();
        EXPECT_EQ(engine.GetInput().DragThresholdPixels(), c.threshold) << c.dpi << " dpi";
    }
}

TEST_F(Actions, SafeReleaseGivesBackOnlyPooledChildren) {
    engine::GameObject* digit = PoolCtrl::Instance()->GetObject(EntityType::Digit);
    digit->SetParent(&target);
    engine::GameObject& plain = engine.CreateObject("plain", &target);
    ActionUtil::SafeReleaseChildInPool(&target);
    EXPECT_FALSE(digit->ActiveSelf());
    EXPECT_EQ(digit->Parent(), &target) << "released children stay where they are";
    EXPECT_TRUE(plain.ActiveSelf());
}

}  // namespace
}  // namespace hexfuse
