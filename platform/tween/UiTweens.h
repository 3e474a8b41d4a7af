#pragma once
// Tweens of UI widgets: a rectangle's anchored position (both axes, one axis, a punch) and the alpha of a
// graphic or of a group. Built on the generic factories of Tweens.h; the same ease and start-capture
// rules apply.

#include <concepts>

#include "platform/Handle.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

inline TweenPtr TweenAnchorPos(Handle<RectTransform> rt, Vec2 to, float d) {
    return TweenVec2(
        rt, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); }, to, d);
}

// One axis moves; the other keeps whatever it holds at each step.
inline TweenPtr TweenAnchorPosX(Handle<RectTransform> rt, float to, float d) {
    return TweenFloat(
        rt, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        },
        to, d);
}
inline TweenPtr TweenAnchorPosY(Handle<RectTransform> rt, float to, float d) {
    return TweenFloat(
        rt, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        },
        to, d);
}

// A decaying shake of the anchored position that ends exactly where it started (see Punch.h).
inline TweenPtr TweenPunchAnchorPos(Handle<RectTransform> rt, Vec2 punch, float d, int vibrato = 10,
                                    float elasticity = 1) {
    return TweenPunchVec2(
        rt, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); }, punch, d, vibrato, elasticity);
}

// The alpha of an image or a text; its colour stays.
template <class G>
requires std::derived_from<G, Graphic> TweenPtr TweenFade(Handle<G> graphic, float to, float d) {
    return TweenFloat(
        graphic, [](G& g) { return g.Alpha(); }, [](G& g, float a) { g.SetAlpha(a); }, to, d);
}

inline TweenPtr TweenGroupAlpha(Handle<CanvasGroup> group, float to, float d) {
    return TweenFloat(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to,
        d);
}

}  // namespace engine
