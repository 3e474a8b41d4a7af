#pragma once
// A tween of one value of a target, read and written through a getter and a setter. The target is held
// by handle and looked up at every step: once it is gone the tween ends. The start value is captured when
// the tween is first reached (its first step while playing, or when a sequence's time reaches it), so a
// tween appended after another starts where that one ended.

#include <cmath>
#include <functional>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {

template <class T, class V>
class PropertyTween : public Tween {
public:
    using Getter = std::function<V(T&)>;
    using Setter = std::function<void(T&, V)>;

    PropertyTween(Handle<T> target, Getter get, Setter set, V end, float duration)
        : Tween(duration > 0 ? duration : 0),
          end_(end),
          target_(target),
          get_(std::move(get)),
          set_(std::move(set)) {
        Tween::SetTarget(target);
    }

protected:
    // Called once the start value is known, before the first value is written.
    virtual void OnStartCaptured() {}
    // The value at fraction u of one cycle (linear time, 0 to 1).
    virtual V ValueAt(float u) const { return u >= 1 ? end_ : Lerp(start_, end_, OutQuad(u)); }

    bool Seek(double head, bool /*silent*/) final {
        if (head < 0 && !started_)
            return true;
        T* target = target_.Get();
        if (!target)
            return false;
        if (!started_) {
            start_ = get_(*target);
            started_ = true;
            OnStartCaptured();
        }
        float u = head < 0 ? 0.f : (Duration() > 0 ? static_cast<float>(head / Duration()) : 1.f);
        set_(*target, ValueAt(u));
        return true;
    }

    V start_{};
    V end_{};

private:
    Handle<T> target_;
    Getter get_;
    Setter set_;
    bool started_ = false;
};

// Each angle changes by at most 180 degrees, whichever way is shorter.
inline float ShortestAngleChange(float from, float to) {
    float change = std::fmod(to - from, 360.f);
    if (change > 180)
        change -= 360;
    if (change < -180)
        change += 360;
    return change;
}

// A tween of Euler angles in degrees that takes the shortest way on every axis.
template <class T>
class RotationTween : public PropertyTween<T, Vec3> {
public:
    using PropertyTween<T, Vec3>::PropertyTween;

protected:
    void OnStartCaptured() override {
        Vec3 from = this->start_;
        Vec3 to = this->end_;
        this->end_ = from + Vec3(ShortestAngleChange(from.x, to.x), ShortestAngleChange(from.y, to.y),
                                 ShortestAngleChange(from.z, to.z));
    }
};

}  // namespace engine
