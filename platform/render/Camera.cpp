/*
 * Converts between screen pixels and world units around the camera object's position, using one
 * scale for both axes and flipping y; the object's rotation plays no part.
 */
#include "platform/render/Camera.h"

#include "platform/Engine.h"

namespace engine {

float Camera::UnitsPerPixel() const {
    const float h = engine().ScreenSize().y;
    // With a half-height of 5 on a screen 1000 pixels high, this gives 2 * 5 / 1000 = 0.01.
    return h > 0 ? 2 * orthographicSize_ / h : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 size = engine().ScreenSize();
    const Vec3 eye = transform().Position();
    const float upp = UnitsPerPixel();
    return {eye.x + (screen.x - size.x / 2) * upp, eye.y - (screen.y - size.y / 2) * upp, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 size = engine().ScreenSize();
    const Vec3 eye = transform().Position();
    const float upp = UnitsPerPixel();
    if (upp == 0)
        return {};
    return {size.x / 2 + (world.x - eye.x) / upp, size.y / 2 - (world.y - eye.y) / upp};
}

}  // namespace engine
