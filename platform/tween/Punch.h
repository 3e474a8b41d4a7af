#pragma once
// A punch: a decaying shake away from the start value and back that ends exactly where it started.
//
// With vibrato v, elasticity e (clamped to 0..1) and a punch vector of length S over a duration d, the way
// has N = max(2, floor(v x d)) segments; segment i lasts d x (i + 1) / (N (N + 1) / 2), so they get
// longer as the shake calms down. The first goes to the full punch; each later one has lost S / N more
// strength; odd segments swing the opposite way at min(S, strength x e); the last returns to 0. Every
// segment eases out-quad.

#include <algorithm>
#include <vector>

#include "platform/Math.h"
#include "platform/tween/PropertyTween.h"

namespace engine {

// The punch's offsets from the start value over normalised time; V is Vec2 or Vec3.
template <class V>
class PunchPath {
public:
    PunchPath(V punch, float duration, int vibrato, float elasticity) {
        int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        float elastic = Clamp01(elasticity);
        float full = punch.Length();
        float strength = full;
        float decay = full / static_cast<float>(count);
        float triangle = static_cast<float>(count) * static_cast<float>(count + 1) / 2;
        float end = 0;
        for (int i = 0; i < count; ++i) {
            V to{};
            if (i == 0) {
                to = punch;
            } else if (i < count - 1) {
                to = i % 2 == 1 ? WithLength(punch, full, -strength * elastic)
                                : WithLength(punch, full, strength);
            }
            strength -= decay;
            end = i == count - 1 ? 1.f : end + static_cast<float>(i + 1) / triangle;
            segments_.push_back({end, to});
        }
    }

    // Offset at fraction u of the duration.
    V OffsetAt(float u) const {
        if (u >= 1)
            return V{};
        float begin = 0;
        V from{};
        for (const Segment& segment : segments_) {
            if (u <= segment.end) {
                float length = segment.end - begin;
                float local = length > 0 ? (u - begin) / length : 1.f;
                return Lerp(from, segment.to, OutQuad(local));
            }
            begin = segment.end;
            from = segment.to;
        }
        return V{};
    }

private:
    struct Segment {
        float end;
        V to;
    };

    // The punch's direction at the given signed length, never longer than the punch itself.
    static V WithLength(V punch, float full, float length) {
        if (full <= 0)
            return V{};
        float clamped = std::clamp(length, -full, full);
        return punch * (clamped / full);
    }

    std::vector<Segment> segments_;
};

template <class T, class V>
class PunchTween : public PropertyTween<T, V> {
public:
    PunchTween(Handle<T> target, typename PropertyTween<T, V>::Getter get,
               typename PropertyTween<T, V>::Setter set, V punch, float duration, int vibrato,
               float elasticity)
        : PropertyTween<T, V>(target, std::move(get), std::move(set), V{}, duration),
          path_(punch, duration, vibrato, elasticity) {}

protected:
    V ValueAt(float u) const override { return u >= 1 ? this->start_ : this->start_ + path_.OffsetAt(u); }

private:
    PunchPath<V> path_;
};

}  // namespace engine
