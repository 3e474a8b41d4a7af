#pragma once
// One offered block: one cell, or two neighbouring cells side by side that the player drags onto the
// board. It builds its cells, counts the sixth-turns of a two-cell block and animates them, switches
// between the rest, drag and board sizes, and hands presses on its pick circle to the battle controller.

#include <vector>

#include "battle/BlockData.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenRef.h"

namespace hexfuse {

class CellCtrl;

class BlockCtrl final : public engine::Component, public engine::PointerHandler {
public:
    static constexpr int MaxRotation = 6;
    static constexpr float RotateDuration = 0.1f;
    static constexpr float ScaleForDragging = 1.0f;
    static constexpr float ScaleForStarting = 0.8f;
    // In the block's own units: 2.24 world units at the rest size.
    static constexpr float PickRadius = 2.8f;
    static constexpr float ScaleDuration = 0.2f;

    // A block in offer slot `id`, built from the data; the caller places it and plays PlayAppearAnim.
    static BlockCtrl* CreateBlock(int id, const BlockData& blockData);

    void OnCreate() override;

    void Reset();
    // One sixth-turn clockwise; a one-cell block, or one still turning, ignores it.
    void Rotate();
    void PlayAppearAnim();
    void AdjustScaleForDragging();
    void AdjustScaleForStarting();
    void ResetScaleForPlacing();
    void SetSortingLayerForDragging();
    void SetSortingLayerForPlacing();
    void SetCircleRotatorVisible(bool flag);

    // Both are ignored while the pointer is over a UI widget, so a button over a block keeps its press.
    void OnPress();
    void OnRelease();
    void OnPointerDown() override { OnPress(); }
    void OnPointerUp() override { OnRelease(); }

    int Id() const { return id; }
    BlockType Type() const { return type; }
    const std::vector<CellCtrl*>& Cells() const { return cells; }
    // Sixth-turns made, modulo MaxRotation: the direction from the first cell to the second, 0 to the right.
    int RotationId() const { return rotationId; }
    bool IsRotating() const { return isRotating; }

    // Scene data, set by the block template.
    engine::GameObject* circleRotator = nullptr;
    // Found on the same object when the block is created.
    engine::CircleCollider2D* mCollider2D = nullptr;

private:
    void AddCell(int number, float x);
    void TweenScaleTo(float scale);

    int id = 0;
    BlockType type = BlockType::Invalid;
    std::vector<CellCtrl*> cells;
    int rotationId = 0;
    bool isRotating = false;
    engine::SequenceRef rotateAnim;
};

}  // namespace hexfuse
