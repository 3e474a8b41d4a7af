// Events pushed into the real window reach the engine as a player's would: clicks through the canvas's
// scaling, drags on colliders, one pointer per touch, the back key and the application's lifecycle.

#include <csignal>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using namespace engine;

// Sits on the ball beside its collider and records what the engine delivers to that object.
struct DragProbe : Component, PointerHandler {
    int downs = 0, ups = 0;
    Vec3 releasedAt{};
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override {
        ++ups;
        // Reads the pointer during the release itself and turns it into world units: pixel (370,
        // 160) gives ((370 - 270) / 50, (480 - 160) / 50) = (2, 6.4).
        releasedAt = engine().MainCamera()->ScreenToWorldPoint(engine().GetInput().PointerScreenPosition());
    }
};

// Keeps every call in order, so a repeated pause would show up as an extra entry.
struct PauseProbe : Component {
    std::vector<bool> heard;
    void OnAppPause(bool paused) override { heard.push_back(paused); }
};

// 540 x 960 window: 50 pixels to a world unit with the origin at (270, 480); canvas scale 0.5.
class WindowInputTest : public ::testing::Test {
protected:
    // A skip here also keeps the test's body from running, so the bodies can use backend_ and the
    // probes without checking them.
    void SetUp() override {
        REQUIRE_DISPLAY();
        GameObject& camera = engine_.CreateObject("Camera");
        // The orthographic size is half the view's height: 19.2 units over 960 pixels make 50
        // pixels to a unit.
        camera.AddComponent<Camera>().SetOrthographicSize(9.6f);
        pauses_ = &camera.AddComponent<PauseProbe>();

        // A 400 x 120 button at the bottom centre of the canvas: window pixels 170..370 x 885..945.
        GameObject& canvas = engine_.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& button = engine_.CreateObject("Button", &canvas);
        // At scale 0.5 the centre, 90 units above the bottom edge, falls on y = 960 - 45 = 915,
        // and 400 x 120 units become 200 x 60 pixels.
        button.AddComponent<RectTransform>().Anchor({0.5f, 0}, {0, 90}, {400, 120});
        button.AddComponent<Image>();
        button.AddComponent<Button>().AddListener("test", "OnClick", [this] { ++clicks_; });

        // A ball of radius 0.5 at world (0, 8.4): window pixel (270, 60).
        GameObject& ball = engine_.CreateObject("Ball");
        // 8.4 units are 420 pixels above the origin, 480 - 420 = 60, and the radius of 0.5 covers
        // 25 pixels around it.
        ball.transform().SetLocalPosition({0, 8.4f});
        ball.AddComponent<CircleCollider2D>(0.5f);
        drag_ = &ball.AddComponent<DragProbe>();

        // No window size is given, so the pixel positions in these tests rest on the backend's
        // default being 540 x 960.
        backend_ = std::make_unique<SdlBackend>(SdlBackendOptions{.vsync = false, .audio = false});
        backend_->LoadAssets(engine_);
        // Runs once the window exists: a focus event left from its opening could otherwise reach
        // the pause probe, and a stray motion could move the pointer.
        windowtest::DrainEvents();
        window_ = backend_->WindowId();
    }

    // One frame, as the app runs it.
    bool Frame() {
        // Polling comes first so that events a test has just pushed count in this very frame. The
        // frame still runs when polling reports the end.
        const bool running = backend_->PollEvents(engine_);
        engine_.Frame(1 / 60.f);
        return running;
    }

    // Declared before backend_, so it is destroyed after it. The probes belong to objects in this
    // engine and are held here as plain pointers.
    Engine engine_;
    std::unique_ptr<SdlBackend> backend_;
    Uint32 window_ = 0;
    int clicks_ = 0;
    DragProbe* drag_ = nullptr;
    PauseProbe* pauses_ = nullptr;
};

