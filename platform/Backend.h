#pragma once
// What runs the engine on a machine: a window with sound (platform/sdl) or nothing at all
// (platform/headless). The app's loop is: PollEvents, Engine::Frame, Render, then a wait for the next
// refresh, or for input when nothing moves.

#include <string>

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Headless() const = 0;
    // Rasterises or otherwise prepares the engine's art (after the sprite library is loaded).
    virtual void LoadAssets(Engine& engine) = 0;
    // Moves the platform's events into the engine's input and lifecycle; false once the user or the
    // operating system asked the application to close.
    virtual bool PollEvents(Engine& engine) = 0;
    virtual void Render(Engine& engine) = 0;
    // Seconds of real time since the previous call (the first call answers 0).
    virtual double ElapsedSeconds() = 0;
    // Sleeps until a platform event is waiting (it stays queued for PollEvents) or `seconds` have passed;
    // true when an event woke it.
    virtual bool WaitForEvent(double seconds) = 0;
    // Seconds between two refreshes of the display: no frame is worth drawing sooner after the last.
    virtual double RefreshInterval() const = 0;
    // Writes a PNG of what was last drawn; false with a reason when it cannot.
    virtual bool SaveScreenshot(Engine& engine, const std::string& path, std::string& error) = 0;
};

}  // namespace engine
