#include "presentation/ActionUtil.h"

#include <algorithm>
#include <cmath>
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
    return duration > 0 ? engine::Clamp01(t / duration) : 1.f;
}

float FrameTime(engine::Engine* engine) {
    return engine->Time().deltaTime;
}

template <class T>
Handle<T> HandleOn(T* component) {
    return component->gameObject().HandleOf(component);
}

engine::ServiceSlot<engine::Engine>& EngineSlot() {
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
    ctrl->StartRoutine(StartRunAction(delayTime, std::move(action)));
}

Routine ActionUtil::StartRunAction(float delayTime, std::function<void()> action) {
    co_await WaitSeconds(delayTime);
    action();
}

bool ActionUtil::IsPointerOverUIObject() {
    return engine::Ui::IsPointerOverUi(EngineInUse());
}

void ActionUtil::FadeUI(engine::Component* ctrl, GameObject* obj, float duration, float toAlpha,
                        float delay) {
    if (delay <= 0) {
        FadeRecursive(ctrl, obj, duration, toAlpha);
        return;
    }
    RunAction(ctrl, delay, [ctrl, target = obj->GetHandle(), duration, toAlpha] {
        if (GameObject* o = target.Get())
            FadeRecursive(ctrl, o, duration, toAlpha);
    });
}

void ActionUtil::FadeRecursive(engine::Component* ctrl, GameObject* obj, float duration, float toAlpha) {
    if (auto* graphic = obj->GetComponent<engine::Graphic>())
        ctrl->StartRoutine(StartFadeOnly(&ctrl->engine(), HandleOn(graphic), duration, toAlpha));
    for (std::size_t i = 0; i < obj->ChildCount(); ++i)
        FadeRecursive(ctrl, &obj->Child(i), duration, toAlpha);
}

Routine ActionUtil::StartFadeOnly(engine::Engine* engine, Handle<engine::Graphic> graphic, float duration,
                                  float toAlpha) {
    const Color start = graphic->GetColor();
    float t = 0;
    // One step more than the other fades when t lands exactly on the duration.
    while (t <= duration) {
        t += FrameTime(engine);
        engine::Graphic* g = graphic.Get();
        if (!g)
            co_return;
        g->SetColor(start.WithAlpha(engine::Lerp(start.a, toAlpha, Fraction(t, duration))));
        co_await NextFrame();
    }
}

void ActionUtil::FadeOutUI(engine::Component* ctrl, GameObject* obj, float duration, float delay,
                           bool activeAfterFade) {
    FadeUI(ctrl, obj, duration, 0, 0);
    if (activeAfterFade)
        return;
    RunAction(ctrl, duration + delay, [target = obj->GetHandle()] {
        if (GameObject* o = target.Get())
            o->SetActive(false);
    });
}

void ActionUtil::SetUIOpacity(GameObject* obj, float opacity) {
    if (auto* graphic = obj->GetComponent<engine::Graphic>())
        graphic->SetAlpha(opacity);
    for (std::size_t i = 0; i < obj->ChildCount(); ++i)
        SetUIOpacity(&obj->Child(i), opacity);
}

void ActionUtil::SetUIColor(GameObject* obj, Color color) {
    if (auto* graphic = obj->GetComponent<engine::Graphic>())
        graphic->SetColor(color);
    for (std::size_t i = 0; i < obj->ChildCount(); ++i)
        SetUIColor(&obj->Child(i), color);
}

void ActionUtil::MoveUI(engine::Component* ctrl, GameObject* obj, Vec2 toPos, float duration) {
    auto* rect = obj->GetComponent<engine::RectTransform>();
    ctrl->StartRoutine(StartMoveUI(&ctrl->engine(), HandleOn(rect), toPos, duration));
}

void ActionUtil::MoveXUI(engine::Component* ctrl, GameObject* obj, float toX, float duration) {
    const Vec2 current = obj->GetComponent<engine::RectTransform>()->AnchoredPosition();
    MoveUI(ctrl, obj, {toX, current.y}, duration);
}

Routine ActionUtil::StartMoveUI(engine::Engine* engine, Handle<engine::RectTransform> rect, Vec2 toPos,
                                float duration) {
    const Vec2 start = rect->AnchoredPosition();
    float t = 0;
    while (t <= duration) {
        t += FrameTime(engine);
        engine::RectTransform* r = rect.Get();
        if (!r)
            co_return;
        r->SetAnchoredPosition(engine::Lerp(start, toPos, Fraction(t, duration)));
        co_await NextFrame();
    }
}

void ActionUtil::MoveGameObject(engine::Component* ctrl, GameObject* obj, Vec3 toPos, float duration,
                                float delay) {
    ctrl->StartRoutine(CoroutineMoveGameObject(&ctrl->engine(), obj->GetHandle(), toPos, duration, delay));
}

Routine ActionUtil::CoroutineMoveGameObject(engine::Engine* engine, Handle<GameObject> obj, Vec3 toPos,
                                            float duration, float delay) {
    if (delay > 0)
        co_await WaitSeconds(delay);
    if (!obj)
        co_return;
    const Vec3 start = obj->transform().Position();
    float t = 0;
    while (t < duration) {
        t += FrameTime(engine);
        GameObject* o = obj.Get();
        if (!o)
            co_return;
        o->transform().SetPosition(engine::Lerp(start, toPos, Fraction(t, duration)));
        co_await NextFrame();
    }
}

