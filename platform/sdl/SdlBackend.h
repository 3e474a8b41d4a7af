#pragma once
// The windowed backend: an SDL2 window and renderer, the art rasterised from SVG, text through SDL_ttf,
// sound mixed over SDL's audio device, mouse and touch as the one pointer, keys and gamepads as actions;
// F11 and Alt+Enter switch the full screen. This header names no SDL type, so the app can hold a
// backend without SDL's headers.
//
// The engine's screen pixels are the renderer's output pixels: on a HiDPI display the window draws at
// its real pixel size and the canvas scales to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Backend.h"

namespace engine {

struct SdlBackendOptions {
    // Window size in window coordinates (points); a phone's portrait shape by default.
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "hexfuse";
    // Wait for the display's refresh when presenting: on for play, off for tests and scripts.
    bool vsync = true;
    // Open a sound device; without one (or with this off) the game runs silently.
    bool audio = true;
    // Folder where rasters of the art are kept between runs; empty keeps none. At most this many bytes
    // of them are kept (by default the cache's own budget, room for a large desktop window's).
    std::string rasterCache{};
    std::optional<std::uintmax_t> rasterCacheBudget{};
    // The file that keeps the window's size, position and full screen between runs; empty: the window
    // opens at the size above each time and nothing is kept.
    std::string windowSettingsFile{};
};

// The window cannot be opened or no font can be found; what() says why, in words for the player.
class SdlStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlBackend : public Backend {
public:
    // Opens the window; throws SdlStartError when there is no display or no usable font. The video and
    // render drivers come from SDL's environment (SDL_VIDEODRIVER, SDL_RENDER_DRIVER).
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Headless() const override { return false; }
    // Rasterises every sprite of engine.Sprites() and becomes the engine's audio output.
    void LoadAssets(Engine& engine) override;
    bool PollEvents(Engine& engine) override;
    // Draws and presents, unless the window is minimised or hidden, or the frame would be the one shown
    // already (and nothing exposed or resized the window since).
    void Render(Engine& engine) override;
    double ElapsedSeconds() override;
    // The next Render draws even an unchanged picture (benchmarks time the drawing).
    void Invalidate();
    // Frames drawn and presented so far.
    int FramesDrawn() const;
    bool WaitForEvent(double seconds) override;
    double RefreshInterval() const override;
    // Draws the engine's current state again and writes it, at the window's pixel size.
    bool SaveScreenshot(Engine& engine, const std::string& path, std::string& error) override;

    // $XDG_CACHE_HOME/appName, else ~/.cache/appName: where a player's rasters are kept.
    static std::string DefaultRasterCache(const std::string& appName);
    // Rasters made from now on are not kept; those kept stay in use. Whether this run kept any.
    bool StopKeepingRasters();

    // The SDL window id, for events pushed by tests.
    std::uint32_t WindowId() const;
    // Whether a sound device is open, and whether it is playing on a voice (for tests).
    bool AudioOpen() const;
    bool VoicePlaying(int voice) const;
    bool Fullscreen() const;
    // Gamepads connected now.
    int GamepadCount() const;

private:
    struct Parts;
    void Draw(Engine& engine);
    // The engine's sounds go to the mixer from here on.
    void AttachAudio(Engine& engine);
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
