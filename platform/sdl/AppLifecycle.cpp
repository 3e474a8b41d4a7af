/*
 * Turns SDL's window and app events into pause calls on the engine and a quit flag that stays set
 * once raised.
 */
#include "platform/sdl/AppLifecycle.h"

#include "platform/Engine.h"

namespace engine {

void AppLifecycle::SetPaused(bool paused, Engine& engine) {
    // Minimising a window can also take its focus, so two events may ask for the same state; only
    // the first goes on to the engine.
    if (paused == paused_)
        return;
    // Stored before the engine is told, so a nested call for the same state returns at once.
    paused_ = paused;
    engine.SendAppPause(paused);
}

void AppLifecycle::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true, engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, engine);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPaused(true, engine);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(false, engine);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
