#pragma once
// An endless back-and-forth fade of a sprite's alpha, stepped once a frame with linear interpolation.
// Each pass swaps the two ends, so Reset and Restart go back to whichever end is `fromAlpha` now.
// With `passes` set it is not endless: it holds still after that many passes and starts again each
// time its object shows, so that a screen at rest draws nothing.

#include "platform/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace hexfuse {

class Fader : public engine::Component {
public:
    // Finds the renderer on the same object.
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnActivate() override;

    // The renderer keeps its red, green and blue.
    void SetAlpha(float a);
    void SetEnableAnimate(bool isEnable) { enableAnimate = isEnable; }
    void Reset();
    void Restart();

    // Set by the scene data.
    float fromAlpha = 1;
    float toAlpha = 0;
    float duration = 1;
    bool enableAtStart = true;
    // Passes (each one way) before it holds still; an even number ends where it began. 0: endless.
    int passes = 0;

    bool enableAnimate = false;
    float t = 0;
    int passesDone = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
};

}  // namespace hexfuse
