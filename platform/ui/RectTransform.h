#pragma once
// The layout of a UI widget inside its parent's rectangle: anchors (fractions of the parent), pivot
// (fraction of its own size), anchored position (pivot's offset from the anchors) and size delta (size
// beyond the anchors' span). The object's local scale scales the widget about its pivot.

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Canvas;

// A rectangle in canvas space after scaling, with the widget's accumulated z rotation.
struct UiBox {
    Vec2 min, max;
    float rotation = 0;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Centred on the parent's anchor point at (x, y) of the parent, of a fixed size.
    RectTransform& Anchor(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
        return *this;
    }
    // Stretched over the whole parent, inset by margin on every side.
    RectTransform& Stretch(float margin = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {-2 * margin, -2 * margin};
        return *this;
    }

    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }

    // The canvas this widget lies on, or nullptr when it is not under one.
    Canvas* GetCanvas() const;
    // The widget's box in canvas space.
    UiBox WorldBox() const;

private:
    struct Layout {
        Vec2 min, max;  // unscaled rectangle in canvas space
    };
    Layout UnscaledRect() const;
};

}  // namespace engine