TEST_F(WindowInputTest, ClickReachesTheButtonUnderItAfterCanvasScaling) {
    struct Case {
        int x, y;
        int clicks;
    };
    // Two hits, at the centre and 5 pixels inside a corner, then two misses, 10 pixels left of the
    // button and 10 above it. With the canvas scale ignored the button would span 70..470 x
    // 810..930, and both misses would count as clicks.
    const Case cases[] = {{270, 915, 1}, {175, 890, 1}, {160, 915, 0}, {270, 875, 0}};
    for (const Case& c : cases) {
        clicks_ = 0;
        windowtest::PushMouseButton(window_, SDL_MOUSEBUTTONDOWN, c.x, c.y);
        Frame();
        windowtest::PushMouseButton(window_, SDL_MOUSEBUTTONUP, c.x, c.y);
        Frame();
        EXPECT_EQ(clicks_, c.clicks) << "click at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(WindowInputTest, DragReachesTheColliderItStartedOn) {
    windowtest::PushMouseButton(window_, SDL_MOUSEBUTTONDOWN, 270, 60);
    Frame();
    // About 71 pixels from the ball's centre, well outside its 25 pixel radius: the drag has to
    // stay with the ball after leaving it.
    windowtest::PushMouseMotion(window_, 320, 110);
    Frame();
    windowtest::PushMouseMotion(window_, 370, 160);
    // Pushed in the same frame as the last motion, so the release has to see the position that
    // motion brought.
    windowtest::PushMouseButton(window_, SDL_MOUSEBUTTONUP, 370, 160);
    Frame();
    EXPECT_EQ(drag_->downs, 1);
    EXPECT_EQ(drag_->ups, 1);
    EXPECT_NEAR(drag_->releasedAt.x, 2, 0.03);
    EXPECT_NEAR(drag_->releasedAt.y, 6.4, 0.03);
}

TEST_F(WindowInputTest, TouchIsOnePointerNotTwo) {
    // SDL reports a touch twice: as a finger, and as a mouse marked as coming from touch.
    windowtest::PushFinger(window_, SDL_FINGERDOWN, 7, 270 / 540.f, 60 / 960.f);
    // The mouse copy is put at (10, 10), far from the finger, so obeying it would show in the
    // pointer's position.
    windowtest::PushMouseButton(window_, SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(drag_->downs, 1);
    // Finger positions are fractions of the window. 270 / 540 and 60 / 960 are exact in binary,
    // which allows an exact comparison; the later position is not and gets a tolerance.
    EXPECT_EQ(engine_.GetInput().PointerScreenPosition(), Vec2(270, 60));
    // A second finger does not take the pointer over.
    windowtest::PushFinger(window_, SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    windowtest::PushFinger(window_, SDL_FINGERMOTION, 7, 370 / 540.f, 160 / 960.f);
    // The release of the mouse copy must not end the drag; only finger 7 lifting does, even with
    // finger 8 still down.
    windowtest::PushMouseButton(window_, SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(drag_->ups, 0);
    windowtest::PushFinger(window_, SDL_FINGERUP, 7, 370 / 540.f, 160 / 960.f);
    Frame();
    EXPECT_EQ(drag_->ups, 1);
    EXPECT_NEAR(drag_->releasedAt.x, 2, 0.03);
    EXPECT_NEAR(drag_->releasedAt.y, 6.4, 0.03);
}

TEST_F(WindowInputTest, EscapeAndAndroidBackAreTheBackKey) {
    const std::pair<SDL_Keycode, SDL_Scancode> keys[] = {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
                                                         {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}};
    for (const auto& [key, scancode] : keys) {
        windowtest::PushKey(window_, key, scancode);
        Frame();
        EXPECT_TRUE(engine_.GetInput().BackPressedThisFrame()) << SDL_GetKeyName(key);
        // A second frame with no new event shows that the press lasts for one frame only, though
        // no key release was pushed.
        Frame();
        EXPECT_FALSE(engine_.GetInput().BackPressedThisFrame());
    }
    windowtest::PushKey(window_, SDLK_SPACE, SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_FALSE(engine_.GetInput().BackPressedThisFrame());
}

TEST_F(WindowInputTest, LifecyclePausesAndResumesOnlyOnAChange) {
    using windowtest::PushWindowEvent;
    // Losing focus and being minimised make one pause, and the two events that undo them make one
    // resume. With the background and foreground pair, six events give four entries.
    PushWindowEvent(window_, SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(window_, SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    PushWindowEvent(window_, SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(window_, SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    windowtest::PushEventType(SDL_APP_WILLENTERBACKGROUND);
    Frame();
    windowtest::PushEventType(SDL_APP_DIDENTERFOREGROUND);
    Frame();
    EXPECT_EQ(pauses_->heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowInputTest, ClosingTheWindowEndsThePolling) {
    EXPECT_TRUE(Frame());
    windowtest::PushEventType(SDL_QUIT);
    EXPECT_FALSE(Frame());
    // No second quit is pushed, so the backend has to remember the first.
    EXPECT_FALSE(Frame()) << "a quit stays asked for";
}

TEST_F(WindowInputTest, SigtermEndsThePolling) {
    EXPECT_TRUE(Frame());
    // SDL's own handler turns the signal into a quit event instead of killing the process mid-frame.
    std::raise(SIGTERM);
    EXPECT_FALSE(Frame());
}

}  // namespace
