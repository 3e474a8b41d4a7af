#include "scenes/KeyPlayScene.h"

#include "battle/KeyPlayCtrl.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SortingLayers.h"
#include "scenes/UiKit.h"
#include "screens/KeyFocusCtrl.h"

namespace hexfuse {
namespace {

// Over the cells, so that a target on a taken slot shows too; under the popups.
constexpr int kOrderTargetMark = 10;
// A warm gold for a block that would land, the coral of danger for one that would not.
constexpr engine::Color kFit = engine::Color::Hex(0xFFD35C);
constexpr engine::Color kNoFit = engine::Color::Hex(0xFF5A48);
// Over the dialogs and the video's overlay (100).
constexpr int kFocusSortOrder = 200;
constexpr float kRingWidth = 10;
// The mark's hexagon is the slot's; the cells it frames are drawn at this scale.
constexpr float kTargetMarkScale = 0.98f;
// The chevron's centre under the picked block's lowest cell centre: the offered cell's half height, a
// small gap and half the chevron.
constexpr float kPickMarkGap = 1.55f;

engine::SpriteRenderer& Mark(engine::GameObject& battle, const char* name, const char* sprite,
                             const char* layer, int order) {
    engine::Engine& e = battle.GetEngine();
    engine::GameObject& mark = e.CreateObject(name);
    mark.SetActive(false);
    return mark.AddComponent<engine::SpriteRenderer>(e.Sprites().Get(sprite), layer, order);
}

}  // namespace

void AddKeyPlay(engine::GameObject& battle) {
    auto& keys = battle.AddComponent<KeyPlayCtrl>();
    for (std::size_t i = 0; i < keys.targetMarks.size(); ++i) {
        keys.targetMarks[i] = &Mark(battle, "KeyTarget", "key_target", LayerEffect, kOrderTargetMark);
        keys.targetMarks[i]->transform().SetLocalScale({kTargetMarkScale, kTargetMarkScale, 1});
    }
    keys.pickMark = &Mark(battle, "KeyPick", "key_pick", LayerDefault, 1);
    keys.pickMarkGap = kPickMarkGap;
    keys.fitColor = kFit;
    keys.noFitColor = kNoFit;
}

void BuildKeyFocus(engine::Engine& engine) {
    engine.Instantiate(
        [](engine::GameObject& root) {
            root.AddComponent<engine::Canvas>().SetSortOrder(kFocusSortOrder);
            root.AddComponent<engine::RectTransform>();
            auto& focus = root.AddComponent<KeyFocusCtrl>();
            engine::GameObject& ring = root.GetEngine().CreateObject("ring", &root);
            focus.ringRt = &ring.AddComponent<engine::RectTransform>();
            focus.ring = &ring.AddComponent<engine::Image>(nullptr, kFit);
            focus.ring->SetOutlineWidth(kRingWidth);
            // A ring over a button must never take the tap meant for it.
            focus.ring->SetRaycastTarget(false);
            ring.SetActive(false);
        },
        nullptr, "KeyFocus");
}

}  // namespace hexfuse
