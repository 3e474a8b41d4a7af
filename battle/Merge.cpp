// The merge pass: one coordinate per step, smallest number first; groups of three or more equal cells
// slide into the examined cell, which takes the next number and is examined again.
#include "battle/BattleCtrl.h"
#include "battle/ComboTxtCtrl.h"
#include "battle/Statistics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "pools/PoolCtrl.h"
#include "presentation/CellCtrl.h"
#include "presentation/NumberCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"

namespace hexfuse {

// Runs one step of the pass. A step that finds a group returns at once, and the end of the root's
// animation or explosion calls back here; a step without a group goes straight on to the next
// coordinate.
void BattleCtrl::CheckAndMergeBoard() {
    // The tree of the previous step has started its root's merge: nothing refers to it any more.
    mergeTree_.reset();
    // Earlier merges may have emptied listed slots. Walking from the back, erase returns the
    // position after the gap, and the next decrement lands on the entry before it, so none is
    // skipped.
    for (auto it = coorsToCheckMerge.end(); it != coorsToCheckMerge.begin();) {
        --it;
        if (!CellAt(*it))
            it = coorsToCheckMerge.erase(it);
    }
    if (coorsToCheckMerge.empty()) {
        EndMergePass();
        return;
    }
    // Every coordinate left holds a cell and the list is not empty, so the optional has a value.
    const Coor picked = *GetCoorOfMinNumberInCheckList();
    coorsToCheckMerge.erase(std::find(coorsToCheckMerge.begin(), coorsToCheckMerge.end(), picked));

    // Kept in a member because the slide callbacks hold raw node pointers into the tree long after
    // this call has returned.
    mergeTree_ = std::make_unique<TreeNode<Coor>>(picked);
    std::vector<CellCtrl*> sameNumberCells{CellAt(picked)};
    std::vector<TreeNode<Coor>*> leaves;
    UpdateTreeOfConnectedSameNumbers(mergeTree_.get(), leaves, sameNumberCells);
    if (sameNumberCells.size() >= 3) {
        // Points are the number times the group's size: four cells of 5 give 20, before the combo
        // multiplier.
        const int point = sameNumberCells.front()->Number() * static_cast<int>(sameNumberCells.size());
        // All leaves start sliding together; inner nodes wait for their children.
        for (TreeNode<Coor>* leaf : leaves)
            CheckAndMergeNodeToParent(leaf, point);
        return;
    }
    // The list is one shorter than before, so the recursion ends.
    CheckAndMergeBoard();
}

// The offer is refilled before game over is checked, so the check sees the new blocks. The
// tutorial leaves early and gets neither refill nor change of state here.
void BattleCtrl::EndMergePass() {
    PrintBoardData("Ended:");
    if (isTutorial) {
        PrepareNextTutorialStep();
        return;
    }
    if (NeedGenNewStartingBlocks())
        GenStartingBlocks();
    curGameState = GameState::WaittingInput;
    UpdateCurGameData();
    CheckAndProcessGameOver();
}

// Gives nullopt when no listed coordinate holds a cell.
std::optional<Coor> BattleCtrl::GetCoorOfMinNumberInCheckList() const {
    std::optional<Coor> best;
    int bestNumber = 0;
    for (Coor c : coorsToCheckMerge) {
        CellCtrl* cell = CellAt(c);
        if (!cell)
            continue;
        // Strictly smaller only: among equal numbers the entry nearest the front wins.
        if (!best || cell->Number() < bestNumber) {
            best = c;
            bestNumber = cell->Number();
        }
    }
    return best;
}

std::vector<CellCtrl*> BattleCtrl::GetNeighbourCellsHaveSameNumber(Coor coor) const {
    std::vector<CellCtrl*> same;
    const CellCtrl* own = CellAt(coor);
    for (Coor n : GetNeighbourCoors(coor)) {
        CellCtrl* cell = CellAt(n);
        if (cell && own && cell->Number() == own->Number())
            same.push_back(cell);
    }
    return same;
}

// Grows the tree depth first from node. sameNumberCells is both the group found so far and the
// record of claimed cells; without it a node would find its own parent again and the search would
// not end. Nodes with no unclaimed equal neighbour are the leaves, where the sliding starts.
void BattleCtrl::UpdateTreeOfConnectedSameNumbers(TreeNode<Coor>* node, std::vector<TreeNode<Coor>*>& leaves,
                                                  std::vector<CellCtrl*>& sameNumberCells) {
    std::vector<CellCtrl*> candidates = GetNeighbourCellsHaveSameNumber(node->Data);
    std::erase_if(candidates, [&](CellCtrl* c) {
        return std::find(sameNumberCells.begin(), sameNumberCells.end(), c) != sameNumberCells.end();
    });
    if (candidates.empty()) {
        leaves.push_back(node);
        return;
    }
    // Every unclaimed equal neighbour becomes a child before any child is searched.
    std::vector<TreeNode<Coor>*> children;
    // If A touches B and C, which also touch each other, both become A's children and slide
    // straight into it; searching B first would hang C under B.
    for (CellCtrl* cell : candidates) {
        sameNumberCells.push_back(cell);
        children.push_back(node->AddChild(GetCoorByCell(cell)));
    }
    for (TreeNode<Coor>* child : children)
        UpdateTreeOfConnectedSameNumbers(child, leaves, sameNumberCells);
}

// A child has arrived once its board slot is empty. With two children, the first arrival finds the
// second still on the board and returns; the second arrival moves the node on. A leaf passes at
// once.
void BattleCtrl::CheckAndMergeNodeToParent(TreeNode<Coor>* node, int point) {
    for (const auto& child : node->Children)
        if (CellAt(child->Data))
            return;  // that child's arrival calls again
    MergeNodeToParent(node, point);
}

void BattleCtrl::MergeNodeToParent(TreeNode<Coor>* node, int point) {
    if (!node->IsRoot()) {
        CellCtrl* cell = CellAt(node->Data);
        CellCtrl* parentCell = CellAt(node->Parent->Data);
        parentCell->SetSortingLayerForDragging();
        engine()
            .Tweens()
            .Play(engine::TweenMove(cell->gameObject().TransformHandle(), parentCell->transform().Position(),
                                    MergeMoveDuration))
            .OnComplete([this, node, point, cell, parentCell] {
                if (engine::Log::InfoKept())
                    engine::Log::Info("Moved:" + node->Data.ToString() + " => " +
                                      node->Parent->Data.ToString());
                parentCell->SetSortingLayerForPlacing();
                PoolCtrl::Instance()->ReleaseObject(&cell->gameObject());
                // The slot must be cleared before the parent is checked: a child still on the
                // board counts as not arrived, and the merge would stall.
                board[node->Data.Row][node->Data.Col] = nullptr;
                CheckAndMergeNodeToParent(node->Parent, point);
            });
        return;
    }

    // Coordinate and position are copied because the callbacks below run later, when the tree may
    // be reset and the root cell gone.
    const Coor rootCoor = node->Data;
    CellCtrl* root = CellAt(rootCoor);
    const engine::Vec3 rootPos = root->transform().Position();
    // Counted before the score is worked out, as GetFinalPoint reads it.
    ++mergeNumThisTurn_;
    // The tutorial's moves are scripted: they tell nothing of the player's play.
    if (!isTutorial) {
        Statistics::CountMerge(mergeNumThisTurn_);
        if (root->Number() >= MaxNumber)
            Statistics::CountExplosion();
    }
    if (root->Number() >= MaxNumber) {
        Explode(
            rootCoor, [this] { CheckAndMergeBoard(); }, true);
    } else {
        // The number rises by one whatever the group's size: three 4s or five 4s both make a 5.
        const int newNumber = root->Number() + 1;
        root->GetMergeAnim(newNumber).OnComplete([this, rootCoor, newNumber] {
            biggestNumber = std::min(MaxNumber, std::max(biggestNumber, newNumber));
            // At the front, the root wins ties against equal numbers, though a smaller number
            // elsewhere in the list is still examined first.
            coorsToCheckMerge.insert(coorsToCheckMerge.begin(), rootCoor);
            PrintBoardData("Merged:");
            CheckAndMergeBoard();
        });
    }
    const int finalPoint = GetFinalPoint(point);
    MenuCtrl::Instance()->menuBattle->AddPoint(finalPoint);

    engine::SequenceRef popups = engine().Tweens().Sequence();
    popups.SetTarget(gameObject().GetHandle());
    if (mergeNumThisTurn_ >= 2) {
        popups.AppendCallback(
            [this, rootPos] { ComboTxtCtrl::Show(mergeNumThisTurn_ - 1, rootPos + engine::Vec3(0, 1, 0)); });
        // Holds the points back half a second so the combo text comes first.
        popups.AppendInterval(0.5f);
    }
    popups.AppendCallback([this, finalPoint, rootPos] { ShowPoint(finalPoint, rootPos); });
}

// The first merge counts once, the second three times, the third four: 12 points become 12, 36 and
// 48.
int BattleCtrl::GetFinalPoint(int point) const {
    // No x2: the second merge of a move already triples.
    const int multiplier = mergeNumThisTurn_ < 2 ? 1 : mergeNumThisTurn_ + 1;
    return point * multiplier;
}

void BattleCtrl::ShowPoint(int point, engine::Vec3 pos) {
    if (point < 1)
        return;
    engine::GameObject* popup = PoolCtrl::Instance()->GetObject(EntityType::Point);
    popup->GetComponent<NumberCtrl>()->SetValue("+" + std::to_string(point));
    // Only y is tweened, from 1.5 to 3.0 above pos, so x and z must be set here.
    popup->transform().SetPosition({pos.x, pos.y + 1.5f, pos.z});
    engine()
        .Tweens()
        .Play(engine::TweenMoveY(popup->TransformHandle(), pos.y + 3.0f, 1.0f))
        .OnComplete([popup] { PoolCtrl::Instance()->ReleaseObject(popup); });
}

}  // namespace hexfuse
