// The desktop's keys and gamepads as the engine's actions, full screen with F11 and Alt+Enter, and the
// window's size, position and full screen kept between runs, on a real window under Xvfb.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/Engine.h"
#include "platform/InputAction.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/WindowPlacement.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using engine::InputAction;

// The process id in the folder's name keeps test processes running side by side apart. The file
// itself is removed and not made again, so a first Open on this path finds no placement left by an
// earlier run.
std::filesystem::path TempFile(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("hexfuse-desktop-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / name);
    return dir / name;
}

// The event is only queued here, and the engine hears of it when the next Frame polls. The
// scancode is looked up from the key code, so both fields name the same key, as they would for a
// real press.
void PushKeyEvent(Uint32 window, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

// A test opens a window, queues input, runs one Frame and asks OnlyAction what came of it. The
// engine is declared before the backend, so it is destroyed after it, and it lives on when Open
// replaces the backend.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_DISPLAY(); }

    void Open(const std::string& settingsFile = "") {
        // The old backend must be gone before the new one is built. The assignment below would
        // otherwise construct the second while the first still lived and had not yet left its
        // placement in the file.
        backend_.reset();
        engine::SdlBackendOptions options{.vsync = false, .audio = false};
        options.windowSettingsFile = settingsFile;
        backend_ = std::make_unique<engine::SdlBackend>(options);
        backend_->LoadAssets(engine_);
        windowtest::DrainEvents();
        // Pushed events carry this id, so it is taken again for each new window. The events of the
        // start have been drained by now and cannot show up in a test's first frame.
        window_ = backend_->WindowId();
    }
    // Polling comes first, so that an event queued before the call counts as an action of this
    // very frame. The actions are read before the next Frame.
    void Frame() {
        backend_->PollEvents(engine_);
        engine_.Frame(1 / 60.f);
    }
    // The one action the frame saw, if exactly one.
    std::optional<InputAction> OnlyAction() {
        std::optional<InputAction> seen;
        for (int i = 0; i < static_cast<int>(InputAction::Count); ++i) {
            if (!engine_.GetInput().ActionThisFrame(static_cast<InputAction>(i)))
                continue;
            // A second action gives nullopt, just as no action does. A test that gets the action
            // it named has therefore also shown that no other came with it.
            if (seen)
                return std::nullopt;
            seen = static_cast<InputAction>(i);
        }
        return seen;
    }
    SDL_Window* Window() const { return SDL_GetWindowFromID(window_); }

    engine::Engine engine_;
    std::unique_ptr<engine::SdlBackend> backend_;
    Uint32 window_ = 0;
};

TEST_F(DesktopTest, KeysAreTheGamesActions) {
    Open();
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        std::optional<InputAction> action;
    };
    // One key goes into each frame. The repeat rows matter most: a held arrow goes on moving,
    // while held Space and Return must do nothing after their first press.
    const Case cases[] = {
        {SDLK_1, KMOD_NONE, false, InputAction::PickBlock1},
        {SDLK_KP_2, KMOD_NONE, false, InputAction::PickBlock2},
        {SDLK_TAB, KMOD_NONE, false, InputAction::NextBlock},
        {SDLK_LEFT, KMOD_NONE, false, InputAction::Left},
        {SDLK_UP, KMOD_NONE, true, InputAction::Up},  // a held arrow repeats
        {SDLK_r, KMOD_NONE, false, InputAction::Turn},
        {SDLK_SPACE, KMOD_NONE, false, InputAction::Turn},
        {SDLK_SPACE, KMOD_NONE, true, std::nullopt},  // a held space turns once
        {SDLK_RETURN, KMOD_NONE, false, InputAction::Drop},
        {SDLK_KP_ENTER, KMOD_NONE, false, InputAction::Drop},
        {SDLK_RETURN, KMOD_NONE, true, std::nullopt},
        {SDLK_ESCAPE, KMOD_NONE, false, InputAction::Close},
        {SDLK_AC_BACK, KMOD_NONE, false, InputAction::Back},
        {SDLK_a, KMOD_NONE, false, std::nullopt},
    };
    for (const Case& c : cases) {
        PushKeyEvent(window_, c.key, c.mod, c.repeat);
        Frame();
        EXPECT_EQ(OnlyAction(), c.action) << SDL_GetKeyName(c.key) << (c.repeat ? " (repeat)" : "");
        // Checked after each key, since Return is in the table too and switches the screen only
        // together with Alt.
        EXPECT_FALSE(backend_->Fullscreen());
    }
}

TEST_F(DesktopTest, F11AndAltEnterSwitchTheFullScreenAndAreNoGameKeys) {
    Open();
    // Four switches from a window: full, windowed, full by the left Alt, windowed by the right.
    const std::pair<SDL_Keycode, Uint16> toggles[] = {
        {SDLK_F11, KMOD_NONE}, {SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT}, {SDLK_RETURN, KMOD_RALT}};
    bool expected = false;
    for (const auto& [key, mod] : toggles) {
        PushKeyEvent(window_, key, mod);
        Frame();
        expected = !expected;
        EXPECT_EQ(backend_->Fullscreen(), expected) << SDL_GetKeyName(key);
        EXPECT_EQ(OnlyAction(), std::nullopt) << "Alt+Enter is not a drop";
    }
}

