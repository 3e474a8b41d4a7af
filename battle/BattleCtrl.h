#pragma once
// The battle controller: the board, the two offered blocks, the game state and every rule of one game.
// Its operations are spread over files by rule: Board.cpp (geometry and the board dump),
// BattleCtrl.cpp (start and the per-frame dispatch), Generation.cpp, Placing.cpp, Merge.cpp,
// Explosion.cpp, GameOver.cpp, Items.cpp, SavedGame.cpp, Tutorial.cpp.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleBaseCtrl.h"
#include "battle/BattleTuning.h"
#include "battle/BlockData.h"
#include "battle/Coor.h"
#include "battle/ItemType.h"
#include "battle/TreeNode.h"
#include "battle/TutorialStepData.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SingleInstance.h"
#include "platform/tween/TweenRef.h"
#include "services/Setting.h"

namespace hexfuse {

class CellCtrl;
class BlockCtrl;
class TutorialHandCtrl;

class BattleCtrl : public BattleBaseCtrl, public engine::SingleInstance<BattleCtrl, "BattleCtrl"> {
public:
    static constexpr int ColNum = 5;
    static constexpr int RowNum = 5;
    static constexpr int StartingBlockNum = 2;
    static constexpr int MaxNumber = 8;
    static constexpr int PlayCountThresholdForBeginner = 3;
    static constexpr float HexHeight = 2.8f;
    static constexpr float HexSize = 1.4f;
    // sqrt(3) x HexSize in single precision.
    static const float HexWidth;
    static constexpr float CellScale = 0.94f;
    static constexpr float ThresholdForDrag = 0.4f;
    static constexpr float MoveBackBlockSpeed = 20;
    static constexpr float MergeMoveDuration = 0.15f;

    // A state that play would take long to reach, set up at once for a test or a benchmark. Each value
    // given replaces the game's own; the rest stay as they are.
    struct Setup {
        std::optional<GameState> state{};
        std::optional<bool> didUseContinue{};
        std::optional<bool> isTutorial{};
        std::optional<int> biggestNumber{};
        std::optional<int> priceRemoveCell{};
        // A block of this data replaces the one in the offer slot, at rest there at its offer size.
        std::array<std::optional<BlockData>, StartingBlockNum> offers{};
    };

    // Lifecycle (BattleCtrl.cpp).
    void OnStart() override;
    void OnFrame() override;
    // Pausing stores the last snapshot, resuming erases it: a game is stored only while the
    // application is in the background.
    void OnAppPause(bool pause) override;
    bool GetTutorialStatus() const;
    void StartNormalGame();
    // The daily game of a UTC date: no stored game, no tutorial, no beginner's help, and the game's
    // generator seeded from the date, so every player is offered the same blocks for the same moves.
    void StartDailyGame(const std::string& date);
    void GenBg();
    void Arrange(const Setup& setup);

    // Geometry and the board (Board.cpp).
    static float GetCellX(int col, int row);
    static float GetCellY(int row);
    static engine::Vec3 GetCellPos(int row, int col);
    static Coor GetRCoorOf(Coor coor);
    static Coor GetLCoorOf(Coor coor);
    static Coor GetTRCoorOf(Coor coor);
    static Coor GetTLCoorOf(Coor coor);
    static Coor GetBRCoorOf(Coor coor);
    static Coor GetBLCoorOf(Coor coor);
    static std::array<Coor, 6> GetNeighbourCoors(Coor coor);
    // The 19 slots, row 0 first, each row from its left.
    static const std::vector<Coor>& AllSlots();
    engine::Vec3 GetMousePos() const;
    Coor GetCoorAtMousePos(engine::Vec3 pos) const;
    Coor GetCoorByCell(const CellCtrl* cell) const;
    void PrintBoardData(const std::string& prefix) const;
    // The cell in a slot, or nullptr for an empty slot or a coordinate off the array.
    CellCtrl* CellAt(Coor coor) const;

    // Block generation (Generation.cpp).
    // The offer slots' blocks; nullptr for an empty slot.
    const std::array<BlockCtrl*, StartingBlockNum>& OfferedBlocks() const { return startingBlocks; }
    // The largest number made so far in this game; it bounds the numbers offered.
    int BiggestNumber() const { return biggestNumber; }
    void GenStartingBlocks();
    void GenStartingBlocksFrom(const std::vector<std::optional<BlockData>>& blockDatas);
    std::vector<BlockType> GenBlockTypes();
    std::vector<int> GenDataForBlockType(BlockType type, bool hasMN);
    int PickRandomFromList(std::vector<DataProb>& list);
    bool NeedGenNewStartingBlocks() const;
    int GetEmptyCellNum() const;
    bool CanPlaceBlockTwo() const;
    void RefreshListCheckingGenMNForBeginner();
    void RefreshListCheckingGenMN();
    // Whether the next generated block carries the top number: the check list's next entry when the
    // tuning lets the list steer the offer (refilled when empty), else never.
    bool NextCheckForMaxNumber();

