// The window draws what the engine holds: background, then world sprites by layer, order and creation,
// then the UI; tints, turns, fills and rounded corners land on the right pixels.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using namespace engine;
using windowtest::Mix;
using windowtest::Rgb;
using windowtest::ToRgb;

const Color kBackground = Color::Hex(0x203040);
const Color kRed = Color::Hex(0xe03030), kGreen = Color::Hex(0x30c050), kBlue = Color::Hex(0x3050e0);
const Color kYellow = Color::Hex(0xf0d020), kMagenta = Color::Hex(0xd030c0), kCyan = Color::Hex(0x30d0d0);
const Color kOrange = Color::Hex(0xf08020), kTeal = Color::Hex(0x208878), kPurple = Color::Hex(0x7040c0);
const Color kDial = Color::Hex(0xf0f0e0);

// 540 x 960 window, camera half-height 9.6: 50 pixels to a world unit, the origin at (270, 480).
// Canvas scale 0.5: canvas (x, y) is screen (x / 2, 960 - y / 2).
class SceneDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_DISPLAY();
        artFolder_ = windowtest::WriteTestArt();
        engine_.Sprites().LoadFolder(artFolder_);
        engine_.SetSortingLayers({"Back", "Middle", "Front"});
        BuildWorld();
        BuildUi();
        backend_ = std::make_unique<SdlBackend>(SdlBackendOptions{.vsync = false, .audio = false});
        backend_->LoadAssets(engine_);
        windowtest::DrainEvents();
        ASSERT_TRUE(backend_->PollEvents(engine_));
        backend_->Render(engine_);
        // One file per test and process: ctest runs tests side by side.
        shotPath_ = ::testing::TempDir() + "/window-test-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                    std::to_string(getpid()) + ".png";
        std::string error;
        ASSERT_TRUE(backend_->SaveScreenshot(engine_, shotPath_, error)) << error;
    }

    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, const char* sprite, const char* layer,
                              int order, Color color, GameObject* parent = nullptr) {
        GameObject& o = engine_.CreateObject(name, parent);
        o.transform().SetLocalPosition(position);
        auto& renderer = o.AddComponent<SpriteRenderer>(engine_.Sprites().Get(sprite), layer, order);
        renderer.SetColor(color);
        return renderer;
    }

    GameObject& AddWidget(const std::string& name, GameObject& parent, Vec2 centre, Vec2 size) {
        GameObject& o = engine_.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Anchor({0, 0}, centre, size);
        return o;
    }

    void TearDown() override {
        if (!shotPath_.empty())
            std::remove(shotPath_.c_str());
        if (!artFolder_.empty())
            std::filesystem::remove_all(artFolder_);
    }

    void BuildWorld() {
        GameObject& camera = engine_.CreateObject("Camera");
        auto& cam = camera.AddComponent<Camera>();
        cam.SetOrthographicSize(9.6f);
        cam.SetBackgroundColor(kBackground);

        // Layers win over creation: the front square is made first, the back one (twice as big through its
        // parent's scale) after it.
        AddSprite("Front", {-3.2f, 6}, "square", "Front", 0, kRed);
        GameObject& grown = engine_.CreateObject("Grown");
        grown.transform().SetLocalPosition({-3.2f, 6});
        grown.transform().SetLocalScale({2, 2, 1});
        AddSprite("Back", {}, "square", "Back", 0, kGreen, &grown);
        // Order in layer wins over creation.
        AddSprite("HighOrder", {0, 6}, "square", "Middle", 5, kBlue);
        AddSprite("LowOrder", {0, 6}, "square", "Middle", 1, kYellow)
            .transform()
            .SetLocalScale({1.6f, 1.6f, 1});
        // Same layer and order: the later one draws on top.
        AddSprite("Earlier", {3.2f, 6}, "square", "Middle", 0, kMagenta)
            .transform()
            .SetLocalScale({1.6f, 1.6f, 1});
        AddSprite("Later", {3.2f, 6}, "square", "Middle", 0, kCyan);

        // A 100 x 20 pixel bar turned 30 degrees counter-clockwise: its right end rises.
        AddSprite("Bar", {-3.2f, 2.5f}, "bar", "Middle", 0, kOrange)
            .transform()
            .SetLocalEulerAngles({0, 0, 30});
        AddSprite("Faded", {0, 2.5f}, "square", "Middle", 0, Color(1, 1, 1, 0.5f));
        AddSprite("Disc", {3.2f, 2.5f}, "disc", "Middle", 0, Color(1, 1, 1));
    }

    void BuildUi() {
        GameObject& canvasObject = engine_.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<RectTransform>();

        GameObject& panel = AddWidget("Panel", canvasObject, {300, 820}, {440, 240});
        panel.AddComponent<Image>(nullptr, kTeal).SetCornerRadius(60);

        GameObject& dial = AddWidget("Dial", canvasObject, {800, 820}, {240, 240});
        auto& dialImage = dial.AddComponent<Image>(engine_.Sprites().Get("disc"), kDial);
        dialImage.SetFill(FillMethod::Radial);
        dialImage.SetFillAmount(0.25f);

        GameObject& bar = AddWidget("Progress", canvasObject, {540, 560}, {800, 60});
        auto& barImage = bar.AddComponent<Image>(nullptr, kYellow);
        barImage.SetFill(FillMethod::Horizontal);
        barImage.SetFillAmount(0.5f);

        GameObject& group = AddWidget("Group", canvasObject, {540, 420}, {300, 80});
        group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
        AddWidget("Faded", group, {150, 40}, {300, 80}).AddComponent<Image>(nullptr, Color(1, 1, 1));

        GameObject& title = AddWidget("Title", canvasObject, {540, 260}, {1000, 140});
        title.AddComponent<Text>("Hexfuse 88", 96, kYellow);

        GameObject& button = AddWidget("Button", canvasObject, {540, 90}, {400, 120});
        button.AddComponent<Image>(nullptr, kPurple).SetCornerRadius(30);
        AddWidget("Label", button, {200, 60}, {400, 120}).AddComponent<Text>("OK", 64, Color(1, 1, 1));
    }

    Engine engine_;
    std::unique_ptr<SdlBackend> backend_;
    std::string artFolder_;
    std::string shotPath_;
};