TEST_F(DesktopTest, TheWindowComesBackAsItWasLeft) {
    const auto file = TempFile("window.json");
    Open(file.string());
    SDL_SetWindowSize(Window(), 620, 700);
    // The X server resizes in its own time. Ten frames, 10 ms apart, let the change arrive and be
    // polled by the backend before the size is read.
    for (int i = 0; i < 10; ++i) {
        SDL_Delay(10);
        Frame();
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(Window(), &w, &h);
    ASSERT_EQ(w, 620) << "the X server did not resize the window";
    // The placement is read from the file only once the backend is destroyed, as at the end of a
    // run.
    backend_.reset();
    const engine::WindowPlacement kept = engine::ReadWindowPlacement(file);
    EXPECT_EQ(kept.width, 620);
    EXPECT_EQ(kept.height, 700);
    EXPECT_TRUE(kept.x.has_value());
    EXPECT_FALSE(kept.fullscreen);

    Open(file.string());
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 620);
    EXPECT_EQ(h, 700);
    // Full screen is kept too, and leaving it gives back the windowed size.
    PushKeyEvent(window_, SDLK_F11);
    Frame();
    ASSERT_TRUE(backend_->Fullscreen());
    backend_.reset();
    EXPECT_TRUE(engine::ReadWindowPlacement(file).fullscreen);
    EXPECT_EQ(engine::ReadWindowPlacement(file).width, 620) << "the windowed size, not the screen's";
    // The third start goes straight to full screen, so the 620 x 700 that F11 returns to can only
    // have come from the file.
    Open(file.string());
    EXPECT_TRUE(backend_->Fullscreen());
    PushKeyEvent(window_, SDLK_F11);
    Frame();
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 620);
    EXPECT_EQ(h, 700);
}

TEST_F(DesktopTest, APositionOffEveryDisplayOpensCentred) {
    const auto file = TempFile("window-off.json");
    // The size fits the 1280 x 2048 screen and must be kept; the position alone is given up.
    // Centred, the window would have its corner near (390, 624).
    std::ofstream(file) << R"({"x":90000,"y":90000,"width":500,"height":800,"fullscreen":false})";
    Open(file.string());
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Window(), &x, &y);
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_LT(x, 1280);
    EXPECT_LT(y, 2048);
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 800);
}

// The X server's screen is 1280 x 2048: a window kept from a larger display is fitted to this one.
TEST_F(DesktopTest, AWindowLargerThanTheDisplayOpensWithinIt) {
    const auto file = TempFile("window-large.json");
    std::ofstream(file) << R"({"x":200,"y":100,"width":2000,"height":3000,"fullscreen":false})";
    Open(file.string());
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Window(), &x, &y);
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    // The far edges are checked, not the size alone: at x 200 a window as wide as the screen would
    // still reach past it, to 1480.
    EXPECT_LE(x + w, 1280);
    EXPECT_LE(y + h, 2048);
}

TEST_F(DesktopTest, AGamepadPlugsInPlaysAndUnplugs) {
    // The window tests share one X server, so this window may not have the focus, and SDL drops a pad's
    // events for a window in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Open();
    // Pads are looked for once a first frame has been shown.
    backend_->Render(engine_);
    Frame();
    EXPECT_EQ(backend_->GamepadCount(), 0);
    // SDL makes this pad itself, so no hardware is needed. The call returns a device index,
    // negative when it fails.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test needs a handle of its own to press the virtual buttons.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // The backend learns of the new pad from the events this frame polls.
    Frame();
    EXPECT_EQ(backend_->GamepadCount(), 1);
    struct Case {
        SDL_GameControllerButton button;
        InputAction action;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, InputAction::Drop}, Case{SDL_CONTROLLER_BUTTON_B, InputAction::Back},
          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, InputAction::Turn},
          Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, InputAction::Turn},
          Case{SDL_CONTROLLER_BUTTON_X, InputAction::NextBlock},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputAction::Left},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputAction::Down}}) {
        // SDL takes over a virtual button's new state when it next updates its joysticks, so each
        // press and each release needs a Frame to be seen.
        SDL_JoystickSetVirtualButton(joystick, c.button, SDL_PRESSED);
        Frame();
        EXPECT_EQ(OnlyAction(), c.action) << SDL_GameControllerGetStringForButton(c.button);
        SDL_JoystickSetVirtualButton(joystick, c.button, SDL_RELEASED);
        // The release must bring no action, and it leaves the pad at rest for the next row.
        // Without it the two shoulder buttons, both Turn, could not be told apart.
        Frame();
        EXPECT_EQ(OnlyAction(), std::nullopt);
    }
    // The stick leans right: one move at once, then repeats while it is held, none once let go.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    // An axis ends at 32767, so 30000 is a lean of about nine tenths.
    Frame();
    EXPECT_EQ(OnlyAction(), InputAction::Right);
    int repeats = 0;
    const Uint32 until =
        SDL_GetTicks() + engine::SdlGamepads::kRepeatDelayMs + 2 * engine::SdlGamepads::kRepeatIntervalMs;
    // The wait runs on SDL's clock, not on a count of frames. It lasts the first delay and two
    // intervals but asks for just one repeat, which leaves room for a slow machine.
    while (SDL_GetTicks() < until) {
        SDL_Delay(10);
        Frame();
        repeats += OnlyAction() == InputAction::Right;
    }
    EXPECT_GE(repeats, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frame();
    // A pause with the stick at rest, so that a repeat still pending would have time to show
    // itself.
    SDL_Delay(200);
    Frame();
    EXPECT_EQ(OnlyAction(), std::nullopt);

    // The test's handle is closed before the device goes; the next Frame polls the removal and the
    // count falls back to 0.
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    Frame();
    EXPECT_EQ(backend_->GamepadCount(), 0);
}

}  // namespace
