#pragma once
// A stand-in for a scene object in tween tests: a few animatable values and a life token to drop.

#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/tween/Tweens.h"

namespace engine::test {

struct TweenTarget {
    float value = 0;
    Vec2 point;
    Vec3 euler;
    LifeToken life = MakeLifeToken();

    Handle<TweenTarget> handle() { return {this, life}; }
    // The object is destroyed: every handle on it goes dead.
    void Destroy() { life.reset(); }
};

inline TweenPtr TweenValueOf(TweenTarget& target, float to, float d) {
    return TweenFloat(
        target.handle(), [](TweenTarget& t) { return t.value; }, [](TweenTarget& t, float v) { t.value = v; },
        to, d);
}

inline TweenPtr TweenEulerOf(TweenTarget& target, Vec3 to, float d) {
    return TweenEuler(
        target.handle(), [](TweenTarget& t) { return t.euler; }, [](TweenTarget& t, Vec3 e) { t.euler = e; },
        to, d);
}

// The out-quad ease, written out for expected values.
constexpr float Eased(float from, float to, float u) {
    return from + (to - from) * (1 - (1 - u) * (1 - u));
}

// Callbacks write their names here so a test can check what ran and in which order.
struct CallLog {
    std::vector<std::string> calls;
    auto Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

}  // namespace engine::test
