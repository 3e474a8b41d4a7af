#pragma once
// Pick shapes in the world. Colliders answer point queries against a named layer, and the pointer's
// press and release on them reach the PointerHandler components of their object.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Engine;

// Implemented by components that want the pointer's press on their object's collider, and the release
// that ends that press wherever the pointer then is.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
};

class Collider2D : public Component {
public:
    const std::string& Layer() const { return layer_; }
    // True when the world point lies inside the shape; inactive objects never contain anything.
    bool OverlapPoint(Vec2 world) const;

protected:
    explicit Collider2D(std::string layer) : layer_(std::move(layer)) {}
    // The point in the collider object's local space.
    virtual bool ContainsLocal(Vec2 local) const = 0;

private:
    std::string layer_;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, std::string layer = "Default")
        : Collider2D(std::move(layer)), radius_(radius) {}
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

protected:
    bool ContainsLocal(Vec2 local) const override;

private:
    float radius_;
};

// A convex polygon, points in local space, either winding.
class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> points, std::string layer = "Default")
        : Collider2D(std::move(layer)), points_(std::move(points)) {}
    // A pointy-top hexagon of that centre-to-corner size.
    static std::vector<Vec2> Hexagon(float size);

protected:
    bool ContainsLocal(Vec2 local) const override;

private:
    std::vector<Vec2> points_;
};

namespace Physics2D {
// The collider on that layer containing the point (the latest made when several do), or nullptr.
Collider2D* OverlapPoint(Engine& engine, Vec2 world, const std::string& layer);
// Every active collider containing the point, latest made first.
std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 world);
}  // namespace Physics2D

}  // namespace engine
