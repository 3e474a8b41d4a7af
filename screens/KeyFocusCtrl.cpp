#include "screens/KeyFocusCtrl.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "screens/MenuCtrl.h"

namespace hexfuse {
namespace {

using engine::InputAction;

constexpr float kTurn = 6.2831853f;

bool Under(const engine::GameObject& object, const engine::GameObject* ancestor) {
    for (const engine::GameObject* o = &object; o; o = o->Parent())
        if (o == ancestor)
            return true;
    return false;
}

float Area(const engine::Button& button) {
    const auto* rt = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rt)
        return 0;
    const engine::Vec2 size = rt->WorldBox().Size();
    return size.x * size.y;
}

}  // namespace

engine::Button* KeyFocusCtrl::Focused() const {
    return keys_.On() && ring && ring->gameObject().ActiveSelf() ? focused_.Get() : nullptr;
}

std::string KeyFocusCtrl::FocusedName() const {
    const engine::Button* button = Focused();
    return button ? button->Name() : std::string();
}

bool KeyFocusCtrl::DialogOpen(const std::vector<engine::Button*>& reachable) const {
    const MenuCtrl* menus = MenuCtrl::Instance();
    const engine::GameObject* header = menus->menuBattle ? &menus->menuBattle->gameObject() : nullptr;
    if (!menus->IsNoMenuShowing())
        return true;
    // Anything over the header (the video's overlay) is a dialog too.
    return header && std::none_of(reachable.begin(), reachable.end(), [header](const engine::Button* b) {
               return Under(b->gameObject(), header);
           });
}

void KeyFocusCtrl::OnFrame() {
    const engine::Input& input = engine().GetInput();
    keys_.FollowPointer(input);
    if (input.ActionThisFrame(InputAction::Close))
        PressCloseButton();
    // Keys anywhere, on the board too, make the next dialog open with its ring on.
    const bool wasShowing = keys_.On() && ring->gameObject().ActiveSelf();
    const bool keyed = keys_.TakeKeys(input);
    // Until a key is used the ring stays hidden and nothing else here matters: which buttons a tap could
    // reach (a hit test of each) is not worked out in frames played with the pointer.
    if (!keys_.On()) {
        ring->gameObject().SetActive(false);
        // The next dialog opened with keys starts on its main button.
        if (MenuCtrl::Instance()->IsNoMenuShowing())
            focused_ = {};
        return;
    }
    // What a tap on its centre would press: covered buttons and those of a closed menu are out.
    std::vector<engine::Button*> reachable = engine::Ui::ReachableButtons(engine());
    // The header stays under the dialog; only the dialog's own buttons take the focus.
    if (const MenuCtrl* menus = MenuCtrl::Instance(); menus->menuBattle) {
        const engine::GameObject* header = &menus->menuBattle->gameObject();
        if (!DialogOpen(reachable))
            reachable.clear();
        std::erase_if(reachable,
                      [header](const engine::Button* b) { return Under(b->gameObject(), header); });
    }
    if (reachable.empty()) {
        focused_ = {};
        ring->gameObject().SetActive(false);
        return;
    }
    // A key while the ring is hidden only shows where the focus is: pressing what the player cannot see
    // would surprise.
    const bool shownThisFrame = keyed && !wasShowing;
    engine::Button* focused = focused_.Get();
    if (!focused || std::find(reachable.begin(), reachable.end(), focused) == reachable.end()) {
        // A dialog's main button is its biggest; the first of those in building order.
        focused = *std::max_element(
            reachable.begin(), reachable.end(),
            [](const engine::Button* a, const engine::Button* b) { return Area(*a) < Area(*b); });
        focused_ = focused->gameObject().HandleOf(focused);
    }
    if (shownThisFrame) {
        PlaceRing(*focused);
        return;
    }
    for (InputAction direction : engine::MoveActions)
        if (input.ActionThisFrame(direction))
            Move(direction, reachable);
    if (input.ActionThisFrame(InputAction::NextBlock))
        Next(reachable);
    focused = focused_.Get();
    if (input.ActionThisFrame(InputAction::Drop)) {
        // Through the pointer: whatever a tap there would do (a press, the click on release) happens.
        const engine::Vec2 centre = engine::Ui::ScreenCenterOf(focused->gameObject());
        engine().GetInput().QueueTapForKeys(centre);
    }
    PlaceRing(*focused);
}

