#pragma once
// The operating system's lifecycle as the engine's app pause: going to the background, or on a desktop
// being minimised or losing focus, pauses; coming back resumes; each is sent only on a change. Closing
// the window (or SIGTERM, which SDL turns into a quit) asks the app to end.

#include <SDL.h>

namespace engine {

class Engine;

class AppLifecycle {
public:
    void Handle(const SDL_Event& event, Engine& engine);
    bool QuitRequested() const { return quit_; }

private:
    void SetPaused(bool paused, Engine& engine);
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace engine
