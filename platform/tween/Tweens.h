#pragma once
// Factories for the tweens the game plays. Each returns an unattached tween: play it with
// TweenManager::Play or place it in a Sequence. The generic ones take any target by handle with a getter
// and a setter, so a tween of a new property is one line:
//
//   TweenPtr TweenAlpha(Handle<SpriteRenderer> s, float to, float d) {
//       return TweenFloat(s, [](SpriteRenderer& r) { return r.color.a; },
//                         [](SpriteRenderer& r, float a) { r.color.a = a; }, to, d);
//   }

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/Punch.h"
#include "platform/tween/Tween.h"

namespace engine {

template <class T, class V>
using TweenGetter = std::type_identity_t<std::function<V(T&)>>;
template <class T, class V>
using TweenSetter = std::type_identity_t<std::function<void(T&, V)>>;

// Generic tweens of one value, eased out-quad from the value at start to `to` over d seconds.
template <class T, class V>
TweenPtr TweenValue(Handle<T> target, TweenGetter<T, V> get, TweenSetter<T, V> set,
                    std::type_identity_t<V> to, float d) {
    return std::make_unique<PropertyTween<T, V>>(target, std::move(get), std::move(set), to, d);
}
template <class T>
TweenPtr TweenFloat(Handle<T> target, TweenGetter<T, float> get, TweenSetter<T, float> set, float to,
                    float d) {
    return TweenValue<T, float>(target, std::move(get), std::move(set), to, d);
}
template <class T>
TweenPtr TweenVec2(Handle<T> target, TweenGetter<T, Vec2> get, TweenSetter<T, Vec2> set, Vec2 to, float d) {
    return TweenValue<T, Vec2>(target, std::move(get), std::move(set), to, d);
}
template <class T>
TweenPtr TweenVec3(Handle<T> target, TweenGetter<T, Vec3> get, TweenSetter<T, Vec3> set, Vec3 to, float d) {
    return TweenValue<T, Vec3>(target, std::move(get), std::move(set), to, d);
}
template <class T>
TweenPtr TweenColor(Handle<T> target, TweenGetter<T, Color> get, TweenSetter<T, Color> set, Color to,
                    float d) {
    return TweenValue<T, Color>(target, std::move(get), std::move(set), to, d);
}

// Euler angles in degrees, the shortest way on every axis.
template <class T>
TweenPtr TweenEuler(Handle<T> target, TweenGetter<T, Vec3> get, TweenSetter<T, Vec3> set, Vec3 to, float d) {
    return std::make_unique<RotationTween<T>>(target, std::move(get), std::move(set), to, d);
}

// Punches of a 2D or 3D value (see Punch.h); they end exactly at the start value.
template <class T>
TweenPtr TweenPunchVec2(Handle<T> target, TweenGetter<T, Vec2> get, TweenSetter<T, Vec2> set, Vec2 punch,
                        float d, int vibrato = 10, float elasticity = 1) {
    return std::make_unique<PunchTween<T, Vec2>>(target, std::move(get), std::move(set), punch, d, vibrato,
                                                 elasticity);
}
template <class T>
TweenPtr TweenPunchVec3(Handle<T> target, TweenGetter<T, Vec3> get, TweenSetter<T, Vec3> set, Vec3 punch,
                        float d, int vibrato = 10, float elasticity = 1) {
    return std::make_unique<PunchTween<T, Vec3>>(target, std::move(get), std::move(set), punch, d, vibrato,
                                                 elasticity);
}

// Transforms.
inline TweenPtr TweenLocalMove(Handle<Transform> t, Vec3 to, float d) {
    return TweenVec3(
        t, [](Transform& x) { return x.LocalPosition(); },
        [](Transform& x, Vec3 p) { x.SetLocalPosition(p); }, to, d);
}
inline TweenPtr TweenMove(Handle<Transform> t, Vec3 to, float d) {
    return TweenVec3(
        t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vec3 p) { x.SetPosition(p); }, to, d);
}
inline TweenPtr TweenLocalMoveX(Handle<Transform> t, float to, float d) {
    return TweenFloat(
        t, [](Transform& x) { return x.LocalPosition().x; },
        [](Transform& x, float v) {
            x.SetLocalPosition({v, x.LocalPosition().y, x.LocalPosition().z});
        },
        to, d);
}
inline TweenPtr TweenLocalMoveY(Handle<Transform> t, float to, float d) {
    return TweenFloat(
        t, [](Transform& x) { return x.LocalPosition().y; },
        [](Transform& x, float v) {
            x.SetLocalPosition({x.LocalPosition().x, v, x.LocalPosition().z});
        },
        to, d);
}
inline TweenPtr TweenMoveX(Handle<Transform> t, float to, float d) {
    return TweenFloat(
        t, [](Transform& x) { return x.Position().x; },
        [](Transform& x, float v) {
            x.SetPosition({v, x.Position().y, x.Position().z});
        },
        to, d);
}
inline TweenPtr TweenMoveY(Handle<Transform> t, float to, float d) {
    return TweenFloat(
        t, [](Transform& x) { return x.Position().y; },
        [](Transform& x, float v) {
            x.SetPosition({x.Position().x, v, x.Position().z});
        },
        to, d);
}
inline TweenPtr TweenScale(Handle<Transform> t, Vec3 to, float d) {
    return TweenVec3(
        t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vec3 s) { x.SetLocalScale(s); }, to,
        d);
}
inline TweenPtr TweenScale(Handle<Transform> t, float to, float d) {
    return TweenScale(t, Vec3(to, to, to), d);
}
inline TweenPtr TweenLocalRotate(Handle<Transform> t, Vec3 euler, float d) {
    return TweenEuler(
        t, [](Transform& x) { return x.LocalEulerAngles(); },
        [](Transform& x, Vec3 e) { x.SetLocalEulerAngles(e); }, euler, d);
}

}  // namespace engine
