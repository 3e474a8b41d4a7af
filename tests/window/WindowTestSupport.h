#pragma once
// Shared by the window tests: SDL's drivers for Xvfb, small SVG sprites written for the test, pushed
// events, and screenshots saved and their pixels read back.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/Backend.h"
#include "platform/Math.h"

// GCC says it builds with the address sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define HEXFUSE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXFUSE_LEAK_CHECK 1
#endif
#endif
#ifdef HEXFUSE_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace windowtest {

// Pixel checks need the software renderer (others differ by a few edge pixels), no vsync wait, and a
// video driver named outright: without a display SDL would silently pick an invisible one.
inline bool UseTestDrivers() {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With no session bus, SDL's D-Bus start forks dbus-launch; under the address sanitizer a fork while
    // another thread (the font lookup) holds the allocator's lock leaves the child hung for good. A bus
    // address that cannot connect fails at once instead.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/hexfuse-test-bus", 1);
    return std::getenv("DISPLAY") != nullptr;
}

#define REQUIRE_DISPLAY()                                                \
    do {                                                                 \
        if (!::windowtest::UseTestDrivers())                             \
            GTEST_SKIP() << "needs an X display: run under xvfb-run -a"; \
    } while (0)

// Sets (or with nullptr, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Where a window test keeps a picture: under HEXFUSE_SHOTS when set (to be looked at), else in a folder
// of this process's.
inline std::string ShotPath(const std::string& fileName) {
    const char* kept = std::getenv("HEXFUSE_SHOTS");
    const std::filesystem::path folder =
        kept ? std::filesystem::path(kept)
             : std::filesystem::temp_directory_path() / ("hexfuse-shots-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return (folder / fileName).string();
}

// Saves what the backend's window shows as fileName where ShotPath keeps it, failing the test when it
// cannot; the picture's path.
inline std::string SaveShot(engine::Backend& backend, engine::Engine& engine, const std::string& fileName) {
    const std::string path = ShotPath(fileName);
    std::string error;
    EXPECT_TRUE(backend.SaveScreenshot(engine, path, error)) << error;
    return path;
}

// A window size as a test's parameter, named "WxH" in test listings.
struct WindowSize {
    int width, height;
};
inline void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// While it lives, what this thread allocates is left out of the leak check (in a sanitizer build; nothing
// otherwise). For system libraries whose kept blocks a suppression cannot name.
class LeakCheckPause {
public:
#ifdef HEXFUSE_LEAK_CHECK
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#else
    LeakCheckPause() = default;
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

// White shapes, so that a sprite's tint is the colour it shows. A folder per process, as ctest runs
// tests side by side.
inline std::string WriteTestArt() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hexfuse-window-art-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::pair<const char*, const char*> art[] = {
        {"square", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                   R"(<rect width="100" height="100" fill="#fff"/></svg>)"},
        {"bar", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="40">)"
                R"(<rect width="200" height="40" fill="#fff"/></svg>)"},
        {"disc", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                 R"(<circle cx="50" cy="50" r="50" fill="#fff"/></svg>)"},
    };
    for (const auto& [name, svg] : art)
        std::ofstream(folder / (std::string(name) + ".svg")) << svg;
    return folder.string();
}

// Under Xvfb a stray mouse motion arrives once the window maps; gone before a test pushes its own.
inline void DrainEvents() {
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(20);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

inline void PushMouseButton(Uint32 window, Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

inline void PushMouseMotion(Uint32 window, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

inline void PushFinger(Uint32 window, Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.windowID = window;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

inline void PushWindowEvent(Uint32 window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = what;
    SDL_PushEvent(&event);
}

inline void PushEventType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

inline void PushKey(Uint32 window, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

struct Rgb {
    int r, g, b;
    bool Near(Rgb o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

inline Rgb ToRgb(engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

inline Rgb Mix(Rgb a, Rgb b, float t) {
    return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)),
            static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
            static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A PNG read back for sampling.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + 4 * x;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace windowtest
