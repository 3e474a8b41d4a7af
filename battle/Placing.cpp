// Turning the pointer into moves: press selects, travel drags the block above the finger, a release
// places it on free slots or sends it back, and a release without a drag turns it.
#include "battle/BattleCtrl.h"
#include "battle/TutorialHandCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "services/AudioCtrl.h"

namespace hexfuse {

void BattleCtrl::SelectBlock(int id) {
    if (curGameState != GameState::WaittingInput)
        return;
    press_.isDraging = false;
    press_.selectedBlock = startingBlocks[id];
    press_.mouseDownPos = GetMousePos();
}

void BattleCtrl::DragStep() {
    const engine::Vec3 p = GetMousePos();
    if (engine::Vec3::Distance(press_.mouseDownPos, p) > ThresholdForDrag) {
        if (!press_.isDraging) {
            AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->blockDragAndBack, -1);
            if (isTutorial && tutorial_.tutorialHandCtrl)
                tutorial_.tutorialHandCtrl->Hide();
        }
    } else if (!press_.isDraging) {
        return;
    }
    press_.isDraging = true;
    press_.selectedBlock->transform().SetPosition({p.x, p.y + GetOffsetBetweenMouseAndBlockForDragging(), 0});
    press_.selectedBlock->SetSortingLayerForDragging();
    press_.selectedBlock->AdjustScaleForDragging();
    press_.selectedBlock->SetCircleRotatorVisible(false);
}

void BattleCtrl::DropBlock() {
    if (!press_.selectedBlock)
        return;
    if (press_.isDraging) {
        CheckAndPlaceBlockOnBoard();
    } else {
        AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->blockRotate, -1);
        press_.selectedBlock->Rotate();
        press_.selectedBlock = nullptr;
    }
    press_.isDraging = false;
}

void BattleCtrl::CancelPress() {
    if (!press_.selectedBlock)
        return;
    if (press_.isDraging) {
        curGameState = GameState::ProcessingInput;
        CancelPlaceBlock();
    } else {
        press_.selectedBlock = nullptr;
    }
    press_.isDraging = false;
}

void BattleCtrl::CheckAndPlaceBlockOnBoard() {
    BlockCtrl* block = press_.selectedBlock;
    if (PlaceOfferedBlock(block->Id(), GetLandingSlot(block), block->RotationId()))
        return;
    curGameState = GameState::ProcessingInput;
    CancelPlaceBlock();
}

bool BattleCtrl::PlaceOfferedBlock(int id, Coor firstCellSlot, int rotation) {
    if (curGameState != GameState::WaittingInput || id < 0 || id >= StartingBlockNum || !startingBlocks[id] ||
        startingBlocks[id]->RotationId() != rotation)
        return false;
    // The slots are decided here, once: placing changes the block's scale, which moves its cells, so
    // looking them up again could land a cell on a slot that was never checked, or off the board.
    const std::optional<std::vector<Coor>> coors = GetLandingCoorsFrom(startingBlocks[id], firstCellSlot);
    if (!coors)
        return false;
    press_.selectedBlock = startingBlocks[id];
    press_.isDraging = false;
    curGameState = GameState::ProcessingInput;
    // The snapshot is the position before this move, with the block still offered.
    UpdateCurGameData();
    PlaceBlockOnBoard(press_.selectedBlock, *coors);
    return true;
}

bool BattleCtrl::CanPlaceBlockOnBoard(BlockCtrl* block) const {
    return GetLandingCoors(block).has_value();
}

std::optional<std::vector<Coor>> BattleCtrl::GetLandingCoors(const BlockCtrl* block) const {
    return GetLandingCoorsFrom(block, GetLandingSlot(block));
}

Coor BattleCtrl::GetLandingSlot(const BlockCtrl* block) const {
    // Where the block's first cell is decides, not where the pointer is: where it will be once the block
    // is at its board size, which is where it lands. Released in the first frame of a drag, the block is
    // still growing from its offer size, and its cells still close in on its centre.
    const engine::Vec3 centre = block->transform().Position();
    const float scale = block->transform().LocalScale().x;
    const engine::Vec3 cell0 = block->Cells()[0]->transform().Position();
    return GetCoorAtMousePos(scale > 0 ? centre + (cell0 - centre) * (1 / scale) : cell0);
}