    // Dragging, rotating and placing (Placing.cpp).
    void SelectBlock(int id);
    void DropBlock();
    // Ends a press without placing or turning: a dragged block flies back to its offer slot.
    void CancelPress();
    // The offered block that the pointer holds, from its press to its release; nullptr when none.
    const BlockCtrl* PressedBlock() const { return press_.selectedBlock; }
    void CheckAndPlaceBlockOnBoard();
    bool CanPlaceBlockOnBoard(BlockCtrl* block) const;
    // The slot under the block's first cell where it is now, once the block is at its board size.
    Coor GetLandingSlot(const BlockCtrl* block) const;
    // The free slots under the block's cells where it is now, in the order of its cells; none when a
    // cell is over no slot or over a taken one.
    std::optional<std::vector<Coor>> GetLandingCoors(const BlockCtrl* block) const;
    // The same from the slot under the first cell.
    std::optional<std::vector<Coor>> GetLandingCoorsFrom(const BlockCtrl* block, Coor first) const;
    std::optional<Coor> GetSecondCellCoorInBlockTwo(const BlockCtrl* block, Coor firstCellCoor) const;
    // The one way a move is made, whoever makes it: a drag released over the board, the keys' drop, the
    // balancing simulator. Offered block `id`, turned `rotation` sixth-turns (its RotationId), goes with
    // its first cell on the slot. False, and nothing changes, when the game is not waiting for a move, the
    // block is not offered or not turned so, or it would not be taken there.
    bool PlaceOfferedBlock(int id, Coor firstCellSlot, int rotation);
    // Puts cell i of the block on coors[i], slots that GetLandingCoors found free.
    void PlaceBlockOnBoard(BlockCtrl* blockCtrl, const std::vector<Coor>& coors);
    // False, with an error in the log, for a slot off the board or already taken: the cell stays where it
    // was.
    bool PlaceCellOnBoard(CellCtrl* cellCtrl, Coor coor);
    void CancelPlaceBlock();
    // One frame of a press on a block: turns pointer travel into a drag above the finger.
    void DragStep();
    float GetOffsetBetweenMouseAndBlockForDragging() const { return 4.8f; }

    // Merging and scoring (Merge.cpp).
    void CheckAndMergeBoard();
    std::optional<Coor> GetCoorOfMinNumberInCheckList() const;
    void UpdateTreeOfConnectedSameNumbers(TreeNode<Coor>* node, std::vector<TreeNode<Coor>*>& leaves,
                                          std::vector<CellCtrl*>& sameNumberCells);
    std::vector<CellCtrl*> GetNeighbourCellsHaveSameNumber(Coor coor) const;
    void CheckAndMergeNodeToParent(TreeNode<Coor>* node, int point);
    void MergeNodeToParent(TreeNode<Coor>* node, int point);
    int GetFinalPoint(int point) const;
    void ShowPoint(int point, engine::Vec3 pos);
    int mergeNumThisTurn() const { return mergeNumThisTurn_; }
    // No listed coordinate is left: refill, hand the move back, and look for game over.
    void EndMergePass();

    // Explosion (Explosion.cpp).
    void Explode(Coor coor, std::function<void()> cb, bool needAddPoint);
    int ExplodeCells(Coor coor);
    static std::vector<Coor> GetCoorsForExplode(Coor coor);

    // The coin items (Items.cpp). Both act between moves only; the remove button pressed again while
    // armed disarms it.
    void OnClickRemove();
    void SetUseRemove();
    engine::Routine CoroutineSetUseRemove();
    void SetNotUseRemove();
    // The tap of the armed remove item: a cell is removed, anywhere else disarms without charge.
    void ChooseCellToRemove();
    void RemoveCell(Coor coor);
    void OnClickChangeBlocks();
    void RemoveSelectedBlock();
    // Discards an offered block and refills the empty offer slots.
    void RemoveBlock(BlockCtrl* blockCtrl);
    // Discards an offered block, cells and all, leaving its slot empty.
    void RemoveBlockWithoutRefill(BlockCtrl* blockCtrl);
    // The item's current price; 0 for an unknown item.
    int ItemPrice(ItemType itemType) const;
    // Charges the item's current price (no coin check: callers check) and doubles it.
    void SpendCoinForItem(ItemType itemType);

