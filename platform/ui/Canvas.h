#pragma once
// The UI canvas: a root over the world, laid out in canvas units against a 1080 x 1920 reference. The
// whole reference area always fits the screen (the scale is the smaller of the two ratios), and the
// canvas grows on the longer side, so widgets anchored to an edge follow that edge.
//
// Canvas space: origin at the bottom left of the screen, y up, in canvas units.

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    // Canvases draw and take touches by sort order (higher on top), over every sprite.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    Vec2 Size() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

private:
    int sortOrder_ = 0;
};

}  // namespace engine