void KeyFocusCtrl::PressCloseButton() {
    std::vector<engine::Button*> reachable = engine::Ui::ReachableButtons(engine());
    if (!DialogOpen(reachable))
        return;
    for (engine::Button* button : reachable)
        if (button->gameObject().Name() == CloseButtonName) {
            engine().GetInput().QueueTapForKeys(engine::Ui::ScreenCenterOf(button->gameObject()));
            return;
        }
}

void KeyFocusCtrl::Move(InputAction direction, const std::vector<engine::Button*>& reachable) {
    const engine::Button* from = focused_.Get();
    const engine::Vec2 origin = engine::Ui::ScreenCenterOf(from->gameObject());
    // Screen y grows downwards.
    const engine::Vec2 way = direction == InputAction::Left    ? engine::Vec2{-1, 0}
                             : direction == InputAction::Right ? engine::Vec2{1, 0}
                             : direction == InputAction::Up    ? engine::Vec2{0, -1}
                                                               : engine::Vec2{0, 1};
    engine::Button* best = nullptr;
    float bestScore = 0;
    for (engine::Button* b : reachable) {
        if (b == from)
            continue;
        const engine::Vec2 d = engine::Ui::ScreenCenterOf(b->gameObject()) - origin;
        const float along = d.x * way.x + d.y * way.y;
        const float across = std::fabs(d.x * way.y - d.y * way.x);
        if (along <= 1)
            continue;
        // Straight ahead wins over a nearer button far to the side.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best)
        focused_ = best->gameObject().HandleOf(best);
}

void KeyFocusCtrl::Next(const std::vector<engine::Button*>& reachable) {
    std::vector<engine::Button*> order = reachable;
    // Reading order: rows from the top, each from the left; buttons within a few pixels share a row.
    std::stable_sort(order.begin(), order.end(), [](const engine::Button* a, const engine::Button* b) {
        const engine::Vec2 pa = engine::Ui::ScreenCenterOf(a->gameObject());
        const engine::Vec2 pb = engine::Ui::ScreenCenterOf(b->gameObject());
        if (std::fabs(pa.y - pb.y) > 8)
            return pa.y < pb.y;
        return pa.x < pb.x;
    });
    const auto at = std::find(order.begin(), order.end(), focused_.Get());
    engine::Button* next = at == order.end() || at + 1 == order.end() ? order.front() : *(at + 1);
    focused_ = next->gameObject().HandleOf(next);
}

void KeyFocusCtrl::PlaceRing(engine::Button& button) {
    const auto* rt = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rt) {
        ring->gameObject().SetActive(false);
        return;
    }
    ring->gameObject().SetActive(true);
    // Around the whole key: its face and the lip under it, with the face's rounding.
    engine::UiBox box = rt->WorldBox();
    float radius = 0;
    for (std::size_t i = 0; i < button.gameObject().ChildCount(); ++i) {
        const engine::GameObject* part = &button.gameObject().Child(i);
        const auto* image = part->GetComponent<engine::Image>();
        const auto* partRt = part->GetComponent<engine::RectTransform>();
        if (!part->ActiveSelf() || !image || !partRt)
            continue;
        const engine::UiBox b = partRt->WorldBox();
        box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)};
        box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)};
        radius = std::max(radius, image->CornerRadius());
    }
    if (const auto* own = button.gameObject().GetComponent<engine::Image>())
        radius = std::max(radius, own->CornerRadius());
    const float pad = RingGap + ring->OutlineWidth() / 2;
    ringRt->anchorMin = ringRt->anchorMax = {0, 0};
    ringRt->anchoredPosition = box.Center();
    ringRt->sizeDelta = box.Size() + engine::Vec2{2 * pad, 2 * pad};
    ring->SetCornerRadius(radius + pad);
    // A slow breath, so the eye finds it without it flashing.
    const float phase = static_cast<float>(engine().Time().time) * PulsePerSecond * kTurn;
    ring->SetAlpha(0.8f + 0.2f * std::sin(phase));
}

}  // namespace hexfuse
