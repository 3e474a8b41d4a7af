#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Threads.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/sdl/AppLifecycle.h"
#include "platform/sdl/DrawSignature.h"
#include "platform/sdl/EmptyComposeTable.h"
#include "platform/sdl/FontLookup.h"
#include "platform/sdl/KeyBindings.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpriteDrawing.h"
#include "platform/sdl/SvgTextures.h"
#include "platform/sdl/TextDrawing.h"
#include "platform/sdl/UiDrawing.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {

SdlWindowSettings WindowSettings(const SdlBackendOptions& options) {
    SdlWindowSettings settings{options.windowWidth, options.windowHeight, options.title, options.vsync, {}};
    if (!options.windowSettingsFile.empty())
        settings.placement = ReadWindowPlacement(options.windowSettingsFile);
    return settings;
}

FontFiles RequireFonts(FontFiles fonts) {
    if (fonts.bold.empty() || fonts.regular.empty())
        throw SdlStartError(
            "No font found: fontconfig knows neither Lato nor a sans-serif font (install fonts-lato)");
    return fonts;
}

// What the window shows is gone or of another size: the frame is drawn even if the game did not change.
bool NeedsRedraw(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

// Screen pixels per design pixel: how large the art is drawn, in the world as on the canvas.
float ViewScale(Vec2 screen) {
    return std::min(screen.x / Canvas::kReferenceSize.x, screen.y / Canvas::kReferenceSize.y);
}

}  // namespace

struct SdlBackend::Parts {
    // The fonts are looked up on a thread while the art's textures are set up, but only once the window
    // is open: SDL's video start may fork (libdbus launching a session bus where there is none), and a
    // child forked while another thread holds a lock (the allocator's, under the address sanitizer)
    // hangs for good, and the start with it.
    explicit Parts(const SdlBackendOptions& options)
        : window(WindowSettings(options)),
          fonts(std::async(kThreadsAvailable ? std::launch::async : std::launch::deferred, FindUiFonts)),
          sprites(window.Renderer(), options.rasterCache,
                  options.rasterCacheBudget.value_or(RasterCache::kDefaultBudget)),
          text(window.Renderer(), RequireFonts(fonts.get())),
          world(window.Renderer(), sprites),
          ui(window.Renderer(), sprites, text) {}

    SdlWindow window;
    // Until the text has them.
    std::future<FontFiles> fonts;
    SvgTextures sprites;
    TextDrawing text;
    SpriteDrawing world;
    UiDrawing ui;
    // Made once the start's environment is the player's again (its thread reads it).
    std::optional<Mixer> mixer;
    SdlInput input;
    SdlGamepads gamepads;
    AppLifecycle lifecycle;
    Uint64 lastTick = 0;
    // What the window shows, and whether it must be drawn whatever that is.
    std::uint64_t shown = 0;
    bool mustDraw = true;
    int drawn = 0;
    // Whether a frame has been rendered (or skipped as unchanged or hidden): what waits for the first
    // frame starts after it.
    bool rendered = false;
    // Whether the engine's sounds go to the mixer yet.
    bool audioAttached = false;
    std::string windowSettingsFile;
};

SdlBackend::SdlBackend(SdlBackendOptions options) {
    {
        // Until the window is open and the fonts are found: the font lookup reads the environment.
        const EmptyComposeTable composeTable;
        parts_ = std::make_unique<Parts>(options);
    }
    parts_->mixer.emplace(options.audio);
    parts_->windowSettingsFile = options.windowSettingsFile;
}

SdlBackend::~SdlBackend() {
    if (!parts_->windowSettingsFile.empty())
        WriteWindowPlacement(parts_->windowSettingsFile, parts_->window.Placement());
}

bool SdlBackend::Fullscreen() const {
    return parts_->window.Fullscreen();
}

int SdlBackend::GamepadCount() const {
    return parts_->gamepads.Count();
}

std::uint32_t SdlBackend::WindowId() const {
    return parts_->window.Id();
}

bool SdlBackend::AudioOpen() const {
    return parts_->mixer->Open();
}

bool SdlBackend::VoicePlaying(int voice) const {
    return parts_->mixer->Playing(voice);
}

std::string SdlBackend::DefaultRasterCache(const std::string& appName) {
    return RasterCache::DefaultFolder(appName).string();
}