TEST_F(SceneDrawingTest, PixelsShowOrderTintTurnAndFill) {
    const Rgb bg = ToRgb(kBackground);
    const Rgb white{255, 255, 255};
    struct Sample {
        const char* what;
        int x, y;
        Rgb expected;
    };
    const Sample samples[] = {
        {"front layer over a back layer made later", 110, 180, ToRgb(kRed)},
        {"back layer around it, grown by its parent", 145, 180, ToRgb(kGreen)},
        {"higher order in layer over one made later", 270, 180, ToRgb(kBlue)},
        {"lower order in layer around it", 305, 180, ToRgb(kYellow)},
        {"later sprite over an earlier one", 430, 180, ToRgb(kCyan)},
        {"earlier sprite around it", 465, 180, ToRgb(kMagenta)},
        {"turned bar, up and right of its centre", 140, 338, ToRgb(kOrange)},
        {"turned bar, not down and right (the other way)", 140, 372, bg},
        {"half-transparent white", 270, 355, Mix(bg, white, 0.5f)},
        {"disc's centre", 430, 355, white},
        {"outside the disc, inside its box", 452, 333, bg},
        {"rounded panel's centre", 150, 550, ToRgb(kTeal)},
        {"rounded panel's top edge", 72, 492, ToRgb(kTeal)},
        {"rounded panel's cut corner", 42, 492, bg},
        {"dial's first quarter (top right)", 425, 525, ToRgb(kDial)},
        {"dial's second quarter (bottom right)", 425, 575, bg},
        {"dial's third quarter (bottom left)", 375, 575, bg},
        {"dial's last quarter (top left)", 375, 525, bg},
        {"horizontal fill's left half", 170, 680, ToRgb(kYellow)},
        {"horizontal fill's right half", 370, 680, bg},
        {"image in a half-transparent group", 270, 750, Mix(bg, white, 0.5f)},
        {"button", 200, 915, ToRgb(kPurple)},
    };
    // The first frames draw from tinted levels; frames of a picture that holds still draw sprites from
    // textures baked at their drawn size and colour. Both must give the same pixels.
    const std::string settled = shotPath_ + ".settled.png";
    for (int i = 0; i < 3; ++i) {
        backend_->Invalidate();
        backend_->Render(engine_);
    }
    std::string error;
    ASSERT_TRUE(backend_->SaveScreenshot(engine_, settled, error)) << error;
    for (const std::string& shot : {shotPath_, settled}) {
        windowtest::Picture picture(shot);
        ASSERT_TRUE(picture.Loaded()) << shot;
        for (const Sample& s : samples) {
            const Rgb got = picture.At(s.x, s.y);
            EXPECT_TRUE(got.Near(s.expected, 3)) << s.what << " at (" << s.x << ", " << s.y << ") in " << shot
                                                 << ": got " << got << ", expected " << s.expected;
        }
    }
    std::remove(settled.c_str());
}

