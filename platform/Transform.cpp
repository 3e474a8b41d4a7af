/*
 * Computes world values from the local ones on each call by walking up the parents; nothing is
 * cached here, so a change to a parent shows at once and the cost grows with depth. Points go
 * through the composed Affine, while rotation and scale are simply accumulated.
 */
#include "platform/Transform.h"

#include <cmath>

#include "platform/GameObject.h"

namespace engine {
namespace {

// A 2D affine map: rotation about z and non-uniform scale, then translation; z adds up through parents.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0, tz = 0;

    static Affine Local(const Transform& t) {
        const float rad = t.LocalEulerAngles().z * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const Vec3 s = t.LocalScale(), p = t.LocalPosition();
        // Scale acts first, then rotation, then translation. At 90 degrees with scale (2, 1) the
        // columns are (0, 2) and (-1, 0), so local (1, 0) lands at the position plus (0, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
    }
    Affine Then(const Affine& child) const {  // this * child
        return {a * child.a + c * child.b,
                b * child.a + d * child.b,
                a * child.c + c * child.d,
                b * child.c + d * child.d,
                a * child.tx + c * child.ty + tx,
                b * child.tx + d * child.ty + ty,
                tz + child.tz};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec3 Inverse(Vec3 p) const {
        const float det = a * d - b * c;
        // A zero x or y scale flattens the plane and leaves no inverse; x and y then answer 0
        // instead of being divided by zero.
        if (det == 0)
            return {0, 0, p.z - tz};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
    }
};

Affine WorldOf(const Transform& t) {
    Affine local = Affine::Local(t);
    if (const Transform* parent = t.Parent())
        return WorldOf(*parent).Then(local);
    return local;
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::Position() const {
    if (const Transform* parent = Parent())
        return parent->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    if (const Transform* parent = Parent())
        localPosition_ = parent->InverseTransformPoint(world);
    else
        localPosition_ = world;
}

float Transform::WorldRotationZ() const {
    float z = localEuler_.z;
    for (const Transform* p = Parent(); p; p = p->Parent())
        z += p->localEuler_.z;
    // Not wrapped to one turn: 270 under a parent at 180 gives 450.
    return z;
}

// A product per axis that ignores rotation: a child turned 90 degrees under a parent scaled (2, 1)
// reports (2, 1), though its x axis keeps length 1 in the world.
Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = Parent(); p; p = p->Parent())
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldOf(*this).Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldOf(*this).Inverse(world);
}

}  // namespace engine
