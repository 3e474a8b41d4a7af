#pragma once
// Mouse and touch as the engine's one pointer, and the keyboard's actions (KeyBindings.h). A touch makes both
// finger and mouse events; the pointer takes the finger's and drops the mouse events SDL makes from touches.

#include <SDL.h>

#include "platform/Math.h"

namespace engine {

class Input;

class SdlInput {
public:
    // Screen mapping for the events that follow: window coordinates to the engine's pixels.
    void SetSizes(Vec2 windowSize, Vec2 outputSize) {
        windowSize_ = windowSize;
        outputSize_ = outputSize;
    }
    void Handle(const SDL_Event& event, Input& input);

private:
    Vec2 FromWindow(int x, int y) const;

    Vec2 windowSize_{1, 1}, outputSize_{1, 1};
    // The first finger down is the pointer until it lifts; later fingers are ignored meanwhile.
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
