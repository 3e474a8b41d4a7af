/*
 * Answers which graphics and buttons lie under a screen point. DrawOrder lists the graphics bottom
 * to top; RaycastTargets walks that list backwards, keeps those that take touches and works out
 * their boxes; the queries then test points against the boxes. Buttons are found last, by climbing
 * from the topmost graphic hit.
 */
#include "platform/ui/UiRaycast.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::Ui {
namespace {

// Parents come before their children, so a child is drawn over its parent. An inactive object ends
// the walk for its whole subtree.
void Collect(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy())
        return;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            out.push_back(g);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Collect(o.Child(i), out);
}

// A graphic that takes touches, with where it lies on its canvas: worked out once per query, since
// each needs walks up the hierarchy.
struct Target {
    Graphic* graphic;
    Canvas* canvas;
    UiBox box;
};

// Topmost first.
std::vector<Target> RaycastTargets(Engine& engine) {
    std::vector<Target> targets;
    auto order = DrawOrder(engine);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->RaycastTarget() || !g->GroupsAllowRaycast())
            continue;
        // A graphic without a RectTransform or a canvas has no place on the screen and is left
        // out, so Hits can use target.canvas without a null check.
        auto* rt = g->gameObject().GetComponent<RectTransform>();
        Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
        if (canvas)
            targets.push_back({g, canvas, rt->WorldBox()});
    }
    return targets;
}

bool Hits(const Target& target, Vec2 screen) {
    return target.box.Contains(target.canvas->ScreenToCanvas(screen));
}

// Starts at the graphic's own object, so a label inside a button finds that button, and the
// nearest one wins when buttons are nested.
Button* ButtonOver(Graphic& graphic) {
    for (GameObject* o = &graphic.gameObject(); o; o = o->Parent())
        if (auto* b = o->GetComponent<Button>())
            return b;
    return nullptr;
}

}  // namespace

std::vector<Graphic*> DrawOrder(Engine& engine) {
    auto canvases = engine.FindComponents<Canvas>();
    // The stable sort keeps canvases of equal sort order in the order FindComponents gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    std::vector<Graphic*> order;
    for (Canvas* c : canvases)
        Collect(c->gameObject(), order);
    return order;
}

std::vector<Graphic*> RaycastAll(Engine& engine, Vec2 screen) {
    std::vector<Graphic*> hits;
    for (const Target& target : RaycastTargets(engine))
        if (Hits(target, screen))
            hits.push_back(target.graphic);
    return hits;
}

bool IsPointerOverUi(Engine& engine) {
    return !RaycastAll(engine, engine.GetInput().PointerScreenPosition()).empty();
}

Button* ButtonAt(Engine& engine, Vec2 screen) {
    // ButtonsAt returns one entry per point, so front() exists even when nothing was hit.
    return ButtonsAt(engine, {screen}).front();
}

std::vector<Button*> ButtonsAt(Engine& engine, const std::vector<Vec2>& screens) {
    const std::vector<Target> targets = RaycastTargets(engine);
    std::vector<Button*> buttons;
    buttons.reserve(screens.size());
    for (Vec2 screen : screens) {
        const auto top =
            std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return Hits(t, screen); });
        // Only the topmost hit counts: a graphic with no button above it gives nullptr and still
        // shields the buttons it covers.
        buttons.push_back(top == targets.end() ? nullptr : ButtonOver(*top->graphic));
    }
    return buttons;
}

std::vector<Button*> ReachableButtons(Engine& engine) {
    std::vector<Button*> active;
    std::vector<Vec2> centres;
    for (Button* button : engine.FindComponents<Button>()) {
        if (!button->gameObject().ActiveInHierarchy())
            continue;
        // active and centres grow together, so pressed[i] below is the answer for active[i].
        active.push_back(button);
        centres.push_back(ScreenCenterOf(button->gameObject()));
    }
    const std::vector<Button*> pressed = ButtonsAt(engine, centres);
    std::vector<Button*> reachable;
    // Another button in pressed[i], or nullptr, means that something else takes the tap at this
    // button's centre.
    for (std::size_t i = 0; i < active.size(); ++i)
        if (pressed[i] == active[i])
            reachable.push_back(active[i]);
    return reachable;
}

Vec2 ScreenCenterOf(const GameObject& widget) {
    auto* rt = widget.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    // Without a canvas the answer is {}, which can't be told from a real position at the origin.
    if (!canvas)
        return {};
    return canvas->CanvasToScreen(rt->WorldBox().Center());
}

}  // namespace engine::Ui
