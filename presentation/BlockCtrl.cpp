/*
 * Builds an offered block from pooled objects and handles its turning, its sizes and the presses
 * on it. CreateBlock takes a block from the pool, clears what its last use left behind and adds
 * its cells. Rotate counts the turn at once and lets a tween catch up, with isRotating holding off
 * further turns meanwhile. Presses and releases go on to BattleCtrl, which is told the slot id.
 */
#include "presentation/BlockCtrl.h"

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"
#include "presentation/ActionUtil.h"
#include "presentation/CellCtrl.h"

namespace hexfuse {

namespace {
constexpr float kTurnStep = 60;
}

BlockCtrl* BlockCtrl::CreateBlock(int id, const BlockData& blockData) {
    auto* block = PoolCtrl::Instance()->GetObject(EntityType::Block)->GetComponent<BlockCtrl>();
    // Must come before the new setup, since a pooled block still carries the angle, turn state and
    // cells of its last use.
    block->Reset();
    block->mCollider2D->SetRadius(PickRadius);
    block->id = id;
    block->type = blockData.BlockType;
    // Only the pointers are dropped here; the old cells are not given back to a pool.
    block->cells.clear();
    block->rotationId = 0;
    if (block->type == BlockType::Two) {
        block->circleRotator->SetActive(true);
        // The two cells sit half a hex width left and right of the centre, so the block turns
        // about its middle. The first one added is the left one, which RotationId relies on for
        // its direction.
        block->AddCell(blockData.Numbers[0], -BattleCtrl::HexWidth / 2);
        block->AddCell(blockData.Numbers[1], BattleCtrl::HexWidth / 2);
    } else if (block->type == BlockType::One) {
        block->circleRotator->SetActive(false);
        block->AddCell(blockData.Numbers[0], 0);
    }
    return block;
}

void BlockCtrl::AddCell(int number, float x) {
    CellCtrl* cell = CellCtrl::CreateCell(number);
    cell->gameObject().SetParent(&gameObject(), false);
    // Set after the parent, so that x counts from the block's centre.
    cell->transform().SetLocalPosition({x, 0, 0});
    cells.push_back(cell);
}

void BlockCtrl::OnCreate() {
    mCollider2D = gameObject().GetComponent<engine::CircleCollider2D>();
}

void BlockCtrl::Reset() {
    // A turn still in flight on a reused block would tilt the new one.
    rotateAnim.Kill();
    // Otherwise only the turn's completion callback clears this flag; left set, it would make the
    // reused block ignore Rotate.
    isRotating = false;
    transform().SetLocalEulerAngles({});
}

void BlockCtrl::Rotate() {
    if (type != BlockType::Two || isRotating)
        return;
    // Wraps from 5 to 0. The count changes before the animation, so RotationId already gives the
    // new direction while the block is still turning.
    rotationId = (rotationId + 1) % MaxRotation;
    isRotating = true;
    // A block is a top-level object, so its local angles are its world angles.
    const engine::Vec3 e = transform().LocalEulerAngles();
    rotateAnim = engine().Tweens().Sequence();
    rotateAnim.SetTarget(gameObject().GetHandle());
    rotateAnim.Append(engine::TweenLocalRotate(gameObject().TransformHandle(), {e.x, e.y, e.z - kTurnStep},
                                               RotateDuration));
    rotateAnim.InsertCallback(0, [this] {
        for (CellCtrl* cell : cells)
            cell->Rotate();
    });
    rotateAnim.OnComplete([this] { isRotating = false; });
}

void BlockCtrl::PlayAppearAnim() {
    // Running tweens are finished before the scale is set to 0; in the other order, finishing one
    // could overwrite the 0.
    engine().Tweens().CompleteAll(gameObject().TransformHandle(), true);
    transform().SetLocalScale({0, 0, 0});
    engine().Tweens().Play(
        engine::TweenScale(gameObject().TransformHandle(), ScaleForStarting, ScaleDuration));
}

void BlockCtrl::TweenScaleTo(float scale) {
    // Ends an earlier scale tween first, so that two of them never pull at the same scale.
    engine().Tweens().CompleteAll(gameObject().TransformHandle(), true);
    engine().Tweens().Play(engine::TweenScale(gameObject().TransformHandle(), scale, ScaleDuration));
}

void BlockCtrl::AdjustScaleForDragging() {
    TweenScaleTo(ScaleForDragging);
}

void BlockCtrl::AdjustScaleForStarting() {
    TweenScaleTo(ScaleForStarting);
}

void BlockCtrl::ResetScaleForPlacing() {
    engine().Tweens().CompleteAll(gameObject().TransformHandle(), true);
    // Set directly, without a tween, so the block has its full size as soon as the call returns.
    transform().SetLocalScale({1, 1, 1});
}

void BlockCtrl::SetSortingLayerForDragging() {
    for (CellCtrl* cell : cells)
        cell->SetSortingLayerForDragging();
}

void BlockCtrl::SetSortingLayerForPlacing() {
    for (CellCtrl* cell : cells)
        cell->SetSortingLayerForPlacing();
}

void BlockCtrl::SetCircleRotatorVisible(bool flag) {
    circleRotator->SetActive(flag);
}

void BlockCtrl::OnPress() {
    if (ActionUtil::IsPointerOverUIObject())
        return;
    BattleCtrl::Instance()->SelectBlock(id);
}

void BlockCtrl::OnRelease() {
    // A release over a widget must still end the press, or the block would follow the pointer for good.
    if (ActionUtil::IsPointerOverUIObject()) {
        BattleCtrl::Instance()->CancelPress();
        return;
    }
    BattleCtrl::Instance()->DropBlock();
}

}  // namespace hexfuse
