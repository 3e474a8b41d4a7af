#include "platform/ui/UiRaycast.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::Ui {
namespace {

void Collect(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy())
        return;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            out.push_back(g);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Collect(o.Child(i), out);
}

}  // namespace

std::vector<Graphic*> DrawOrder(Engine& engine) {
    auto canvases = engine.FindComponents<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    std::vector<Graphic*> order;
    for (Canvas* c : canvases)
        Collect(c->gameObject(), order);
    return order;
}

std::vector<Graphic*> RaycastAll(Engine& engine, Vec2 screen) {
    std::vector<Graphic*> hits;
    auto order = DrawOrder(engine);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget() || !g->GroupsAllowRaycast())
            continue;
        auto* rt = g->gameObject().GetComponent<RectTransform>();
        Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
        if (!canvas)
            continue;
        if (rt->WorldBox().Contains(canvas->ScreenToCanvas(screen)))
            hits.push_back(g);
    }
    return hits;
}

bool IsPointerOverUi(Engine& engine) {
    return !RaycastAll(engine, engine.GetInput().PointerScreenPosition()).empty();
}

Button* ButtonAt(Engine& engine, Vec2 screen) {
    auto hits = RaycastAll(engine, screen);
    if (hits.empty())
        return nullptr;
    for (GameObject* o = &hits.front()->gameObject(); o; o = o->Parent())
        if (auto* b = o->GetComponent<Button>())
            return b;
    return nullptr;
}

Vec2 ScreenCenterOf(const GameObject& widget) {
    auto* rt = widget.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas)
        return {};
    return canvas->CanvasToScreen(rt->WorldBox().Center());
}

}  // namespace engine::Ui
