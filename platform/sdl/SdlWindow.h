#pragma once
// The window and its renderer. Owns SDL's video subsystem for as long as it lives.

#include <SDL.h>

#include <string>

#include "platform/Math.h"
#include "platform/sdl/WindowPlacement.h"

namespace engine {

struct SdlWindowSettings {
    int width = 540;
    int height = 960;
    std::string title;
    bool vsync = true;
    // Where the window was left last time; sizes, positions and fullscreen it names replace the above.
    WindowPlacement placement{};
};

class SdlWindow {
public:
    // Throws SdlStartError when SDL has no real display to open the window on.
    explicit SdlWindow(const SdlWindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Uint32 Id() const { return SDL_GetWindowID(window_); }

    // The renderer's output in pixels: the engine's screen.
    Vec2 OutputSize() const;
    // The window's size in window coordinates, the unit of mouse events.
    Vec2 WindowSize() const;
    // Output pixels per window coordinate (2 on a typical HiDPI display).
    float PixelDensity() const;
    // Pixels of the output per inch, as far as the display reports it.
    float Dpi() const;

    // Between the window and the desktop's full screen.
    void ToggleFullscreen();
    bool Fullscreen() const;
    // Notes the windowed size and position after a move or resize, for the next run.
    void Follow(const SDL_WindowEvent& event);
    // The windowed size and position, and whether it fills the screen now.
    WindowPlacement Placement() const;

private:
    WindowPlacement windowed_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
