#pragma once
// Outlines of UI shapes in screen pixels (y down), for drawing as triangle fans: rounded rectangles,
// the part left of a horizontal fill and the clockwise sector of a radial fill.

#include <vector>

#include "platform/Math.h"

namespace engine::UiShapes {

// The rectangle's corners, clockwise on screen from the top left.
std::vector<Vec2> Rectangle(Vec2 min, Vec2 max);
// A rectangle with arcs of that radius at its corners, clockwise; the radius is clamped to fit.
std::vector<Vec2> RoundedRectangle(Vec2 min, Vec2 max, float radius);
// The band of a rounded rectangle's outline, width pixels wide inside its edge: outer and inner points
// alternate (outer 0, inner 0, outer 1, ...), each pair on one ray, for drawing as a closed strip.
std::vector<Vec2> RoundedRing(Vec2 min, Vec2 max, float radius, float width);
// The part of a convex polygon with x at most cutX.
std::vector<Vec2> ClipRightOf(const std::vector<Vec2>& polygon, float cutX);
// The sector of a polygon (convex, or star-shaped around centre) from 12 o'clock clockwise through
// fraction of a turn: centre first, then its edge in order. Empty for a fraction of 0.
std::vector<Vec2> Sector(const std::vector<Vec2>& polygon, Vec2 centre, float fraction);
// Turns points about a pivot by degrees, clockwise on screen.
void Rotate(std::vector<Vec2>& points, Vec2 pivot, float degrees);

}  // namespace engine::UiShapes
