#pragma once
// The window and its renderer. Owns SDL's video subsystem for as long as it lives.

#include <SDL.h>

#include <string>

#include "platform/Math.h"

namespace engine {

struct SdlWindowSettings {
    int width = 540;
    int height = 960;
    std::string title;
    bool vsync = true;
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

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
