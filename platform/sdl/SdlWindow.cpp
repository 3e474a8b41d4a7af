#include "platform/sdl/SdlWindow.h"

#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace engine {
namespace {

constexpr int kStartAttempts = 4;
constexpr Uint32 kRetryMilliseconds = 30;

// SDL falls back to an invisible driver when there is no display; a player would see nothing at all.
bool IsInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// The displays' usable areas, the primary one first.
std::vector<DisplayArea> UsableDisplayAreas() {
    std::vector<DisplayArea> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return areas;
}

// The software renderer shows its frames through the window surface. SDL would otherwise hand each finished
// frame to OpenGL to show it, which on a machine without a GPU (Xvfb) is a second software rasteriser.
void ShowSoftwareFramesDirectly() {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// What draws for OpenGL on this display ("llvmpipe (LLVM 15.0.6, 256 bits)"), asked of a context on a
// hidden window of its own: cheaper than making SDL's OpenGL renderer to ask it, which compiles its
// shaders first. Empty without OpenGL.
std::string GlRendererName() {
#ifdef __EMSCRIPTEN__
    return "";
#else
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe)
        return "";
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const GLubyte*(APIENTRY*)(GLenum);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const GLubyte* renderer = getString ? getString(GL_RENDERER) : nullptr)
            name = reinterpret_cast<const char*>(renderer);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
#endif
}

// Mesa's rasterisers on the processor, what OpenGL is without a GPU (a virtual machine, a remote desktop,
// Xvfb). They draw the frames SDL's software renderer draws for many times its processor time, on a
// dozen threads of their own.
bool IsSoftwareRasteriser(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

int RenderDriverIndex(std::string_view name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name)
            return i;
    }
    return -1;
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowSettings& settings) {
    // Smooth scaling of sprites rasterised above their drawn size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The player's (or the environment's) choice of renderer, which is kept whatever it costs.
    const char* chosenHint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string chosen = chosenHint ? chosenHint : "";
    if (chosen == "software")
        ShowSoftwareFramesDirectly();
    // Xvfb now and then resets a connection made right after another one closed (SDL opens two at
    // once); a moment later it accepts.
    int attempt = 0;
    while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (++attempt == kStartAttempts)
            throw SdlStartError(std::string("Cannot start the video system: ") + SDL_GetError());
        SDL_Delay(kRetryMilliseconds);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && IsInvisibleDriver(driver) && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlStartError("No display to open a window on (set DISPLAY, or run with --headless)");
    }
    const WindowPlacement placed =
        FitToDisplays(settings.placement, settings.width, settings.height, UsableDisplayAreas());
    const int width = *placed.width, height = *placed.height;
    const int x = placed.x.value_or(SDL_WINDOWPOS_CENTERED), y = placed.y.value_or(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placed.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlStartError("Cannot open the window: " + error);
    }
    const Uint32 rendererFlags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Left to itself SDL takes OpenGL, whatever draws for it.
    int renderDriver = -1;
    std::string why = " (chosen by SDL_RENDER_DRIVER)";
    // Loaded once for the probe and the renderer: OpenGL's library (a GPU's driver with it) takes tens of
    // milliseconds to load, and would go again with the probe's window.
    const bool glLoaded = chosen.empty() && SDL_GL_LoadLibrary(nullptr) == 0;
    if (chosen.empty()) {
        const std::string gl = glLoaded ? GlRendererName() : "";
        why = gl.empty() ? "" : " (OpenGL on " + gl + ")";
        if (IsSoftwareRasteriser(gl)) {
            ShowSoftwareFramesDirectly();
            renderDriver = RenderDriverIndex("software");
            why = ": OpenGL here is " + gl + ", which draws on the processor at many times the cost " +
                  "(SDL_RENDER_DRIVER=opengl keeps it)";
        }
    }
#ifdef __EMSCRIPTEN__
    // A page draws with WebGL. Without it SDL would fall back on copying every pixel of the canvas from
    // the page's one thread each frame; the start fails instead, and the page tells the player why.
    if (chosen.empty())
        renderDriver = RenderDriverIndex("opengles2");
    // SDL's renderer draws flat, in order. A depth buffer the size of the canvas (on a phone, three
    // megapixels) would slow the context's creation and hold the GPU's memory for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    renderer_ = SDL_CreateRenderer(window_, renderDriver, rendererFlags);
    // An OpenGL renderer holds the library itself.
    if (glLoaded)
        SDL_GL_UnloadLibrary();
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw SdlStartError("Cannot create a renderer for the window: " + error);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    windowed_ = placed;
    if (!placed.fullscreen) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window_, &wx, &wy);
        windowed_.x = wx;
        windowed_.y = wy;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log::Info(std::string("Window on ") + (driver ? driver : "?") + " with the " + info.name +
                  " renderer" + why);
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlWindow::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlWindow::PixelDensity() const {
    const Vec2 window = WindowSize();
    return window.x > 0 ? OutputSize().x / window.x : 1;
}

float SdlWindow::Dpi() const {
    // The display reports its density in window coordinates; a desktop's usual 96 when it cannot.
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0)
        diagonal = 96;
    return diagonal * PixelDensity();
}

void SdlWindow::ToggleFullscreen() {
    const bool to = !Fullscreen();
    if (SDL_SetWindowFullscreen(window_, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Cannot switch the full screen: ") + SDL_GetError());
    else if (!to && windowed_.width && windowed_.height)
        SDL_SetWindowSize(window_, *windowed_.width, *windowed_.height);
}

bool SdlWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::Follow(const SDL_WindowEvent& event) {
    // The full screen's size and position are the display's, not the player's choice.
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    if (event.event == SDL_WINDOWEVENT_MOVED) {
        windowed_.x = event.data1;
        windowed_.y = event.data2;
    } else if (event.event == SDL_WINDOWEVENT_RESIZED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        windowed_.width = w;
        windowed_.height = h;
    }
}

WindowPlacement SdlWindow::Placement() const {
    WindowPlacement placement = windowed_;
    placement.fullscreen = Fullscreen();
    return placement;
}

}  // namespace engine
