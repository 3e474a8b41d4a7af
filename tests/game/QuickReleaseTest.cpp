// Releases that come quickly after a press or a turn: the drop is decided once, lands only on the slots
// that were checked, and leaves every placed cell upright. Afterwards the board and the drawn cells agree.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/Camera.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;

namespace {

using Cells = std::vector<std::array<int, 3>>;

class QuickRelease : public GameFixture {
protected:
    // Every cell drawn in the scene is on the board or in an offered block, and every board cell is drawn.
    void ExpectBoardAndDrawnCellsAgree() {
        std::set<const CellCtrl*> held;
        for (Coor c : BattleCtrl::AllSlots())
            if (const CellCtrl* cell = Battle().CellAt(c)) {
                EXPECT_TRUE(cell->gameObject().ActiveInHierarchy()) << "a board cell is not drawn";
                held.insert(cell);
            }
        for (const BlockCtrl* block : Battle().OfferedBlocks())
            if (block)
                for (const CellCtrl* cell : block->Cells())
                    held.insert(cell);
        for (const CellCtrl* cell : Engine().FindComponents<CellCtrl>()) {
            if (cell->gameObject().ActiveInHierarchy()) {
                EXPECT_TRUE(held.count(cell))
                    << "a cell " << cell->Number() << " is drawn but held by nothing";
            }
        }
    }

    void ExpectUpright(const CellCtrl& cell) {
        EXPECT_NEAR(cell.transform().LocalEulerAngles().z, 0, 1e-3);
        for (const engine::GameObject* digit : cell.numberCtrl->Digits())
            EXPECT_NEAR(digit->transform().LocalEulerAngles().z, 0, 1e-3);
    }
};

// Press an offered block, move the pointer once just past the drag threshold, release a few frames
// later. The block is still near its rest size then, and a two-cell block's first cell sits over the
// edge of the corner slot at the rest size but beyond the board at the size it lands at. A release in
// the frame of the move is a tap: no drag has begun.
TEST_F(QuickRelease, AFlickLandsOnlyOnTheSlotsItWasCheckedOn) {
    enum class Target { Free, Occupied, OffBoard };
    struct Case {
        const char* what;
        std::vector<int> block;
        Target target;
        bool lands;
    };
    const std::vector<Case> cases = {
        {"one cell over a free slot", {1}, Target::Free, true},
        {"one cell over a taken slot", {1}, Target::Occupied, false},
        {"one cell beyond the board", {1}, Target::OffBoard, false},
        {"two cells at the corner slot's edge", {1, 2}, Target::Free, false},
        {"two cells over a taken slot", {1, 2}, Target::Occupied, false},
        {"two cells beyond the board", {1, 2}, Target::OffBoard, false},
    };
    for (const Case& c : cases) {
        for (int framesHeld = 0; framesHeld <= 5; ++framesHeld) {
            SCOPED_TRACE(std::string(c.what) + ", released " + std::to_string(framesHeld) + " frames in");
            StartGame(2);
            if (c.target == Target::Occupied)
                PutCell({0, 0}, 5);
            OfferBlock(0, c.block);
            const Cells before = BoardCells();
            const engine::Vec3 rest = Battle().OfferedBlocks()[0]->transform().Position();
            Down(rest);
            const float dx = c.target == Target::OffBoard ? -3.0f : 0.41f;
            Engine().GetInput().QueuePointerMove(
                Engine().MainCamera()->WorldToScreenPoint(rest + engine::Vec3(dx, 0, 0)));
            Frames(framesHeld);
            Up();
            Seconds(1.5);
            UntilWaitingInput();

            ExpectBoardAndDrawnCellsAgree();
            const Cells after = BoardCells();
            if (c.lands && framesHeld > 0) {
                EXPECT_EQ(after, (Cells{{0, 0, 1}}));
            } else {
                EXPECT_EQ(after, before);
                ASSERT_NE(Battle().OfferedBlocks()[0], nullptr);
                const engine::Vec3 p = Battle().OfferedBlocks()[0]->transform().Position();
                EXPECT_NEAR(p.x, rest.x, 1e-3) << "a block that does not land is back in its slot";
                EXPECT_NEAR(p.y, rest.y, 1e-3);
            }
            for (const auto& cell : after)
                ExpectUpright(*Battle().CellAt({cell[0], cell[1]}));
        }
    }
}

TEST_F(QuickRelease, ABlockDroppedWhileTurningLandsUpright) {
    for (int framesAfterTap : {0, 1, 3, 5, 12}) {
        SCOPED_TRACE(framesAfterTap);
        StartGame();
        OfferBlock(0, {1, 2});
        TapBlock(0);
        Frames(framesAfterTap);
        DragBlockTo(0, {2, 1});
        Seconds(0.5);
        UntilWaitingInput();
        ASSERT_EQ(BoardCells().size(), 2u);
        for (const auto& cell : BoardCells())
            ExpectUpright(*Battle().CellAt({cell[0], cell[1]}));
        ExpectBoardAndDrawnCellsAgree();
    }
}

}  // namespace
