// UI layout against the 1080 x 1920 reference and the raycast that decides whether the pointer is over
// the UI, with and without a blocking group.
#include <gtest/gtest.h>

#include <limits>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"

using namespace engine;

namespace {

// Each test builds a fresh tree: a canvas with one button panel near its top, whose clicks are
// counted. The screen is half the reference in both directions, so one screen pixel is two canvas
// units.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetScreenSize({540, 960});
        canvas = &engine.CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        panel = &engine.CreateObject("panel", canvas);
        // Anchored to the middle of the top edge, 200 units down: the centre is at (540, 1920 -
        // 200) = (540, 1720) and the box runs from (340, 1620) to (740, 1820).
        panel->AddComponent<RectTransform>().Anchor({0.5f, 1}, {0, -200}, {400, 200});
        panel->AddComponent<Image>();
        button = &panel->AddComponent<Button>();
        button->AddListener("menu", "OnClickPanel", [this] { ++clicks; });
    }
    // A screen point inside the panel: canvas (540, 1720) at half scale.
    Vec2 InsidePanel() const { return {270, 100}; }
    // Press and release are queued before a single frame, so one call is a whole tap handled
    // within that frame. The release takes no position and happens where the press was.
    void Tap(Vec2 screen) {
        engine.GetInput().QueuePointerDown(screen);
        engine.GetInput().QueuePointerUp();
        engine.Frame(1 / 60.f);
    }

    Engine engine;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiFixture, LayoutScalesTheReferenceToTheScreen) {
    const UiBox box = panel->GetComponent<RectTransform>()->WorldBox();
    EXPECT_FLOAT_EQ(box.min.x, 340);
    EXPECT_FLOAT_EQ(box.max.y, 1820);
    // Canvas y grows upwards and screen y downwards: 1720 at half scale is 860 from the bottom, so
    // 960 - 860 = 100 from the top.
    EXPECT_EQ(Ui::ScreenCenterOf(*panel), (Vec2{270, 100}));
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->WorldBox().Size().x, 200)
        << "scale acts about the pivot";
}

// The shield is a later sibling of the panel and covers the whole canvas, so it gets the touch
// first unless one of its three switches takes it out of the raycast.
TEST_F(UiFixture, RaycastTable) {
    GameObject& shield = engine.CreateObject("shield", canvas);
    shield.AddComponent<RectTransform>().Stretch();
    Image& shieldImage = shield.AddComponent<Image>();
    // Alpha 0 makes the shield invisible but must not make it transparent to touches, as the first
    // row checks.
    shieldImage.SetAlpha(0);
    CanvasGroup& group = shield.AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        bool shieldActive, groupBlocks, raycastTarget;
        Vec2 at;
        bool overUi;
        bool clicked;
    };
    // Over the UI and clicked are separate answers: a blocking shield counts as UI yet reaches no
    // button, so the first and last rows expect true and false.
    const std::vector<Case> cases = {
        {"a transparent shield over the panel takes the touch", true, true, true, InsidePanel(), true, false},
        {"a group that does not block lets it through", true, false, true, InsidePanel(), true, true},
        {"an image that takes no touches is ignored", true, true, false, InsidePanel(), true, true},
        {"an inactive shield is ignored", false, true, true, InsidePanel(), true, true},
        {"outside the panel, nothing is hit", false, true, true, {10, 900}, false, false},
        {"outside the panel, the shield is hit", true, true, true, {10, 900}, true, false},
    };
    for (const auto& c : cases) {
        // The rows share one shield and one counter, so each row sets all of them again and does
        // not depend on the row before.
        shield.SetActive(c.shieldActive);
        group.SetBlocksRaycasts(c.groupBlocks);
        shieldImage.SetRaycastTarget(c.raycastTarget);
        clicks = 0;
        // The query below takes no point of its own: the pointer has to be moved there and a frame
        // run before it is asked.
        engine.GetInput().QueuePointerMove(c.at);
        engine.Frame(1 / 60.f);
        EXPECT_EQ(Ui::IsPointerOverUi(engine), c.overUi) << c.what;
        // Asked for several points at once, each answer is the one a tap there reaches.
        const std::vector<Button*> reached = Ui::ButtonsAt(engine, {{10, 900}, c.at});
        // Answers come in the order of the points, with null where no button is reached. (10, 900)
        // is canvas (20, 120), far below the panel, so the first is null in each row.
        EXPECT_EQ(reached, (std::vector<Button*>{nullptr, c.clicked ? button : nullptr})) << c.what;
        Tap(c.at);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
    }
}

