#include "battle/KeyPlayCtrl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AudioCtrl.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

using engine::InputAction;

struct HeaderKey {
    InputAction action;
    const char* owner;
    const char* handler;
};
constexpr HeaderKey kHeaderKeys[] = {{InputAction::RemoveCellItem, "battle", "OnClickRemove"},
                                     {InputAction::ChangeBlocksItem, "battle", "OnClickChangeBlocks"},
                                     {InputAction::Shop, "menuBattle", "OnClickShop"}};

}  // namespace

bool KeyPlayCtrl::Playable(const BattleCtrl& battle) const {
    return battle.GetCurGameState() == GameState::WaittingInput && !battle.PressedBlock() &&
           MenuCtrl::Instance()->IsNoMenuShowing();
}

void KeyPlayCtrl::OnFrame() {
    BattleCtrl& battle = *BattleCtrl::Instance();
    keys_.FollowPointer(engine().GetInput());
    // The picked block was placed (or discarded by an item): the keys go on with the other one.
    if (picked_ >= 0 && !battle.OfferedBlocks()[picked_])
        picked_ = -1;
    const bool noDialog = MenuCtrl::Instance()->IsNoMenuShowing();
    // Not while the pointer drags a block: the tap would end the drag over the header.
    if (noDialog && !battle.PressedBlock() && PressHeaderButton())
        return;
    if (battle.GetCurGameState() == GameState::UsingItem && noDialog)
        PlayHammer(battle);
    else if (Playable(battle))
        PlayMove(battle);
    else
        Rest();
}

void KeyPlayCtrl::Rest() {
    dropPending_ = false;
    HideMarks();
}

void KeyPlayCtrl::PlayMove(BattleCtrl& battle) {
    const engine::Input& input = engine().GetInput();
    keys_.TakeKeys(input);
    PickByKeys(battle);
    MoveTargetByKeys();
    if (BlockCtrl* block = picked_ >= 0 ? battle.OfferedBlocks()[picked_] : nullptr)
        TurnOrDrop(battle, *block);
    if (keys_.On() && Playable(battle))
        ShowMarks(battle);
    else
        HideMarks();
}

void KeyPlayCtrl::PickByKeys(BattleCtrl& battle) {
    const engine::Input& input = engine().GetInput();
    if (keys_.On() && picked_ < 0)
        PickNext(battle);
    if (input.ActionThisFrame(InputAction::PickBlock1))
        Pick(battle, 0);
    if (input.ActionThisFrame(InputAction::PickBlock2))
        Pick(battle, 1);
    if (input.ActionThisFrame(InputAction::NextBlock))
        PickNext(battle);
}

void KeyPlayCtrl::MoveTargetByKeys() {
    for (InputAction direction : engine::MoveActions)
        if (engine().GetInput().ActionThisFrame(direction))
            MoveTarget(direction);
}

void KeyPlayCtrl::TurnOrDrop(BattleCtrl& battle, BlockCtrl& block) {
    const engine::Input& input = engine().GetInput();
    if (input.ActionThisFrame(InputAction::Turn) && block.Type() == BlockType::Two && !block.IsRotating()) {
        AudioCtrl::PlaySlot(&AudioCtrl::blockRotate);
        block.Rotate();
    }
    if (input.ActionThisFrame(InputAction::Drop))
        dropPending_ = true;
    if (dropPending_ && !block.IsRotating()) {
        dropPending_ = false;
        Drop(battle, block);
    }
}

bool KeyPlayCtrl::PressHeaderButton() {
    engine::Input& input = engine().GetInput();
    for (const HeaderKey& key : kHeaderKeys) {
        if (!input.ActionThisFrame(key.action))
            continue;
        // Through the pointer, as a tap on the button's centre: its zoom, its sound, then its click.
        for (engine::Button* button : engine::Ui::ReachableButtons(engine())) {
            if (!button->Calls(key.owner, key.handler))
                continue;
            input.QueueTapForKeys(engine::Ui::ScreenCenterOf(button->gameObject()));
            HideMarks();
            return true;
        }
    }
    return false;
}

void KeyPlayCtrl::PlayHammer(BattleCtrl& battle) {
    dropPending_ = false;
    keys_.TakeKeys(engine().GetInput());
    MoveTargetByKeys();
    if (keys_.On() && engine().GetInput().ActionThisFrame(InputAction::Drop)) {
        HideMarks();
        if (battle.CellAt(target_))
            battle.RemoveCell(target_);
        else
            battle.SetNotUseRemove();
        return;
    }
    HideMarks();
    engine::SpriteRenderer* mark = targetMarks[0];
    if (!keys_.On() || !mark)
        return;
    // One mark, on the cell that would go: in the fit colour over a cell, the other over an empty slot.
    mark->gameObject().SetActive(true);
    mark->transform().SetPosition(BattleCtrl::GetCellPos(target_.Row, target_.Col));
    mark->SetColor(battle.CellAt(target_) ? fitColor : noFitColor);
}

void KeyPlayCtrl::Pick(BattleCtrl& battle, int id) {
    if (battle.OfferedBlocks()[id])
        picked_ = id;
}

void KeyPlayCtrl::PickNext(BattleCtrl& battle) {
    for (int step = 1; step <= BattleCtrl::StartingBlockNum; ++step) {
        const int id = (picked_ + step + BattleCtrl::StartingBlockNum) % BattleCtrl::StartingBlockNum;
        if (battle.OfferedBlocks()[id]) {
            picked_ = id;
            return;
        }
    }
    picked_ = -1;
}

