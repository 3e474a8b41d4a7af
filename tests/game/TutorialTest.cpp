// The tutorial of the first start, played through the pointer: each step's board, targets and hand,
// drops elsewhere refused, the scores of the three moves, and the normal game that follows.
#include <gtest/gtest.h>

#include "battle/TutorialHandCtrl.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;

namespace {

using Cells = std::vector<std::array<int, 3>>;

class Tutorial : public GameFixture {
public:
    void StartFirstPlay() {
        preferences.SetInt("Setting_KeyPlayCount", 0);
        StartGame();
    }
    // Runs until the step is set up and its block can be picked up.
    void UntilStep(int step) {
        for (int i = 0; i < 600 && !(Battle().TutorialStep() == step &&
                                     Battle().GetCurGameState() == GameState::WaittingInput);
             ++i)
            Frames(1);
        ASSERT_EQ(Battle().TutorialStep(), step);
        ASSERT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
    }
    std::vector<Coor> Markers() {
        std::vector<Coor> coors;
        for (engine::GameObject* marker : Battle().TutorialMarkers())
            coors.push_back(Battle().GetCoorAtMousePos(marker->transform().Position()));
        return coors;
    }
    float HandAlpha() { return Battle().TutorialHand()->spriteRenderer->Alpha(); }
    engine::Vec3 HandPos() { return Battle().TutorialHand()->transform().Position(); }
    bool ItemsShown() {
        return MenuCtrl::Instance()->menuBattle->priceRemoveCellTxt->gameObject().ActiveInHierarchy() &&
               MenuCtrl::Instance()->menuBattle->priceChangeBlocksTxt->gameObject().ActiveInHierarchy();
    }
    // A drop on a free slot that is not the step's target flies back to slot 0's rest position.
    void ExpectRefused(Coor where) {
        const Cells before = BoardCells();
        DragBlockTo(0, where);
        UntilWaitingInput();
        EXPECT_EQ(BoardCells(), before) << "dropped on " << where.ToString();
        ASSERT_NE(Battle().OfferedBlocks()[0], nullptr);
        EXPECT_EQ(Battle().OfferedBlocks()[0]->transform().Position(), Battle().startingPos[0]);
    }
};

TEST_F(Tutorial, TheThreeStepsPlayedThroughThePointer) {
    StartFirstPlay();
    EXPECT_TRUE(Battle().IsTutorial());
    EXPECT_FALSE(ItemsShown());
    EXPECT_TRUE(Battle().ListCheckingGenMN().empty()) << "no beginner fill, no generation at the start";

    // Step 1: a 1 between two 1s.
    UntilStep(0);
    EXPECT_EQ(BoardCells(), (Cells{{2, 1, 1}, {2, 3, 1}}));
    EXPECT_EQ(Battle().OfferedBlocks()[0]->transform().Position(), engine::Vec3(0, -9, 0));
    EXPECT_EQ(Battle().OfferedBlocks()[1], nullptr);
    EXPECT_EQ(Markers(), (std::vector<Coor>{{2, 2}}));
    Seconds(1.0);  // the hand fades in on the block, then travels to the target
    EXPECT_TRUE(Battle().TutorialHand()->gameObject().ActiveSelf());
    EXPECT_GT(HandAlpha(), 0.9f);
    EXPECT_GT(HandPos().y, -9.f);
    ExpectRefused({2, 0});
    Seconds(0.2);
    EXPECT_NEAR(HandPos().x, -2.8f, 0.3f) << "the hand starts again from where the block came to rest";
    DragBlockTo(0, {2, 2});
    EXPECT_LT(HandAlpha(), 1.f) << "the hand fades as the drag begins";
    UntilStep(1);
    EXPECT_EQ(Score(), 3);

    // Step 2: the two-cell block must be turned; unturned it fits nowhere marked.
    EXPECT_EQ(BoardCells(), (Cells{{2, 1, 3}, {2, 3, 1}, {2, 4, 1}, {3, 1, 3}}));
    EXPECT_EQ(Markers(), (std::vector<Coor>{{1, 1}, {2, 2}}));
    ExpectRefused({2, 2});
    TapBlock(0);
    Seconds(0.2);
    TapBlock(0);
    Seconds(0.2);
    ASSERT_EQ(Battle().OfferedBlocks()[0]->RotationId(), 2);
    DragBlockTo(0, {2, 2});  // the 1 on [2, 2], the 3 below it on [1, 1]
    UntilStep(2);
    EXPECT_EQ(Score(), 3 + 3 + 27) << "three 1s, then three 3s at the combo's x3";

    // Step 3: three 8s explode and clear the board.
    EXPECT_EQ(BoardCells(), (Cells{{1, 1, 8}, {2, 1, 3}, {2, 3, 5}, {3, 1, 8}, {3, 2, 6}}));
    EXPECT_EQ(Markers(), (std::vector<Coor>{{2, 2}}));
    DragBlockTo(0, {2, 2});
    UntilWaitingInput();
    Seconds(1.0);
    EXPECT_EQ(Score(), 33 + 24 + (3 + 5 + 6)) << "the merge of the 8s and the explosion of the rest";

    // The normal game begins on the board the tutorial left.
    EXPECT_FALSE(Battle().IsTutorial());
    EXPECT_EQ(Battle().TutorialStep(), 3);
    EXPECT_TRUE(BoardCells().empty());
    EXPECT_TRUE(Markers().empty());
    EXPECT_EQ(Battle().BiggestNumber(), 2);
    EXPECT_TRUE(Battle().OfferedBlocks()[0] && Battle().OfferedBlocks()[1]);
    EXPECT_EQ(Battle().OfferedBlocks()[1]->transform().Position(), Battle().startingPos[1]);
    EXPECT_TRUE(ItemsShown());
    EXPECT_TRUE(Battle().CurGameData().has_value()) << "the first normal offer is snapshotted";
    EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
}

TEST_F(Tutorial, TheTurnedTheOtherWayRoundBlockIsAcceptedToo) {
    StartFirstPlay();
    UntilStep(0);
    // Taken at once, before the hand has come: the move is not disturbed when it does.
    DragBlockTo(0, {2, 2});
    Seconds(0.5);
    EXPECT_EQ(Battle().TutorialStep(), 0);
    EXPECT_EQ(Battle().GetCurGameState(), GameState::ProcessingInput);
    UntilStep(1);
    ASSERT_NE(Battle().OfferedBlocks()[0], nullptr);
    for (int i = 0; i < 5; ++i) {
        TapBlock(0);
        Seconds(0.2);
    }
    ASSERT_EQ(Battle().OfferedBlocks()[0]->RotationId(), 5);
    DragBlockTo(0, {1, 1});  // the 1 on [1, 1], the 3 above it on [2, 2]
    UntilStep(2);
    EXPECT_EQ(Battle().TutorialStep(), 2);
}

TEST_F(Tutorial, APauseDuringTheTutorialStoresNothing) {
    preferences.SetString("Setting_KeySavedGameData", R"({"blocks":[{"id":0,"t":1,"nn":[1]}]})");
    StartFirstPlay();
    UntilStep(0);
    EXPECT_TRUE(BoardCells() == (Cells{{2, 1, 1}, {2, 3, 1}})) << "the tutorial, not the stored game";
    Engine().SendAppPause(true);
    EXPECT_EQ(preferences.GetString("Setting_KeySavedGameData", "?"), "");
}

}  // namespace
