/*
 * Runs fades, moves and scales as frame-by-frame routines on a component the caller picks. A
 * helper describes its animation as passes, each with a duration and a write function, and
 * RunTimed starts TimedLoop, which asks for the passes one by one and drives them. Targets are
 * held by handle across frames, so a target that is gone ends its routine instead of being written
 * to. One-off delayed actions go through RunAction. The pointer test and the drag threshold need
 * the engine bound with UseEngine beforehand.
 */
#include "presentation/ActionUtil.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/ui/UiRaycast.h"
#include "pools/PoolCtrl.h"
#include "pools/PoolEntityCtrl.h"

namespace hexfuse {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::NextFrame;
using engine::Routine;
using engine::Vec2;
using engine::Vec3;
using engine::WaitSeconds;

namespace {

// The interpolation fraction; a duration of 0 or less is already over.
float Fraction(float t, float duration) {
    // With a duration of 0.2, t = 0.05 gives 0.25 and t = 0.25 is clamped to 1, so a long last
    // frame cannot overshoot the end value.
    return duration > 0 ? engine::Clamp01(t / duration) : 1.f;
}

template <class T>
Handle<T> HandleOn(T* component) {
    // The handle comes from the component's own object, so the component must exist at this point;
    // afterwards the handle can be kept across frames where a raw pointer could dangle.
    return component->gameObject().HandleOf(component);
}

// A pass's write through a handle: false once the target is gone.
template <class T, class F>
std::function<bool(float)> Writer(Handle<T> target, F write) {
    // The handle is resolved again at each step, because the target may disappear between two
    // frames.
    return [target, write](float u) {
        T* t = target.Get();
        if (!t)
            return false;
        write(*t, u);
        return true;
    };
}

ActionUtil::TimedPass Pass(float duration, std::function<bool(float)> write, bool stepAtEnd = false,
                           std::optional<float> waitAfter = std::nullopt) {
    ActionUtil::TimedPass pass;
    pass.duration = duration;
    pass.write = std::move(write);
    pass.stepAtEnd = stepAtEnd;
    pass.waitAfter = waitAfter;
    return pass;
}

// A source of exactly one pass, made when it begins.
template <class F>
ActionUtil::PassSource OnePass(F make) {
    // The loop asks for pass 1 after pass 0 is over, and the empty answer ends it. make runs only
    // for pass 0, and may itself return nothing to skip the animation.
    return [make](int i) -> std::optional<ActionUtil::TimedPass> {
        if (i > 0)
            return std::nullopt;
        return make();
    };
}

engine::ServiceSlot<engine::Engine>& EngineSlot() {
    // A local static is built on first use, so the slot is ready whenever UseEngine or EngineInUse
    // is first called.
    static engine::ServiceSlot<engine::Engine> slot;
    return slot;
}

}  // namespace

ActionUtil::EngineBinding ActionUtil::UseEngine(engine::Engine& engine) {
    return EngineSlot().Bind(engine);
}

engine::Engine& ActionUtil::EngineInUse() {
    engine::Engine* engine = EngineSlot().Get();
    ENGINE_ASSERT(engine,
                  "no engine bound: the app calls ActionUtil::UseEngine once at start and keeps the binding");
    return *engine;
}

void ActionUtil::RunAction(engine::Component* ctrl, float delayTime, std::function<void()> action) {
    // The routine belongs to ctrl, so the action is dropped if ctrl's object is deactivated before
    // the delay is over.
    ctrl->StartRoutine(StartRunAction(delayTime, std::move(action)));
}

// Both parameters are taken by value: they live on in the coroutine's frame, whereas references
// could dangle once the caller has returned.
Routine ActionUtil::StartRunAction(float delayTime, std::function<void()> action) {
    co_await WaitSeconds(delayTime);
    action();
}

// The one timed loop behind every fade, move and scale. Pass i comes from next(i) when it begins (so it
// reads its start value then) and runs its steps: the end test, then the frame time added to t, then the
// value written at t / duration, then a frame's wait. A pass that cannot write (its target is gone) ends
// the routine; the routine ends when next has no more passes, and then calls done.
Routine ActionUtil::TimedLoop(engine::Engine* engine, float delay, PassSource next,
                              std::function<void()> done) {
    // The wait is skipped for 0 because even a wait of 0 costs a frame, and the first step would
    // then no longer run inside the call.
    if (delay > 0)
        co_await WaitSeconds(delay);
    for (int i = 0;; ++i) {
        std::optional<TimedPass> pass = next(i);
        if (!pass)
            break;
        // Each pass starts again from 0, so time past the end of one pass is not carried into the
        // next.
        float t = 0;
        // With a duration of 0.1 and frames of 0.04, t becomes 0.04, 0.08 and 0.12, and the writes
        // get 0.4, 0.8 and 1. With a duration of 0 nothing is written unless stepAtEnd is set,
        // which lets t = 0 through for a write at 1.
        while (pass->stepAtEnd ? t <= pass->duration : t < pass->duration) {
            t += engine->Time().deltaTime;
            // Leaving here skips done, so a callback does not run when the target vanished in the
            // middle of a pass.
            if (!pass->write(Fraction(t, pass->duration)))
                co_return;
            co_await NextFrame();
        }
        // An unset waitAfter and a wait of 0 differ: the first goes straight on to the next pass,
        // the second takes a frame.
        if (pass->waitAfter)
            co_await WaitSeconds(*pass->waitAfter);
    }
    // Also reached when next returns nothing because its target is gone between passes, so done
    // must not assume that the target still exists.
    if (done)
        done();
}

void ActionUtil::RunTimed(engine::Component* ctrl, float delay, PassSource next, std::function<void()> done) {
    // The engine comes from ctrl, so the animations work without UseEngine. It is passed as a
    // pointer because the routine keeps it across frames.
    ctrl->StartRoutine(TimedLoop(&ctrl->engine(), delay, std::move(next), std::move(done)));
}

bool ActionUtil::IsPointerOverUIObject() {
    return engine::Ui::IsPointerOverUi(EngineInUse());
}

void ActionUtil::FadeUI(engine::Component* ctrl, GameObject* obj, float duration, float toAlpha,
                        float delay) {
    // Without a delay the fade starts inside this call, so its first step is already written on
    // return. RunAction would put it off.
    if (delay <= 0) {
        FadeRecursive(ctrl, obj, duration, toAlpha);
        return;
    }
    // The object may be gone when the delay ends, so the action holds a handle and does nothing in
    // that case. The subtree is walked then, so children added during the delay fade too.
    RunAction(ctrl, delay, [ctrl, target = obj->GetHandle(), duration, toAlpha] {
        if (GameObject* o = target.Get())
            FadeRecursive(ctrl, o, duration, toAlpha);
    });
}

void ActionUtil::FadeRecursive(engine::Component* ctrl, GameObject* obj, float duration, float toAlpha) {
    // Each graphic gets its own routine on ctrl, and one that disappears ends only its own fade.
    // Objects without a graphic are passed over, but their children are still visited.
    if (auto* graphic = obj->GetComponent<engine::Graphic>())
        RunTimed(ctrl, 0,
                 OnePass([graphic = HandleOn(graphic), duration, toAlpha]() -> std::optional<TimedPass> {
                     const Color start = graphic->GetColor();
                     // One step more than the other fades when t lands exactly on the duration.
                     return Pass(duration,
                                 Writer(graphic,
                                        [start, toAlpha](engine::Graphic& g, float u) {
                                            // Red, green and blue come from the colour read at the
                                            // start, so a colour set on the graphic during the
                                            // fade is overwritten at the next step.
                                            g.SetColor(start.WithAlpha(engine::Lerp(start.a, toAlpha, u)));
                                        }),
                                 true);
                 }));
    for (std::size_t i = 0; i < obj->ChildCount(); ++i)
        FadeRecursive(ctrl, &obj->Child(i), duration, toAlpha);
}

void ActionUtil::FadeOutUI(engine::Component* ctrl, GameObject* obj, float duration, float delay,
                           bool activeAfterFade) {
    // The delay is not passed on, as it only postpones the deactivation: with duration 0.3 and
    // delay 0.5, the fade takes 0.3 seconds and the object is switched off after 0.8.
    FadeUI(ctrl, obj, duration, 0, 0);
    if (activeAfterFade)
        return;
    RunAction(ctrl, duration + delay, [target = obj->GetHandle()] {
        if (GameObject* o = target.Get())
            o->SetActive(false);
    });
}

// Sets the same absolute alpha on the whole subtree at once, not scaled by what each graphic had.
// A fade still running there writes its own alpha again at its next step.
void ActionUtil::SetUIOpacity(GameObject* obj, float opacity) {
    if (auto* graphic = obj->GetComponent<engine::Graphic>())
        graphic->SetAlpha(opacity);
    for (std::size_t i = 0; i < obj->ChildCount(); ++i)
        SetUIOpacity(&obj->Child(i), opacity);
}

// Replaces the whole colour, alpha included, on each graphic of the subtree.
void ActionUtil::SetUIColor(GameObject* obj, Color color) {
    if (auto* graphic = obj->GetComponent<engine::Graphic>())
        graphic->SetColor(color);
    for (std::size_t i = 0; i < obj->ChildCount(); ++i)
        SetUIColor(&obj->Child(i), color);
}

// The object must have a RectTransform, as the handle is taken from it without a test. The start
// position is read when the pass begins, which is inside this call because there is no delay.
void ActionUtil::MoveUI(engine::Component* ctrl, GameObject* obj, Vec2 toPos, float duration) {
    auto rect = HandleOn(obj->GetComponent<engine::RectTransform>());
    RunTimed(ctrl, 0, OnePass([rect, toPos, duration]() -> std::optional<TimedPass> {
                 const Vec2 start = rect->AnchoredPosition();
                 return Pass(duration,
                             Writer(rect,
                                    [start, toPos](engine::RectTransform& r, float u) {
                                        r.SetAnchoredPosition(engine::Lerp(start, toPos, u));
                                    }),
                             true);
             }));
}

void ActionUtil::MoveXUI(engine::Component* ctrl, GameObject* obj, float toX, float duration) {
    // MoveUI needs a full target, so y is fixed at its value now; a change of y made by others
    // during the move is overwritten.
    const Vec2 current = obj->GetComponent<engine::RectTransform>()->AnchoredPosition();
    MoveUI(ctrl, obj, {toX, current.y}, duration);
}

void ActionUtil::MoveGameObject(engine::Component* ctrl, GameObject* obj, Vec3 toPos, float duration,
                                float delay) {
    // The start is read after the delay.
    RunTimed(ctrl, delay, OnePass([target = obj->GetHandle(), toPos, duration]() -> std::optional<TimedPass> {
                 // The object can disappear during the delay; then there is no start position to
                 // read and no pass is made.
                 if (!target)
                     return std::nullopt;
                 const Vec3 start = target->transform().Position();
                 return Pass(duration, Writer(target, [start, toPos](GameObject& o, float u) {
                                 o.transform().SetPosition(engine::Lerp(start, toPos, u));
                             }));
             }));
}

void ActionUtil::Scale(engine::Component* ctrl, GameObject* obj, Vec3 toScale, float duration,
                       std::function<void()> postAction) {
    // A single scale is a list of one, so it shares the handling of a lost target and of the
    // callback with ScaleGameObject.
    ScaleThrough(ctrl, obj, {toScale}, {duration}, std::move(postAction));
}

void ActionUtil::ScaleGameObject(engine::Component* ctrl, GameObject* obj, std::vector<Vec3> ss,
                                 std::vector<float> dd) {
    // ScaleThrough indexes dd with the index of ss, so a shorter dd would be read past its end.
    // Extra durations are ignored.
    ENGINE_ASSERT(dd.size() >= ss.size(), "ScaleGameObject needs a duration for every scale");
    ScaleThrough(ctrl, obj, std::move(ss), std::move(dd), {});
}

void ActionUtil::ScaleThrough(engine::Component* ctrl, GameObject* obj, std::vector<Vec3> ss,
                              std::vector<float> dd, std::function<void()> done) {
    auto target = obj->GetHandle();
    RunTimed(
        ctrl, 0,
        [target, ss = std::move(ss), dd = std::move(dd)](int i) -> std::optional<TimedPass> {
            if (i >= static_cast<int>(ss.size()) || !target)
                return std::nullopt;
            // Read anew for each pass, so each scale continues from where the object stands then.
            // Scales 1.2 and 1 with durations 0.1 and 0.2 grow the object to 1.2, then bring it
            // back to 1 more slowly.
            const Vec3 start = target->transform().LocalScale();
            const Vec3 end = ss[static_cast<std::size_t>(i)];
            return Pass(dd[static_cast<std::size_t>(i)], Writer(target, [start, end](GameObject& o, float u) {
                            o.transform().SetLocalScale(engine::Lerp(start, end, u));
                        }));
        },
        std::move(done));
}

void ActionUtil::ScaleUI(engine::Component* ctrl, GameObject* obj, Vec3 toScale, float duration, int count) {
    // Each pass goes back the way the one before came.
    auto target = obj->GetHandle();
    // Read once at the call and kept, since the passes return to this scale and by then the
    // object's own scale has changed.
    const Vec3 from = obj->transform().LocalScale();
    RunTimed(ctrl, 0, [target, from, toScale, duration, count](int i) -> std::optional<TimedPass> {
        if (i >= count)
            return std::nullopt;
        // Even passes go towards toScale and odd ones back, so a count of 2 ends at the original
        // scale and a count of 3 at toScale. A count of 0 makes no pass.
        const Vec3 a = i % 2 == 0 ? from : toScale;
        const Vec3 b = i % 2 == 0 ? toScale : from;
        return Pass(duration, Writer(target, [a, b](GameObject& o, float u) {
                        o.transform().SetLocalScale(engine::Lerp(a, b, u));
                    }));
    });
}

void ActionUtil::FadeSpriteRender(engine::Component* ctrl, engine::SpriteRenderer* spriteRender,
                                  float toAlpha, float duration, std::function<void()> postAction) {
    auto sprite = HandleOn(spriteRender);
    // The colour is read at the call, and its alpha is where the fade starts. postAction follows
    // the pass, but is skipped if a step finds the sprite gone.
    const Color start = spriteRender->GetColor();
    RunTimed(ctrl, 0, OnePass([sprite, start, toAlpha, duration]() -> std::optional<TimedPass> {
                 return Pass(duration, Writer(sprite, [start, toAlpha](engine::SpriteRenderer& r, float u) {
                                 r.SetColor(start.WithAlpha(engine::Lerp(start.a, toAlpha, u)));
                             }));
             }),
             std::move(postAction));
}

void ActionUtil::FadeInOutSprite(engine::Component* ctrl, GameObject* obj, float duration, float delayIn,
                                 float delayOut, bool forever) {
    // In from 0 to 0.8 and wait delayIn; with forever, out again, wait delayOut, and so on without end.
    auto sprite = HandleOn(obj->GetComponent<engine::SpriteRenderer>());
    // Only red, green and blue of this colour are used; its alpha gives way to the fixed range
    // from 0 to 0.8, so the first step may jump.
    const Color color = sprite->GetColor();
    RunTimed(ctrl, 0,
             [sprite, color, duration, delayIn, delayOut, forever](int i) -> std::optional<TimedPass> {
                 // Without forever only the fade-in runs, and the sprite stays at 0.8. With it the
                 // source never runs out, so the loop ends only when the sprite is gone or ctrl's
                 // object is deactivated.
                 if (i > 0 && !forever)
                     return std::nullopt;
                 const bool fadingIn = i % 2 == 0;
                 const float from = fadingIn ? 0.f : 0.8f;
                 const float to = fadingIn ? 0.8f : 0.f;
                 return Pass(duration,
                             Writer(sprite,
                                    [color, from, to](engine::SpriteRenderer& r, float u) {
                                        r.SetColor(color.WithAlpha(engine::Lerp(from, to, u)));
                                    }),
                             false, fadingIn ? delayIn : delayOut);
             });
}

void ActionUtil::FixDragThreshold() {
    engine::Engine& engine = EngineInUse();
    engine::Input& input = engine.GetInput();
    const float threshold = input.DragThresholdPixels();
    // A threshold of 10 becomes 20 at 320 dots per inch; at 80 it would be 5, and the max below
    // keeps 10. The result is written back to the setting it was read from, so a second call would
    // scale it again, from 20 to 40.
    const float scaled = std::floor(threshold * engine.ScreenDpi() / 160.f);
    input.SetDragThresholdPixels(std::max(threshold, scaled));
}

void ActionUtil::SafeReleaseChildInPool(GameObject* parent) {
    // List first, then release, so the walk never depends on what a release does to the children.
    std::vector<GameObject*> pooled;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i).GetComponent<PoolEntityCtrl>())
            pooled.push_back(&parent->Child(i));
    for (GameObject* child : pooled)
        PoolCtrl::Instance()->ReleaseObject(child);
}

}  // namespace hexfuse
