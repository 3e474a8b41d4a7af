#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/Engine.h"

namespace engine {

bool Collider2D::OverlapPoint(Vec2 world) const {
    if (!gameObject().ActiveInHierarchy())
        return false;
    const Vec3 local = transform().InverseTransformPoint({world.x, world.y, 0});
    return ContainsLocal(local.xy());
}

bool CircleCollider2D::ContainsLocal(Vec2 local) const {
    return local.Length() <= radius_;
}

std::vector<Vec2> PolygonCollider2D::Hexagon(float size) {
    std::vector<Vec2> points;
    for (int i = 0; i < 6; ++i) {
        const float a = (90.f + 60.f * static_cast<float>(i)) * kDegToRad;
        points.push_back({size * std::cos(a), size * std::sin(a)});
    }
    return points;
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    // A point that is not finite would make every edge test NaN, which the sign test skips as "on the
    // edge", and so it would be inside everything.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    // Inside a convex polygon: on the same side of every edge.
    int sign = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vec2 a = points_[i], b = points_[(i + 1) % points_.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0)
            continue;
        if (sign == 0)
            sign = s;
        if (s != sign)
            return false;
    }
    return points_.size() >= 3;
}

namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 world) {
    std::vector<Collider2D*> hits;
    auto all = engine.FindComponents<Collider2D>();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->OverlapPoint(world))
            hits.push_back(*it);
    return hits;
}

Collider2D* OverlapPoint(Engine& engine, Vec2 world, const std::string& layer) {
    for (Collider2D* c : OverlapPointAll(engine, world))
        if (c->Layer() == layer)
            return c;
    return nullptr;
}

}  // namespace Physics2D
}  // namespace engine
