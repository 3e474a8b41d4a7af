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
    tutorial_.tutorialStep = -1;
    PrepareNextTutorialStep();
}

void BattleCtrl::PrepareNextTutorialStep() {
    ++tutorial_.tutorialStep;
    for (engine::GameObject* marker : tutorial_.cellTutorials)
        PoolCtrl::Instance()->ReleaseObject(marker);
    tutorial_.cellTutorials.clear();
    if (tutorial_.tutorialStep >= static_cast<int>(tutorial_.tutorialStepDatas.size())) {
        // The board keeps what the last step left, the score keeps the tutorial's points.
        isTutorial = false;
        biggestNumber = 2;
        GenStartingBlocks();
        UpdateCurGameData();
        MenuCtrl::Instance()->menuBattle->ShowItems();
        curGameState = GameState::WaittingInput;
        return;
    }

    const TutorialStepData& step = tutorial_.tutorialStepDatas[tutorial_.tutorialStep];
    engine::SequenceRef seq = engine().Tweens().Sequence();
    seq.SetTarget(gameObject().GetHandle());
    if (tutorial_.tutorialStep > 0)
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
            tutorial_.cellTutorials.push_back(marker);
        }
    });
    seq.AppendCallback([this, blocks = step.Blocks] {
        std::vector<std::optional<BlockData>> datas(blocks.begin(), blocks.end());
        GenStartingBlocksFrom(datas);
    });
    seq.AppendInterval(0.8f);
    seq.AppendCallback([this, stepIndex = tutorial_.tutorialStep] {
        // The first step's block can be taken before the hand comes. A move already under way keeps its
        // state (it ends with the next step, or flies back and restarts the hand), and a block being
        // dragged needs no demonstration.
        if (tutorial_.tutorialStep != stepIndex ||
            (stepIndex == 0 && curGameState != GameState::WaittingInput))
            return;
        if (!press_.isDraging)
            PlayTutorialHandAnim();
        curGameState = GameState::WaittingInput;
    });
}

void BattleCtrl::PlayTutorialHandAnim() {
    const TutorialStepData& step = tutorial_.tutorialStepDatas[tutorial_.tutorialStep];
    if (step.handAnimType == HandAnimType::None || !tutorial_.tutorialHandCtrl)
        return;
    tutorial_.tutorialHandCtrl->gameObject().SetActive(true);
    BlockCtrl* block = startingBlocks[step.UsedBlockId];
    if (!block)
        return;
    const engine::Vec3 from = block->transform().Position();
    const Coor target = step.UsedCoors[0];
    const engine::Vec3 to{GetCellX(target.Col, target.Row), GetCellY(target.Row), 0};
    if (step.handAnimType == HandAnimType::Move)
        tutorial_.tutorialHandCtrl->Move(from, to);
    else
        tutorial_.tutorialHandCtrl->TapAndMove(from, to);
}

const TutorialStepData* BattleCtrl::CurrentTutorialStep() const {
    const int step = tutorial_.tutorialStep;
    if (!isTutorial || step < 0 || step >= static_cast<int>(tutorial_.tutorialStepDatas.size()))
        return nullptr;
    return &tutorial_.tutorialStepDatas[static_cast<std::size_t>(step)];
}

bool BattleCtrl::IsTutorialTarget(const BlockCtrl* block, const std::vector<Coor>& coors) const {
    const TutorialStepData& step = tutorial_.tutorialStepDatas[tutorial_.tutorialStep];
    if (block->Id() != step.UsedBlockId || coors.size() != step.UsedCoors.size())
        return false;
    if (coors.size() == 1)
        return coors[0] == step.UsedCoors[0];
    // Either cell may take either target.
    return (coors[0] == step.UsedCoors[0] && coors[1] == step.UsedCoors[1]) ||
           (coors[0] == step.UsedCoors[1] && coors[1] == step.UsedCoors[0]);
}

}  // namespace hexfuse
