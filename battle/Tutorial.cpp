// The tutorial of the first start: three scripted steps, each laying out a few cells, offering one
// block, marking where it must go and showing the move with the hand. Only the marked slots take the
// block; the normal merges and explosions then run, and the next step follows when they are over.
#include "battle/BattleCtrl.h"
#include "battle/TutorialHandCtrl.h"
#include "platform/Engine.h"
#include "platform/tween/TweenManager.h"
#include "pools/PoolCtrl.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"

namespace hexfuse {

std::vector<TutorialStepData> BattleCtrl::TutorialScript() {
    using C = CellData;
    return {
        // Three equal numbers merge: a 1 between two 1s.
        {{C(1, 2, 1), C(1, 2, 3)}, {BlockData(BlockType::One, {1})}, 0, {{2, 2}}, HandAnimType::Move},
        // A two-cell block turned so that its 3 joins the two 3s and its 1 the two 1s.
        {{C(3, 2, 1), C(3, 3, 1), C(1, 2, 3), C(1, 2, 4)},
         {BlockData(BlockType::Two, {1, 3})},
         0,
         {{1, 1}, {2, 2}},
         HandAnimType::Tap},
        // Three 8s explode, clearing the slot and its six neighbours.
        {{C(8, 1, 1), C(8, 3, 1), C(5, 2, 3), C(3, 2, 1), C(6, 3, 2)},
         {BlockData(BlockType::One, {8})},
         0,
         {{2, 2}},
         HandAnimType::Move},
    };
}

void BattleCtrl::StartTutorial() {
    MenuCtrl::Instance()->menuBattle->HideItems();
    isTutorial = true;
    tutorialStep = -1;
    PrepareNextTutorialStep();
}

void BattleCtrl::PrepareNextTutorialStep() {
    ++tutorialStep;
    for (engine::GameObject* marker : cellTutorials)
        PoolCtrl::Instance()->ReleaseObject(marker);
    cellTutorials.clear();
    if (tutorialStep >= static_cast<int>(tutorialStepDatas.size())) {
        // The board keeps what the last step left, the score keeps the tutorial's points.
        isTutorial = false;
        biggestNumber = 2;
        GenStartingBlocks();
        UpdateCurGameData();
        MenuCtrl::Instance()->menuBattle->ShowItems();
        curGameState = GameState::WaittingInput;
        return;
    }

    const TutorialStepData& step = tutorialStepDatas[tutorialStep];
    engine::SequenceRef seq = engine().Tweens().Sequence();
    seq.SetTarget(gameObject().GetHandle());
    if (tutorialStep > 0)
        seq.AppendInterval(0.6f);
    for (Coor c : AllSlots()) {
        CellCtrl* cell = CellAt(c);
        if (!cell)
            continue;
        engine::TweenPtr shrink = cell->GetTutorialDisappearAnim();
        shrink->OnComplete([this, cell, c] {
            PoolCtrl::Instance()->ReleaseObject(&cell->gameObject());
            if (board[c.Row][c.Col] == cell)
                board[c.Row][c.Col] = nullptr;
        });
        seq.Join(std::move(shrink));
    }
    seq.InsertCallback(0, [this] {
        for (BlockCtrl* block : startingBlocks)
            if (block)
                RemoveBlockWithoutRefill(block);
    });
    // The new cells start where the sequence has got to: at 0.6 s, or at once for the first step.
    seq.AppendInterval(0);
    for (const CellData& data : step.Cells) {
        CellCtrl* cell = CellCtrl::CreateCell(data.Number);
        engine::TweenPtr grow = cell->GetTutorialAppearAnim();
        auto placeAndGrow = std::make_unique<engine::Sequence>();
        placeAndGrow->AppendCallback(
            [this, cell, coor = Coor(data.Row, data.Col)] { PlaceCellOnBoard(cell, coor); });
        placeAndGrow->Append(std::move(grow));
        seq.Join(std::move(placeAndGrow));
    }
    seq.AppendCallback([this, coors = step.UsedCoors] {
        for (Coor c : coors) {
            engine::GameObject* marker = PoolCtrl::Instance()->GetObject(EntityType::CellTutorial);
            marker->SetParent(&gameObject());
            marker->transform().SetLocalScale({CellScale, CellScale, CellScale});
            marker->transform().SetLocalPosition(GetCellPos(c.Row, c.Col));
            cellTutorials.push_back(marker);
        }
    });
    seq.AppendCallback([this, blocks = step.Blocks] {
        std::vector<std::optional<BlockData>> datas(blocks.begin(), blocks.end());
        GenStartingBlocksFrom(datas);
    });
    seq.AppendInterval(0.8f);
    seq.AppendCallback([this, stepIndex = tutorialStep] {
        // The first step's block can be taken before the hand comes. A move already under way keeps its
        // state (it ends with the next step, or flies back and restarts the hand), and a block being
        // dragged needs no demonstration.
        if (tutorialStep != stepIndex || (stepIndex == 0 && curGameState != GameState::WaittingInput))
            return;
        if (!isDraging)
            PlayTutorialHandAnim();
        curGameState = GameState::WaittingInput;
    });
}

void BattleCtrl::PlayTutorialHandAnim() {
    const TutorialStepData& step = tutorialStepDatas[tutorialStep];
    if (step.handAnimType == HandAnimType::None || !tutorialHandCtrl)
        return;
    tutorialHandCtrl->gameObject().SetActive(true);
    BlockCtrl* block = startingBlocks[step.UsedBlockId];
    if (!block)
        return;
    const engine::Vec3 from = block->transform().Position();
    const Coor target = step.UsedCoors[0];
    const engine::Vec3 to{GetCellX(target.Col, target.Row), GetCellY(target.Row), 0};
    if (step.handAnimType == HandAnimType::Move)
        tutorialHandCtrl->Move(from, to);
    else
        tutorialHandCtrl->TapAndMove(from, to);
}

bool BattleCtrl::IsTutorialTarget(const BlockCtrl* block, const std::vector<Coor>& coors) const {
    const TutorialStepData& step = tutorialStepDatas[tutorialStep];
    if (block->Id() != step.UsedBlockId || coors.size() != step.UsedCoors.size())
        return false;
    if (coors.size() == 1)
        return coors[0] == step.UsedCoors[0];
    // Either cell may take either target.
    return (coors[0] == step.UsedCoors[0] && coors[1] == step.UsedCoors[1]) ||
           (coors[0] == step.UsedCoors[1] && coors[1] == step.UsedCoors[0]);
}

}  // namespace hexfuse