TEST_F(SceneDrawingTest, TextIsTintedAndCentredInItsBox) {
    windowtest::Picture picture(shotPath_);
    ASSERT_TRUE(picture.Loaded());
    // The title's box: screen x 20..520, y 795..865. Its ink is the tint's colour, evenly either side.
    int inked = 0, left = picture.Width(), right = -1;
    for (int y = 795; y < 865; ++y) {
        for (int x = 20; x < 520; ++x) {
            if (!picture.At(x, y).Near(ToRgb(kYellow), 40))
                continue;
            ++inked;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GT(inked, 500) << "no text drawn in the title's box";
    EXPECT_NEAR((left + right) / 2.0, 270, 6) << "ink from x " << left << " to " << right;
}

// An unchanged picture is not drawn again; a change of the world, of the UI, or an exposed window is.
TEST_F(SceneDrawingTest, OnlyAChangedPictureIsDrawnAgain) {
    // The window's own first events (shown, exposed) may still be on their way from the X server, later
    // on a busy machine: step until ten frames in a row have drawn nothing.
    for (int quiet = 0, frame = 0; quiet < 10 && frame < 500; ++frame) {
        SDL_Delay(20);
        const int before = backend_->FramesDrawn();
        ASSERT_TRUE(backend_->PollEvents(engine_));
        engine_.Frame(1 / 60.f);
        backend_->Render(engine_);
        quiet = backend_->FramesDrawn() == before ? quiet + 1 : 0;
    }
    const int drawn = backend_->FramesDrawn();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool draws;
    };
    GameObject* sprite = engine_.Find("Front");
    ASSERT_NE(sprite, nullptr);
    auto* text = engine_.FindComponents<Text>().front();
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"a sprite moved",
         [&] {
             sprite->transform().SetLocalPosition({0.5f, 0, 0});
         },
         true},
        {"nothing again", [] {}, false},
        {"a text changed", [&] { text->SetText("Hexfuse 89"); }, true},
        {"the window exposed",
         [&] {
             SDL_Event expose{};
             expose.type = SDL_WINDOWEVENT;
             expose.window.event = SDL_WINDOWEVENT_EXPOSED;
             expose.window.windowID = backend_->WindowId();
             SDL_PushEvent(&expose);
         },
         true},
    };
    int expected = drawn;
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(backend_->PollEvents(engine_));
        engine_.Frame(1 / 60.f);
        backend_->Render(engine_);
        expected += step.draws ? 1 : 0;
        EXPECT_EQ(backend_->FramesDrawn(), expected) << step.what;
    }
}

// Frames of a picture that holds still copy its bottom sprites from a layer drawn once; a change to the
// lowest of them shows at once, and in the layer made after it.
TEST_F(SceneDrawingTest, TheStillLayerNeverShowsAStalePicture) {
    const auto colourAt = [this](int x, int y) {
        const std::string shot = shotPath_ + ".still.png";
        std::string error;
        EXPECT_TRUE(backend_->SaveScreenshot(engine_, shot, error)) << error;
        const Rgb got = windowtest::Picture(shot).At(x, y);
        std::remove(shot.c_str());
        return got;
    };
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Frame(1 / 60.f);
            backend_->Invalidate();
            backend_->Render(engine_);
        }
    };
    frames(4);
    EXPECT_TRUE(colourAt(145, 180).Near(ToRgb(kGreen), 3));
    GameObject* back = engine_.Find("Back");
    ASSERT_NE(back, nullptr);
    back->GetComponent<SpriteRenderer>()->SetColor(kBlue);
    frames(1);
    EXPECT_TRUE(colourAt(145, 180).Near(ToRgb(kBlue), 3)) << "the frame of the change";
    frames(4);
    EXPECT_TRUE(colourAt(145, 180).Near(ToRgb(kBlue), 3)) << "frames after it";
    EXPECT_TRUE(colourAt(110, 180).Near(ToRgb(kRed), 3)) << "what lies over it";
}

// A window made larger (or moved to a denser display) draws its art again at the new size: the same
// scene at twice the pixels, the colours where they were, twice as far from the corner.
TEST_F(SceneDrawingTest, AResizedWindowDrawsItsArtAgainAtTheNewSize) {
    SDL_Window* window = SDL_GetWindowFromID(backend_->WindowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1080, 1920);
    for (int i = 0; i < 50 && engine_.ScreenSize().x != 1080; ++i) {
        SDL_Delay(10);
        ASSERT_TRUE(backend_->PollEvents(engine_));
    }
    ASSERT_EQ(engine_.ScreenSize(), Vec2(1080, 1920));
    engine_.Frame(1 / 60.f);
    backend_->Render(engine_);
    const std::string shot = shotPath_ + ".large.png";
    std::string error;
    ASSERT_TRUE(backend_->SaveScreenshot(engine_, shot, error)) << error;
    windowtest::Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 1080);
    struct Sample {
        int x, y;
        Rgb expected;
    };
    for (const Sample& s : {Sample{220, 360, ToRgb(kRed)}, Sample{290, 360, ToRgb(kGreen)},
                            Sample{860, 710, Rgb{255, 255, 255}}, Sample{300, 1100, ToRgb(kTeal)}}) {
        const Rgb got = picture.At(s.x, s.y);
        EXPECT_TRUE(got.Near(s.expected, 3)) << "at (" << s.x << ", " << s.y << "): got " << got;
    }
    std::remove(shot.c_str());
}

// With HEXFUSE_SHOTS=FOLDER the picture is kept there as window-test.png, to be looked at.
TEST_F(SceneDrawingTest, ScreenshotHasTheWindowsPixelSize) {
    EXPECT_EQ(engine_.ScreenSize(), Vec2(540, 960));
    windowtest::Picture picture(shotPath_);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 540);
    EXPECT_EQ(picture.Height(), 960);
    if (const char* shots = std::getenv("HEXFUSE_SHOTS")) {
        std::string error;
        EXPECT_TRUE(backend_->SaveScreenshot(engine_, std::string(shots) + "/window-test.png", error))
            << error;
    }
}

}  // namespace
