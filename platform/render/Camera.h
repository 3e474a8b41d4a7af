#pragma once
// An orthographic camera looking down -z at its object's x and y. The game sets the half-height of the
// view in world units; the width follows the screen's aspect.

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Camera final : public Component {
public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    // Screen pixels (origin top left, y down) to world, and back; z of the result is 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

private:
    float orthographicSize_ = 5;
    Color background_ = Color::Hex(0x292020);
};

}  // namespace engine