bool SdlBackend::StopKeepingRasters() {
    return parts_->sprites.StopCaching();
}

void SdlBackend::LoadAssets(Engine& engine) {
    engine.SetScreenSize(parts_->window.OutputSize());
    engine.SetScreenDpi(parts_->window.Dpi());
    parts_->sprites.Load(engine.Sprites(), ViewScale(parts_->window.OutputSize()),
                         parts_->window.OutputSize());
    // With threads the device is still being opened on its own one: the mixer takes clips once it is,
    // and stays silent without one. Without threads (a browser page) the opening would hold up the
    // first frame, and a page's sound is not heard before the player's first gesture anyway: the device
    // opens in the step after the first frame shown, and the sounds go to it from then on.
    if constexpr (kThreadsAvailable)
        AttachAudio(engine);
}

void SdlBackend::AttachAudio(Engine& engine) {
    if (parts_->audioAttached || !parts_->mixer->Enabled())
        return;
    parts_->audioAttached = true;
    // Without threads the device opens here, not at the first sound, which would wait for it.
    if constexpr (!kThreadsAvailable)
        parts_->mixer->Open();
    engine.Audio().SetOutput(&*parts_->mixer);
}

bool SdlBackend::PollEvents(Engine& engine) {
    auto follow = [&] {
        const Vec2 output = parts_->window.OutputSize();
        engine.SetScreenSize(output);
        engine.SetScreenDpi(parts_->window.Dpi());
        parts_->input.SetSizes(parts_->window.WindowSize(), output);
        // A new size or density: the art is rasterised again at the size it is now drawn.
        parts_->sprites.SetScale(ViewScale(output));
    };
    follow();
    if (parts_->rendered) {
        parts_->gamepads.Start();
        if constexpr (!kThreadsAvailable)
            AttachAudio(engine);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            parts_->window.Follow(event.window);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                follow();
            if (NeedsRedraw(event.window.event))
                parts_->mustDraw = true;
        }
        if (event.type == SDL_KEYDOWN && !event.key.repeat && IsFullscreenToggle(event.key))
            parts_->window.ToggleFullscreen();
        parts_->input.Handle(event, engine.GetInput());
        parts_->gamepads.Handle(event, engine.GetInput());
        parts_->lifecycle.Handle(event, engine);
    }
    parts_->gamepads.Repeat(SDL_GetTicks(), engine.GetInput());
    return !parts_->lifecycle.QuitRequested();
}

void SdlBackend::Draw(Engine& engine) {
    const Camera* camera = engine.MainCamera();
    const SDL_Color background = ToSdlColor(camera ? camera->BackgroundColor() : Color(0, 0, 0), 1);
    parts_->world.Draw(engine, background);
    parts_->ui.Draw(engine);
    parts_->sprites.EndFrame();
}

void SdlBackend::Render(Engine& engine) {
    parts_->rendered = true;
    if (SDL_GetWindowFlags(parts_->window.Window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return;
    const std::uint64_t signature = DrawSignature(engine);
    if (!std::exchange(parts_->mustDraw, false) && signature == parts_->shown)
        return;
    parts_->shown = signature;
    ++parts_->drawn;
    Draw(engine);
    SDL_RenderPresent(parts_->window.Renderer());
    parts_->text.EndFrame();
}

int SdlBackend::FramesDrawn() const {
    return parts_->drawn;
}

void SdlBackend::Invalidate() {
    parts_->mustDraw = true;
}

bool SdlBackend::WaitForEvent(double seconds) {
    return SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(std::ceil(seconds * 1000)))) == 1;
}

double SdlBackend::RefreshInterval() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(parts_->window.Window(), &mode) != 0 || mode.refresh_rate <= 0)
        return 1.0 / 60.0;
    return 1.0 / mode.refresh_rate;
}

double SdlBackend::ElapsedSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 last = std::exchange(parts_->lastTick, now);
    if (last == 0)
        return 0;
    return static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlBackend::SaveScreenshot(Engine& engine, const std::string& path, std::string& error) {
    // The back buffer is undefined after a present, so the shot draws the same state once more.
    Draw(engine);
    const bool saved = SaveRendererPng(parts_->window.Renderer(), path, error);
    SDL_RenderPresent(parts_->window.Renderer());
    return saved;
}

}  // namespace engine
