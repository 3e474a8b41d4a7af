/*
 * Works out where a widget lies in canvas units from the anchors, offsets and scales of the chain
 * above it. UnscaledRect recurses up to the canvas and places each rectangle inside its parent's;
 * WorldBox then walks the same chain and applies the scales. Nothing is cached, so a changed field
 * shows at the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {
namespace {

// Ancestors without a RectTransform are skipped, so a plain grouping object does not disturb the
// layout of its children.
RectTransform* ParentRect(const GameObject& o) {
    for (GameObject* p = o.Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>())
            return rt;
    return nullptr;
}

}  // namespace

Canvas* RectTransform::GetCanvas() const {
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>())
            return c;
    return nullptr;
}

RectTransform::Layout RectTransform::UnscaledRect() const {
    Layout parent{{0, 0}, Canvas::kReferenceSize};
    if (gameObject().GetComponent<Canvas>()) {
        // The canvas itself covers the screen.
        return {{0, 0}, GetCanvas()->Size()};
    }
    if (RectTransform* p = ParentRect(gameObject())) {
        parent = p->UnscaledRect();
    } else if (Canvas* c = GetCanvas()) {
        parent = {{0, 0}, c->Size()};
    }
    const Vec2 span = parent.max - parent.min;
    const Vec2 aMin{parent.min.x + anchorMin.x * span.x, parent.min.y + anchorMin.y * span.y};
    const Vec2 aMax{parent.min.x + anchorMax.x * span.x, parent.min.y + anchorMax.y * span.y};
    const Vec2 size = (aMax - aMin) + sizeDelta;
    // With the default anchors and pivot in a 1080 x 1920 parent, anchoredPosition {0, 100} puts
    // the pivot at (540, 1060), and a 100 x 100 widget spans (490, 1010) to (590, 1110).
    const Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                        aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    const Vec2 min{pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y};
    return {min, min + size};
}

UiBox RectTransform::WorldBox() const {
    const Layout own = UnscaledRect();
    Vec2 min = own.min, max = own.max;
    float rotation = 0;
    // Each widget's scale acts about its own pivot, innermost first.
    for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt)
            continue;
        const Layout r = rt->UnscaledRect();
        // The unscaled pivot is the right centre here: the scales of objects further up have not
        // reached the box yet either.
        const Vec2 p{r.min.x + (r.max.x - r.min.x) * rt->pivot.x,
                     r.min.y + (r.max.y - r.min.y) * rt->pivot.y};
        const Vec3 s = o->transform().LocalScale();
        min = {p.x + (min.x - p.x) * s.x, p.y + (min.y - p.y) * s.y};
        max = {p.x + (max.x - p.x) * s.x, p.y + (max.y - p.y) * s.y};
        rotation += o->transform().LocalEulerAngles().z;
        if (o->GetComponent<Canvas>())
            break;
    }
    // A negative scale mirrors the box and swaps its edges; UiBox::Contains needs min <= max.
    if (min.x > max.x)
        std::swap(min.x, max.x);
    if (min.y > max.y)
        std::swap(min.y, max.y);
    return {min, max, rotation};
}

}  // namespace engine