    // The tutorial of the first start (Tutorial.cpp).
    static std::vector<TutorialStepData> TutorialScript();
    void StartTutorial();
    // The next step, or the normal game after the last one.
    void PrepareNextTutorialStep();
    void PlayTutorialHandAnim();
    // Whether the landing slots are the current step's targets, for the step's block.
    bool IsTutorialTarget(const BlockCtrl* block, const std::vector<Coor>& coors) const;
    // The step in progress, counted from 0; -1 before the first, the step count once the last is over.
    int TutorialStep() const { return tutorial_.tutorialStep; }
    // The step in progress, or nullptr outside the tutorial.
    const TutorialStepData* CurrentTutorialStep() const;
    // The hand that shows each step's move, set by the scene.
    TutorialHandCtrl* TutorialHand() const { return tutorial_.tutorialHandCtrl; }
    void SetTutorialHand(TutorialHandCtrl* hand) { tutorial_.tutorialHandCtrl = hand; }
    // The target markers of the step in progress.
    const std::vector<engine::GameObject*>& TutorialMarkers() const { return tutorial_.cellTutorials; }

    // Game over and continue (GameOver.cpp).
    bool IsGameOver() const;
    void CheckAndProcessGameOver();
    // The board's game-over animation, then the game-over screen; the score is logged remotely at once.
    void GameOver();
    // 2.95 s: the offered blocks at once, then row 0 to row 4, 0.25 s apart, then 1.2 s.
    engine::SequenceRef GetGameOverAnim();
    // Uses up the continue and clears a random inner hexagon of seven slots, without score.
    void Continue();
    Coor GetCoorForContinueExplode() const;

    // The saved game (SavedGame.cpp).
    void UpdateCurGameData();
    void RestoreSavedGameData();

    // Where each offer slot's block rests.
    const std::vector<engine::Vec3> startingPos{{-2.8f, -9, 0}, {2.8f, -9, 0}};

    // How the offer steers the top number (Generation.cpp), as stored with the game: the window of
    // offers that holds one, the check list of the window in progress, and the windows filled so far.
    int WindowGenMN() const { return genMN_.windowGenMN; }
    const std::vector<bool>& ListCheckingGenMN() const { return genMN_.listCheckingGenMN; }
    int CountForGenList() const { return genMN_.countForGenList; }

private:
    // A press of the pointer on an offered block, from the press to its release.
    struct PressState {
        BlockCtrl* selectedBlock = nullptr;
        engine::Vec3 mouseDownPos{};
        bool isDraging = false;
    };
    // Where the tutorial of the first start has got to.
    struct TutorialState {
        TutorialHandCtrl* tutorialHandCtrl = nullptr;
        int tutorialStep = -1;
        // The target markers of the step in progress.
        std::vector<engine::GameObject*> cellTutorials;
        std::vector<TutorialStepData> tutorialStepDatas = TutorialScript();
        std::vector<engine::Vec3> tutorialStartingPos{{0, -9, 0}};
    };

    struct MaxNumberPlan {
        int windowGenMN = BattleTuning::Current().windowGenMN;
        std::vector<bool> listCheckingGenMN;
        int countForGenList = 0;
    };

    // The field of an item's price; nullptr for an unknown item.
    using PriceField = int BattleCtrl::*;
    static PriceField PriceOf(ItemType itemType);

    // The board, indexed [row][col]; only the 19 slots ever hold a cell.
    std::array<std::array<CellCtrl*, ColNum>, RowNum> board{};
    std::array<BlockCtrl*, StartingBlockNum> startingBlocks{};
    int biggestNumber = 2;
    int priceRemoveCell = BattleTuning::Current().itemPriceStart;
    int priceChangeBlocks = BattleTuning::Current().itemPriceStart;
    PressState press_;
    MaxNumberPlan genMN_;
    // The slots still to look at in the merge pass under way.
    std::vector<Coor> coorsToCheckMerge;
    TutorialState tutorial_;
    int mergeNumThisTurn_ = 0;
    // The tree of the step in progress; its nodes are referenced by the pending move callbacks.
    std::unique_ptr<TreeNode<Coor>> mergeTree_;
};

}  // namespace hexfuse