std::optional<std::vector<Coor>> BattleCtrl::GetLandingCoorsFrom(const BlockCtrl* block, Coor first) const {
    if (!first.IsValid(RowNum, ColNum) || CellAt(first))
        return std::nullopt;
    std::vector<Coor> coors{first};
    if (block->Type() == BlockType::Two) {
        const std::optional<Coor> second = GetSecondCellCoorInBlockTwo(block, first);
        if (!second || !second->IsValid(RowNum, ColNum) || CellAt(*second))
            return std::nullopt;
        coors.push_back(*second);
    }
    if (isTutorial && !IsTutorialTarget(block, coors))
        return std::nullopt;
    return coors;
}

std::optional<Coor> BattleCtrl::GetSecondCellCoorInBlockTwo(const BlockCtrl* block,
                                                            Coor firstCellCoor) const {
    // Cell 1 walks clockwise around cell 0 as the block turns.
    switch (block->RotationId()) {
        case 0:
            return GetRCoorOf(firstCellCoor);
        case 1:
            return GetBRCoorOf(firstCellCoor);
        case 2:
            return GetBLCoorOf(firstCellCoor);
        case 3:
            return GetLCoorOf(firstCellCoor);
        case 4:
            return GetTLCoorOf(firstCellCoor);
        case 5:
            return GetTRCoorOf(firstCellCoor);
    }
    engine::Log::Error("Unkown RotationId: " + std::to_string(block->RotationId()));
    return std::nullopt;
}

void BattleCtrl::PlaceBlockOnBoard(BlockCtrl* blockCtrl, const std::vector<Coor>& coors) {
    AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->blockPlace, -1);
    mergeNumThisTurn_ = 0;
    blockCtrl->ResetScaleForPlacing();
    blockCtrl->SetSortingLayerForPlacing();
    const std::vector<CellCtrl*> cells = blockCtrl->Cells();
    for (std::size_t i = 0; i < cells.size() && i < coors.size(); ++i) {
        PlaceCellOnBoard(cells[i], coors[i]);
        coorsToCheckMerge.push_back(coors[i]);
    }
    PoolCtrl::Instance()->ReleaseObject(&blockCtrl->gameObject());
    press_.selectedBlock = nullptr;
    startingBlocks[blockCtrl->Id()] = nullptr;
    PrintBoardData("Place:");
    if (!isTutorial && NeedGenNewStartingBlocks())
        GenStartingBlocks();
    CheckAndMergeBoard();
}

bool BattleCtrl::PlaceCellOnBoard(CellCtrl* cellCtrl, Coor coor) {
    // Callers check the slot first; writing anyway would corrupt the board or orphan the cell it holds.
    if (!coor.IsValid(RowNum, ColNum) || CellAt(coor)) {
        engine::Log::Error("Cell refused on slot " + coor.ToString() + ": off the board or taken");
        return false;
    }
    cellCtrl->gameObject().SetParent(&gameObject());
    cellCtrl->transform().SetLocalPosition({GetCellX(coor.Col, coor.Row), GetCellY(coor.Row), 0});
    cellCtrl->SetSortingLayerForPlacing();
    cellCtrl->ResetRotation();
    board[coor.Row][coor.Col] = cellCtrl;
    return true;
}

void BattleCtrl::CancelPlaceBlock() {
    BlockCtrl* block = press_.selectedBlock;
    const engine::Vec3 target = startingPos[block->Id()];
    const float duration = engine::Vec3::Distance(block->transform().Position(), target) / MoveBackBlockSpeed;
    press_.selectedBlock = nullptr;
    engine()
        .Tweens()
        .Play(engine::TweenMove(block->gameObject().TransformHandle(), target, duration))
        .OnComplete([this, block] {
            curGameState = GameState::WaittingInput;
            block->SetSortingLayerForPlacing();
            block->AdjustScaleForStarting();
            if (block->Type() == BlockType::Two)
                block->SetCircleRotatorVisible(true);
            AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->blockDragAndBack, -1);
            if (isTutorial)
                PlayTutorialHandAnim();
        });
}

}  // namespace hexfuse