void ActionUtil::Scale(engine::Component* ctrl, GameObject* obj, Vec3 toScale, float duration,
                       std::function<void()> postAction) {
    ctrl->StartRoutine(
        CoroutineScale(&ctrl->engine(), obj->GetHandle(), toScale, duration, std::move(postAction)));
}

Routine ActionUtil::CoroutineScale(engine::Engine* engine, Handle<GameObject> obj, Vec3 toScale,
                                   float duration, std::function<void()> postAction) {
    const Vec3 start = obj->transform().LocalScale();
    float t = 0;
    while (t < duration) {
        t += FrameTime(engine);
        GameObject* o = obj.Get();
        if (!o)
            co_return;
        o->transform().SetLocalScale(engine::Lerp(start, toScale, Fraction(t, duration)));
        co_await NextFrame();
    }
    if (postAction)
        postAction();
}

void ActionUtil::ScaleGameObject(engine::Component* ctrl, GameObject* obj, std::vector<Vec3> ss,
                                 std::vector<float> dd) {
    ENGINE_ASSERT(dd.size() >= ss.size(), "ScaleGameObject needs a duration for every scale");
    ctrl->StartRoutine(
        CoroutineScaleGameObject(&ctrl->engine(), obj->GetHandle(), std::move(ss), std::move(dd)));
}

Routine ActionUtil::CoroutineScaleGameObject(engine::Engine* engine, Handle<GameObject> obj,
                                             std::vector<Vec3> ss, std::vector<float> dd) {
    for (std::size_t i = 0; i < ss.size(); ++i) {
        GameObject* o = obj.Get();
        if (!o)
            co_return;
        const float duration = dd[i];
        const Vec3 start = o->transform().LocalScale();
        float t = 0;
        while (t < duration) {
            t += FrameTime(engine);
            o = obj.Get();
            if (!o)
                co_return;
            o->transform().SetLocalScale(engine::Lerp(start, ss[i], Fraction(t, duration)));
            co_await NextFrame();
        }
    }
}

void ActionUtil::ScaleUI(engine::Component* ctrl, GameObject* obj, Vec3 toScale, float duration, int count) {
    ctrl->StartRoutine(StartScaleUI(&ctrl->engine(), obj->GetHandle(), toScale, duration, count));
}

Routine ActionUtil::StartScaleUI(engine::Engine* engine, Handle<GameObject> obj, Vec3 toScale, float duration,
                                 int count) {
    Vec3 from = obj->transform().LocalScale();
    Vec3 to = toScale;
    for (int pass = 0; pass < count; ++pass) {
        float elapsed = 0;
        while (elapsed < duration) {
            elapsed += FrameTime(engine);
            GameObject* o = obj.Get();
            if (!o)
                co_return;
            o->transform().SetLocalScale(engine::Lerp(from, to, Fraction(elapsed, duration)));
            co_await NextFrame();
        }
        std::swap(from, to);
    }
}

void ActionUtil::FadeSpriteRender(engine::Component* ctrl, engine::SpriteRenderer* spriteRender,
                                  float toAlpha, float duration, std::function<void()> postAction) {
    ctrl->StartRoutine(CoroutineFadeSpriteRender(&ctrl->engine(), HandleOn(spriteRender), toAlpha, duration,
                                                 std::move(postAction)));
}

Routine ActionUtil::CoroutineFadeSpriteRender(engine::Engine* engine,
                                              Handle<engine::SpriteRenderer> spriteRender, float toAlpha,
                                              float duration, std::function<void()> postAction) {
    const Color start = spriteRender->GetColor();
    float t = 0;
    while (t < duration) {
        t += FrameTime(engine);
        engine::SpriteRenderer* r = spriteRender.Get();
        if (!r)
            co_return;
        r->SetColor(start.WithAlpha(engine::Lerp(start.a, toAlpha, Fraction(t, duration))));
        co_await NextFrame();
    }
    if (postAction)
        postAction();
}

void ActionUtil::FadeInOutSprite(engine::Component* ctrl, GameObject* obj, float duration, float delayIn,
                                 float delayOut, bool forever) {
    auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
    ctrl->StartRoutine(
        CoroutineFadeInOut(&ctrl->engine(), HandleOn(sprite), duration, delayIn, delayOut, forever));
}

Routine ActionUtil::CoroutineFadeInOut(engine::Engine* engine, Handle<engine::SpriteRenderer> sprite,
                                       float duration, float delayIn, float delayOut, bool forever) {
    const Color color = sprite->GetColor();
    float from = 0;
    float to = 0.8f;
    float waitAfter = delayIn;
    float waitAfterNext = delayOut;
    while (true) {
        float t = 0;
        while (t < duration) {
            t += FrameTime(engine);
            engine::SpriteRenderer* r = sprite.Get();
            if (!r)
                co_return;
            r->SetColor(color.WithAlpha(engine::Lerp(from, to, Fraction(t, duration))));
            co_await NextFrame();
        }
        co_await WaitSeconds(waitAfter);
        std::swap(waitAfter, waitAfterNext);
        std::swap(from, to);
        if (!forever)
            co_return;
    }
}

void ActionUtil::FixDragThreshold() {
    engine::Engine& engine = EngineInUse();
    engine::Input& input = engine.GetInput();
    const float threshold = input.DragThresholdPixels();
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
