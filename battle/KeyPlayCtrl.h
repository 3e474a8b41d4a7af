#pragma once
// Playing the board with keys or a gamepad: pick an offered block (1, 2, or the next one), move a target
// over the slots, turn the block and drop it there. A drop lands exactly as a drag released over the
// target would, by the same placing rules; a block that does not fit there shakes in its offer slot.
// The target's slots are lit while a block is picked: both of a two-cell block, in the fit colour when
// the block would land, in the other when it would not. The pointer can take over at any moment: a
// press hides the keys' marks until the next key.
//
// H, C and S press the header's hammer, change-blocks and shop buttons, as a tap on them would. While
// the hammer is armed, the target moves over the board and Enter removes the cell under it (or, on an
// empty slot, puts the hammer away, as a tap beside the cells does).

#include <array>

#include "battle/Coor.h"
#include "platform/Component.h"
#include "platform/InputAction.h"
#include "platform/KeyMode.h"
#include "platform/Math.h"
#include "platform/SingleInstance.h"

namespace engine {
class SpriteRenderer;
}

namespace hexfuse {

class BattleCtrl;
class BlockCtrl;

class KeyPlayCtrl : public engine::Component, public engine::SingleInstance<KeyPlayCtrl, "KeyPlayCtrl"> {
public:
    static constexpr float ShakeDuration = 0.35f;
    static constexpr float ShakeStrength = 0.4f;
    // Calm motion fades a misfit block to this share of its alpha in place of the shake.
    static constexpr float CalmFadeShare = 0.4f;
    static constexpr Coor StartTarget{2, 2};

    void OnFrame() override;

    // The offer slot the keys play, or -1 before any key (or when nothing is offered).
    int PickedBlock() const { return picked_; }
    // The slot the picked block's first cell would land on.
    Coor Target() const { return target_; }
    // Whether the keys' marks are on the screen.
    bool MarksShowing() const;

    // Scene data: the marks of the target's two slots, the mark under the picked block, and their tints.
    std::array<engine::SpriteRenderer*, 2> targetMarks{};
    engine::SpriteRenderer* pickMark = nullptr;
    // How far below the centre of the picked block's lowest cell the pick mark sits.
    float pickMarkGap = 0;
    engine::Color fitColor{};
    engine::Color noFitColor{};

private:
    // Keys play the board between moves, with no dialog open and no press of the pointer under way.
    bool Playable(const BattleCtrl& battle) const;
    // What the keys do in each state of the game: play a move, play the armed hammer, or nothing (a
    // dialog is open, a move is under way, the pointer holds a block).
    void PlayMove(BattleCtrl& battle);
    void PlayHammer(BattleCtrl& battle);
    void Rest();
    void PickByKeys(BattleCtrl& battle);
    void Pick(BattleCtrl& battle, int id);
    void PickNext(BattleCtrl& battle);
    void MoveTargetByKeys();
    void MoveTarget(engine::InputAction direction);
    // Enter turns into a drop once a turn under way is over.
    void TurnOrDrop(BattleCtrl& battle, BlockCtrl& block);
    void Drop(BattleCtrl& battle, BlockCtrl& block);
    // The header's buttons by their keys; true when one was pressed.
    bool PressHeaderButton();
    void Shake(BlockCtrl& block);
    void ShowMarks(const BattleCtrl& battle);
    void HideMarks();

    int picked_ = -1;
    Coor target_ = StartTarget;
    // The column, as an x, that the target's vertical moves keep to.
    float columnX_ = 0;
    // Keys were used since the pointer's last press.
    engine::KeyMode keys_;
    // Enter came while the block was still turning: it drops once the turn is over.
    bool dropPending_ = false;
};

}  // namespace hexfuse
