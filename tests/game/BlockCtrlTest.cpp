// The block view: how a block is built, turns that keep the digits upright, the turn guard and the
// appear animation.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleCtrl.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "tests/game/ViewFixture.h"

namespace hexfuse {
namespace {

// An angle folded into (-180, 180].
float Folded(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so a single shift is enough:
    // -300 becomes 60, and 540 becomes 180 and stays there. The lower bound is excluded, so -180
    // also becomes 180.
    float a = std::fmod(degrees, 360.f);
    if (a > 180)
        a -= 360;
    if (a <= -180)
        a += 360;
    return a;
}

class BlockView : public ViewFixture {
protected:
    // The initialiser of two runs before this body, so the block already exists when the frame
    // runs.
    BlockView() { RunFrames(1); }
    BlockCtrl* two = BlockCtrl::CreateBlock(0, BlockData(BlockType::Two, {3, 5}));
};

TEST_F(BlockView, ANewBlockLaysOutItsCells) {
    EXPECT_EQ(two->RotationId(), 0);
    ASSERT_EQ(two->Cells().size(), 2u);
    // 1.212435 is half of BattleCtrl::HexWidth: the two cells sit one width apart, centred on the
    // block's own origin, which is the point it turns about.
    EXPECT_NEAR(two->Cells()[0]->transform().LocalPosition().x, -1.212435f, 1e-5);
    EXPECT_NEAR(two->Cells()[1]->transform().LocalPosition().x, 1.212435f, 1e-5);
    EXPECT_EQ(two->Cells()[1]->Number(), 5);
    EXPECT_TRUE(two->circleRotator->ActiveSelf());
    EXPECT_FLOAT_EQ(two->mCollider2D->Radius(), 2.8f);

    BlockCtrl* one = BlockCtrl::CreateBlock(1, BlockData(BlockType::One, {4}));
    ASSERT_EQ(one->Cells().size(), 1u);
    EXPECT_EQ(one->Cells()[0]->transform().LocalPosition(), engine::Vec3{});
    EXPECT_FALSE(one->circleRotator->ActiveSelf());
    one->Rotate();
    EXPECT_EQ(one->RotationId(), 0) << "a one-cell block never turns";
}

TEST_F(BlockView, SixTurnsComeBackAndTheDigitsStayUpright) {
    for (int turn = 1; turn <= 6; ++turn) {
        // Each turn is -60 degrees, and the cells turn back by the same amount, so their world
        // angle and that of their digits stays 0. After six turns the block stands at -360, which
        // folds to 0, and the id is back at 0.
        two->Rotate();
        // Longer than a turn takes. Without the wait the next Rotate would be refused, as
        // ATurnIsNeverCutShort shows.
        RunSeconds(0.2);
        EXPECT_EQ(two->RotationId(), turn % BlockCtrl::MaxRotation);
        EXPECT_NEAR(Folded(two->transform().WorldRotationZ()), Folded(-60.f * turn), 1e-3) << "turn " << turn;
        for (CellCtrl* cell : two->Cells()) {
            EXPECT_NEAR(Folded(cell->transform().WorldRotationZ()), 0, 1e-3) << "turn " << turn;
            for (engine::GameObject* digit : cell->numberCtrl->Digits())
                EXPECT_NEAR(Folded(digit->transform().WorldRotationZ()), 0, 1e-3) << "turn " << turn;
        }
        if (turn == 3) {
            EXPECT_GT(two->Cells()[0]->transform().Position().x, two->Cells()[1]->transform().Position().x)
                << "half a turn swaps the cells";
        }
    }

    for (CellCtrl* cell : two->Cells()) {
        cell->ResetRotation();
        // Compared exactly, unlike the angles above: the reset writes zero and leaves no rounding
        // remainder from the turns.
        EXPECT_EQ(cell->transform().LocalEulerAngles(), engine::Vec3{});
    }
}

TEST_F(BlockView, ATurnIsNeverCutShort) {
    two->Rotate();
    RunFrames(3);
    EXPECT_TRUE(two->IsRotating());
    // This request arrives while the first turn runs and is dropped, not queued: the id stays 1,
    // and the block comes to rest at -60 and not at -120.
    two->Rotate();
    EXPECT_EQ(two->RotationId(), 1);
    RunSeconds(0.1);
    EXPECT_FALSE(two->IsRotating());
    EXPECT_NEAR(Folded(two->transform().WorldRotationZ()), -60, 1e-3);
}

TEST_F(BlockView, AppearAnimationRestartsFromNothing) {
    two->PlayAppearAnim();
    RunSeconds(0.1);
    ASSERT_GT(two->transform().LocalScale().x, 0.3f);
    two->PlayAppearAnim();
    // The restart sets the scale to zero at once, before any frame.
    EXPECT_EQ(two->transform().LocalScale(), engine::Vec3{});
    RunFrames(1);
    // The scale had passed 0.3 before the restart, so a value under 0.2 shows that the old
    // animation is no longer writing to it. The block then settles at 0.8, its size while on
    // offer.
    EXPECT_LT(two->transform().LocalScale().x, 0.2f);
    RunSeconds(0.2);
    EXPECT_EQ(two->transform().LocalScale(), (engine::Vec3{0.8f, 0.8f, 0.8f}));
}

TEST_F(BlockView, DragAndPlacingSizesAndLayers) {
    two->SetSortingLayerForDragging();
    two->AdjustScaleForDragging();
    RunFrames(1);
    // One frame after the first request its growth is still under way. The second call jumps it to
    // its end, so the scale is already 1 without another frame.
    two->AdjustScaleForDragging();
    EXPECT_EQ(two->transform().LocalScale().x, 1) << "each request first finishes the one before";
    for (CellCtrl* cell : two->Cells()) {
        EXPECT_EQ(cell->spriteRendererAbove->SortingLayer(), "StartingCellBg");
        EXPECT_EQ(cell->numberCtrl->Digits()[0]->GetComponent<engine::SpriteRenderer>()->SortingLayer(),
                  "StartingCellNumber");
    }
    // Starts the shrink back to the offer size, which the next call has to stop. The wait of 0.3 s
    // would let a surviving shrink pull the scale away from 1.
    two->AdjustScaleForStarting();
    two->ResetScaleForPlacing();
    EXPECT_EQ(two->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
    RunSeconds(0.3);
    EXPECT_EQ(two->transform().LocalScale(), (engine::Vec3{1, 1, 1})) << "no shrink left running";
}

}  // namespace
}  // namespace hexfuse