void KeyPlayCtrl::MoveTarget(InputAction direction) {
    if (direction == InputAction::Left || direction == InputAction::Right) {
        const Coor next{target_.Row, target_.Col + (direction == InputAction::Right ? 1 : -1)};
        if (next.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum)) {
            target_ = next;
            columnX_ = BattleCtrl::GetCellX(next.Col, next.Row);
        }
        return;
    }
    // Row 0 is at the bottom. The rows are offset by half a slot, so going up or down zigzags about the
    // column last chosen with left and right: the slot of the next row nearest to it, the right one of
    // two equally near. The slot then depends on the row alone, and down then up comes back.
    const int row = target_.Row + (direction == InputAction::Up ? 1 : -1);
    std::optional<Coor> best;
    float bestDistance = 0;
    for (int col = 0; col < BattleCtrl::ColNum; ++col) {
        const Coor c{row, col};
        if (!c.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum))
            continue;
        const float distance = std::fabs(BattleCtrl::GetCellX(col, row) - columnX_);
        // Columns go left to right, so of two equally near the later, right one stays.
        if (!best || distance <= bestDistance + 1e-3f) {
            best = c;
            bestDistance = distance;
        }
    }
    if (best)
        target_ = *best;
}

void KeyPlayCtrl::Drop(BattleCtrl& battle, BlockCtrl& block) {
    // The block goes where a drag released with its first cell over the target would put it.
    if (battle.PlaceOfferedBlock(picked_, target_, block.RotationId()))
        HideMarks();
    else
        Shake(block);
}

void KeyPlayCtrl::Shake(BlockCtrl& block) {
    AudioCtrl::PlaySlot(&AudioCtrl::blockDragAndBack);
    engine::TweenManager& tweens = engine().Tweens();
    // A shake already under way ends first, so shakes never add up and move the block off its slot.
    tweens.CompleteAll(block.gameObject().TransformHandle(), true);
    if (Setting::IsCalmMotion()) {
        // Calm, the block stays in its slot and its hexes fade out and back in, in the shake's time.
        for (CellCtrl* cell : block.Cells()) {
            for (engine::SpriteRenderer* hex :
                 {cell->spriteRendererAbove, cell->spriteRendererBelow, cell->spriteRenderer7}) {
                const engine::Handle<engine::SpriteRenderer> sprite = hex->gameObject().HandleOf(hex);
                tweens.CompleteAll(sprite, true);
                tweens
                    .Play(engine::TweenSpriteAlpha(sprite, hex->GetColor().a * CalmFadeShare,
                                                   ShakeDuration / 2))
                    .SetLoops(2, engine::LoopType::Yoyo);
            }
        }
        return;
    }
    tweens.Play(engine::TweenPunchVec3<engine::Transform>(
        block.gameObject().TransformHandle(), [](engine::Transform& t) { return t.Position(); },
        [](engine::Transform& t, engine::Vec3 p) { t.SetPosition(p); }, {ShakeStrength, 0, 0}, ShakeDuration,
        10, 1));
}

bool KeyPlayCtrl::MarksShowing() const {
    const engine::SpriteRenderer* target = targetMarks[0];
    return (pickMark && pickMark->gameObject().ActiveSelf()) || (target && target->gameObject().ActiveSelf());
}

void KeyPlayCtrl::ShowMarks(const BattleCtrl& battle) {
    const BlockCtrl* block = picked_ >= 0 ? battle.OfferedBlocks()[picked_] : nullptr;
    if (!block || !pickMark) {
        HideMarks();
        return;
    }
    std::vector<Coor> slots{target_};
    if (block->Type() == BlockType::Two)
        if (const std::optional<Coor> second = battle.GetSecondCellCoorInBlockTwo(block, target_))
            slots.push_back(*second);
    bool fits = true;
    for (Coor c : slots)
        fits = fits && c.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum) && !battle.CellAt(c);
    if (fits && battle.IsTutorial())
        fits = battle.IsTutorialTarget(block, slots);
    for (std::size_t i = 0; i < targetMarks.size(); ++i) {
        engine::SpriteRenderer* mark = targetMarks[i];
        const bool on = i < slots.size() && slots[i].IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum);
        mark->gameObject().SetActive(on);
        if (!on)
            continue;
        mark->transform().SetPosition(BattleCtrl::GetCellPos(slots[i].Row, slots[i].Col));
        mark->SetColor(fits ? fitColor : noFitColor);
    }
    pickMark->gameObject().SetActive(true);
    // Just under the block's lowest cell, whichever way a two-cell block is turned.
    const engine::Vec3 rest = battle.startingPos[picked_];
    float lowest = 0;
    for (const CellCtrl* cell : block->Cells())
        lowest = std::min(lowest, cell->transform().Position().y - block->transform().Position().y);
    pickMark->transform().SetPosition({rest.x, rest.y + lowest - pickMarkGap, 0});
    pickMark->SetColor(fitColor);
}

void KeyPlayCtrl::HideMarks() {
    for (engine::SpriteRenderer* mark : targetMarks)
        if (mark)
            mark->gameObject().SetActive(false);
    if (pickMark)
        pickMark->gameObject().SetActive(false);
}

}  // namespace hexfuse