// Press and release fall in different frames with a move between them, so the button has seen the
// press before the pointer leaves it.
TEST_F(UiFixture, ReleaseOffTheButtonIsNoClick) {
    engine.GetInput().QueuePointerDown(InsidePanel());
    engine.Frame(1 / 60.f);
    engine.GetInput().QueuePointerMove({10, 900});
    engine.GetInput().QueuePointerUp();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(clicks, 0);
}

TEST(PointerOnColliders, PressAndReleaseReachTheObjectPressed) {
    struct Pick : Component, PointerHandler {
        int downs = 0, ups = 0;
        void OnPointerDown() override { ++downs; }
        void OnPointerUp() override { ++ups; }
    };
    Engine engine;
    engine.SetScreenSize({1080, 1920});
    engine.CreateObject("camera").AddComponent<Camera>().SetOrthographicSize(12.8f);
    GameObject& block = engine.CreateObject("block");
    block.transform().SetLocalPosition({2.8f, -9, 0});
    block.AddComponent<CircleCollider2D>(2.24f);
    Pick& pick = block.AddComponent<Pick>();
    Camera* camera = engine.MainCamera();

    // About 0.54 from the centre of the block at (2.8, -9), well within 2.24. Going through the
    // camera keeps the test free of pixel numbers.
    engine.GetInput().QueuePointerDown(camera->WorldToScreenPoint({3, -8.5f, 0}));
    engine.Frame(1 / 60.f);
    // More than 13 units from the block, so the release below can reach it only because it took
    // the press.
    engine.GetInput().QueuePointerMove(camera->WorldToScreenPoint({0, 4, 0}));
    engine.Frame(1 / 60.f);
    engine.GetInput().QueuePointerUp();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(pick.downs, 1);
    EXPECT_EQ(pick.ups, 1) << "the release is reported wherever the pointer is";

    // The mirrored place, 5.6 units from the block's centre and so outside its circle.
    engine.GetInput().QueuePointerDown(camera->WorldToScreenPoint({-2.8f, -9, 0}));
    engine.GetInput().QueuePointerUp();
    engine.Frame(1 / 60.f);
    EXPECT_EQ(pick.downs, 1) << "a press elsewhere is not this block's";
}

TEST(PointerOnColliders, PointsThatAreNotFiniteAreOutsideEveryShapeAndNeverReachTheInput) {
    Engine engine;
    GameObject& slot = engine.CreateObject("slot");
    auto& hexagon = slot.AddComponent<PolygonCollider2D>(PolygonCollider2D::Hexagon(1.4f));
    auto& circle = slot.AddComponent<CircleCollider2D>(2.24f);
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a shape test that only looks for a reason to reject would
    // accept such a point. Each coordinate is bad alone in some entry, so checking just one of
    // them is not enough.
    for (const Vec2 p : {Vec2{nan, 0}, Vec2{0, nan}, Vec2{inf, 0}, Vec2{-inf, -inf}, Vec2{nan, nan}}) {
        EXPECT_FALSE(hexagon.OverlapPoint(p)) << p.x << ", " << p.y;
        EXPECT_FALSE(circle.OverlapPoint(p)) << p.x << ", " << p.y;
    }
    // An ordinary point still hits, so the refusals above do not come from a shape that refuses
    // everything.
    EXPECT_TRUE(hexagon.OverlapPoint({0.1f, 0.1f}));

    engine.GetInput().QueuePointerDown({10, 20});
    // Each move has one good coordinate. Neither 5 may be taken over: a move is dropped whole,
    // leaving (10, 20) from the press.
    engine.GetInput().QueuePointerMove({inf, 5});
    engine.GetInput().QueuePointerMove({5, nan});
    engine.Frame(1 / 60.f);
    EXPECT_EQ(engine.GetInput().PointerScreenPosition().x, 10) << "the last finite position stays";
    EXPECT_EQ(engine.GetInput().PointerScreenPosition().y, 20);
}

}  // namespace
