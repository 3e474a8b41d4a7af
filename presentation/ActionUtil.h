#pragma once
// Timing and animation helpers. Unlike the tweens, these are hand-written routines that step once a
// frame with linear interpolation, each on a component the caller chooses (`ctrl`): the first step runs
// inside the call, every later one a frame (or a wait) later, and all of them stop when ctrl's object is
// deactivated. A step adds the frame time to its elapsed time, then writes the value at that fraction
// (clamped, so the last step lands on the end value); the end test comes before the time grows.
//
// The helpers that take no component (the UI pointer test, the drag threshold) work on the engine bound
// with UseEngine: the application binds its engine once at start and keeps the binding for the run.

#include <functional>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ServiceSlot.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Engine;
}

namespace hexfuse {

class ActionUtil {
public:
    using EngineBinding = engine::ServiceSlot<engine::Engine>::Binding;
    static EngineBinding UseEngine(engine::Engine& engine);

    // Calls `action` once after `delayTime` seconds; never inside this call, even for 0.
    static void RunAction(engine::Component* ctrl, float delayTime, std::function<void()> action);
    static bool IsPointerOverUIObject();

    // Every UI graphic of the subtree fades from its own alpha, at the same time.
    static void FadeUI(engine::Component* ctrl, engine::GameObject* obj, float duration, float toAlpha,
                       float delay);
    // The fade starts now; the deactivation (unless activeAfterFade) comes duration + delay after the call.
    static void FadeOutUI(engine::Component* ctrl, engine::GameObject* obj, float duration, float delay,
                          bool activeAfterFade);
    static void SetUIOpacity(engine::GameObject* obj, float opacity);
    static void SetUIColor(engine::GameObject* obj, engine::Color color);
    static void MoveUI(engine::Component* ctrl, engine::GameObject* obj, engine::Vec2 toPos, float duration);
    static void MoveXUI(engine::Component* ctrl, engine::GameObject* obj, float toX, float duration);
    static void MoveGameObject(engine::Component* ctrl, engine::GameObject* obj, engine::Vec3 toPos,
                               float duration, float delay);
    static void Scale(engine::Component* ctrl, engine::GameObject* obj, engine::Vec3 toScale, float duration,
                      std::function<void()> postAction = {});
    // Step i scales to ss[i] in dd[i] seconds; dd holds at least as many entries as ss.
    static void ScaleGameObject(engine::Component* ctrl, engine::GameObject* obj,
                                std::vector<engine::Vec3> ss, std::vector<float> dd);
    // `count` passes between the current scale and toScale, alternating direction.
    static void ScaleUI(engine::Component* ctrl, engine::GameObject* obj, engine::Vec3 toScale,
                        float duration, int count);
    static void FadeSpriteRender(engine::Component* ctrl, engine::SpriteRenderer* spriteRender, float toAlpha,
                                 float duration, std::function<void()> postAction = {});
    // Fades the object's sprite in from 0 to 0.8 and waits delayIn; with forever, fades out, waits
    // delayOut and repeats without end.
    static void FadeInOutSprite(engine::Component* ctrl, engine::GameObject* obj, float duration,
                                float delayIn, float delayOut, bool forever);
    // A threshold tuned for 160 dots per inch grows with denser screens and never shrinks.
    static void FixDragThreshold();
    // Gives back the pooled direct children, leaving them where they are.
    static void SafeReleaseChildInPool(engine::GameObject* parent);

    // One pass of a timed routine: `duration` seconds of steps, each writing the value at a fraction of
    // it (false when the target is gone); stepAtEnd makes one more step when t lands on the duration
    // exactly; waitAfter, when set, is waited once the pass is over (a wait of 0 still costs a frame).
    struct TimedPass {
        float duration = 0;
        std::function<bool(float u)> write;
        bool stepAtEnd = false;
        std::optional<float> waitAfter;
    };
    // Gives pass i when it begins, or nothing when the routine is over.
    using PassSource = std::function<std::optional<TimedPass>(int i)>;

private:
    static engine::Engine& EngineInUse();
    static void FadeRecursive(engine::Component* ctrl, engine::GameObject* obj, float duration,
                              float toAlpha);
    static void ScaleThrough(engine::Component* ctrl, engine::GameObject* obj, std::vector<engine::Vec3> ss,
                             std::vector<float> dd, std::function<void()> done);
    // Starts on ctrl, after `delay`, the passes of `next`, then calls done.
    static void RunTimed(engine::Component* ctrl, float delay, PassSource next,
                         std::function<void()> done = {});

    static engine::Routine StartRunAction(float delayTime, std::function<void()> action);
    static engine::Routine TimedLoop(engine::Engine* engine, float delay, PassSource next,
                                     std::function<void()> done);
};

}  // namespace hexfuse
