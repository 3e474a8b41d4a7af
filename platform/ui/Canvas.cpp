/*
 * Converts between screen pixels, whose y runs down, and canvas units, whose y runs up. The screen
 * size is read again on each call, so a resize needs no notice here.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const Vec2 screen = engine().ScreenSize();
    // A 1080 x 2400 screen gives min(1, 1.25) = 1, so Size() is 1080 x 2400.
    return std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y);
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    const Vec2 screen = engine().ScreenSize();
    return s > 0 ? Vec2{screen.x / s, screen.y / s} : kReferenceSize;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const float s = ScaleFactor();
    if (s <= 0)
        return {};
    return {screen.x / s, (engine().ScreenSize().y - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const float s = ScaleFactor();
    return {canvas.x * s, engine().ScreenSize().y - canvas.y * s};
}

}  // namespace engine
