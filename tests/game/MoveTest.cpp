// Whole moves of the real game, played through the pointer: placing, merging, chains and combos,
// explosions, fly-backs and turns.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"
#include "presentation/BlockCtrl.h"
#include "screens/MenuCtrl.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;

namespace {

using Cells = std::vector<std::array<int, 3>>;

// Each test starts a game, puts cells and offered blocks where it needs them, plays by pointer,
// key or direct call, and then compares the board, the score or the game state. Moves take time,
// so a test waits until the game accepts input again before it reads the result. The last two
// tests make no move: they call the generators of new blocks many times and check which kinds and
// numbers turn up.
class Moves : public GameFixture {};

TEST_F(Moves, MergeTable) {
    struct Case {
        const char* what;
        // A cell is written as row, column, number. The lists are compared in order, so after has
        // to name its cells in the order BoardCells gives them.
        Cells before;
        std::vector<int> block;
        // The slot for the block's first cell; a second cell lands beside it, according to the
        // turn.
        Coor drop;
        Cells after;
        std::int64_t score;
    };
    // In the last row the turned block puts its 2 on (2, 2) and its 1 on (2, 1). The three 1s
    // merge first, for 3 points, into a 2 on (2, 1). That makes four 2s, worth 2 x 4 x 3 = 24,
    // which leave a 3 on (2, 1). Had the 2 been examined first, it would have merged with the two
    // 2s in row 3 without the fourth.
    const std::vector<Case> cases = {
        {"a 2 between two 2s scores 6 and leaves a 3 where it was dropped",
         {{2, 1, 2}, {2, 3, 2}},
         {2},
         {2, 2},
         {{2, 2, 3}},
         6},
        {"a pair is no group: nothing merges or scores", {{2, 1, 2}}, {2}, {2, 2}, {{2, 1, 2}, {2, 2, 2}}, 0},
        {"a chain: 6, then four 3s at x3 (36), then three 4s at x4 (48)",
         {{2, 1, 2}, {2, 3, 2}, {1, 1, 3}, {1, 2, 3}, {3, 2, 3}, {3, 1, 4}, {4, 0, 4}},
         {2},
         {2, 2},
         {{2, 2, 5}},
         6 + 36 + 48},
        {"three 8s explode: 8 x 3 for the merge plus the neighbours 3 + 4 + 5",
         {{2, 1, 8}, {2, 3, 8}, {1, 1, 3}, {1, 2, 4}, {3, 1, 5}, {0, 0, 1}},
         {8},
         {2, 2},
         {{0, 0, 1}},
         24 + 12},
        {"the smaller number of a two-cell block is examined first",
         {{2, 0, 1}, {1, 0, 1}, {3, 1, 2}, {3, 2, 2}},
         {2, 1},
         {2, 2},
         {{2, 1, 3}},
         1 * 3 + 2 * 4 * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        for (const auto& cell : c.before)
            PutCell({cell[0], cell[1]}, cell[2]);
        OfferBlock(0, c.block);
        // A two-cell block turned to the left: its second cell lands left of the first.
        if (c.block.size() == 2) {
            // A tap is a sixth of a turn, so three carry the second cell from the right side to
            // the left. The pause gives the turn time to finish before the next tap.
            for (int i = 0; i < 3; ++i) {
                TapBlock(0);
                Seconds(0.2);
            }
        }
        DragBlockTo(0, c.drop);
        UntilWaitingInput();
        EXPECT_EQ(BoardCells(), c.after);
        EXPECT_EQ(Score(), c.score);
        EXPECT_NE(Battle().OfferedBlocks()[0], nullptr) << "the emptied offer slot is refilled";
    }
}

TEST_F(Moves, ABlockOverAnOccupiedOrMissingSlotFliesBack) {
    StartGame();
    PutCell({2, 2}, 5);
    // (2, 2) holds the 5. (4, 4) is within five rows and five columns, yet the board has no slot
    // there.
    for (Coor target : {Coor(2, 2), Coor(4, 4)}) {
        OfferBlock(0, {1});
        DragBlockTo(0, target);
        // Checked right after the release: the game takes no new move while the block is on its
        // way back.
        EXPECT_EQ(Battle().GetCurGameState(), GameState::ProcessingInput) << "until it is back";
        UntilWaitingInput();
        EXPECT_EQ(BoardCells(), (Cells{{2, 2, 5}}));
        const engine::Vec3 p = Battle().OfferedBlocks()[0]->transform().Position();
        EXPECT_NEAR(p.x, -2.8f, 1e-3);
        EXPECT_NEAR(p.y, -9.f, 1e-3);
    }
}

TEST_F(Moves, AReleaseOverAButtonSendsTheDraggedBlockHome) {
    StartGame();
    OfferBlock(0, {1});
    // Noted before the drag, as this is the place the block must return to.
    const engine::Vec3 rest = Battle().OfferedBlocks()[0]->transform().Position();
    Down(rest);
    Move(rest + engine::Vec3(1, 1, 0));
    engine::Button* pause = nullptr;
    for (engine::Button* b : Engine().FindComponents<engine::Button>())
        if (b->Calls("menuBattle", "OnClickPause"))
            pause = b;
    ASSERT_NE(pause, nullptr);
    // The pointer goes to the button in screen coordinates, as the button has no place on the
    // board to move to.
    Engine().GetInput().QueuePointerMove(engine::Ui::ScreenCenterOf(pause->gameObject()));
    Frames(1);
    // Without this the release could be an ordinary failed drop, and the test would pass without
    // having covered a button.
    ASSERT_TRUE(engine::Ui::IsPointerOverUi(Engine()));
    Up();
    // The block is let go at once, before its flight home is over.
    EXPECT_EQ(Battle().PressedBlock(), nullptr);
    UntilWaitingInput();
    const engine::Vec3 p = Battle().OfferedBlocks()[0]->transform().Position();
    EXPECT_NEAR(p.x, rest.x, 1e-3);
    EXPECT_NEAR(p.y, rest.y, 1e-3);
    EXPECT_TRUE(MenuCtrl::Instance()->IsNoMenuShowing()) << "a press that began on the block clicks nothing";
}

// A drag, the keys and a player that names the slot (the simulator) make a move by one operation, so the
// same move lands the same cells and scores the same whichever makes it.
TEST_F(Moves, TheSameMoveLandsTheSameWhoeverMakesIt) {
    // A 1 and 2 turned twice: the 2 goes below left of the 1 on (2, 2), between two 2s, and merges.
    static constexpr Coor kSlot{2, 2};
    static constexpr int kTurns = 2;
    struct Way {
        const char* who;
        std::function<void(Moves&)> drop;
    };
    const std::vector<Way> ways = {
        {"a drag", [](Moves& t) { t.DragBlockTo(0, kSlot); }},
        {"the keys, whose target starts there",
         [](Moves& t) {
             // One frame for each key, so that the block is already picked when the drop is
             // handled.
             for (engine::InputAction key : {engine::InputAction::PickBlock1, engine::InputAction::Drop}) {
                 t.Engine().GetInput().QueueAction(key);
                 t.Frames(1);
             }
         }},
        {"the slot named", [](Moves& t) { EXPECT_TRUE(t.Battle().PlaceOfferedBlock(0, kSlot, kTurns)); }},
    };
    // Empty until the first way has played; its board and score then become the measure for the
    // others.
    std::optional<std::pair<Cells, std::int64_t>> first;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.who);
        StartGame();
        PutCell({1, 0}, 2);
        PutCell({1, 2}, 2);
        OfferBlock(0, {1, 2});
        // The turns are made by taps for all three ways. The named slot passes kTurns as well,
        // because that call is refused when the rotation differs from the block's own.
        for (int i = 0; i < kTurns; ++i) {
            TapBlock(0);
            Seconds(0.2);
        }
        way.drop(*this);
        UntilWaitingInput();
        const std::pair<Cells, std::int64_t> landed{BoardCells(), Score()};
        // The 2 lands on (1, 1), between the 2s on (1, 0) and (1, 2), and becomes a 3 there; the 1
        // stays on (2, 2).
        EXPECT_EQ(landed.first, (Cells{{1, 1, 3}, {2, 2, 1}}));
        if (!first)
            first = landed;
        EXPECT_EQ(landed, *first);
    }
}

TEST_F(Moves, AMoveByTheSlotIsRefusedWhereADragWouldNotBeTaken) {
    struct Case {
        const char* what;
        int block;
        Coor slot;
        int rotation;
    };
    // The block here is not turned, so its second cell goes one column to the right: from (2, 4)
    // that would be (2, 5). The offer slots used are 0 and 1, so 2 names none.
    const std::vector<Case> cases = {
        {"the block is turned otherwise", 0, {2, 0}, 1},
        {"the slot is taken", 0, {2, 2}, 0},
        {"the second cell is off the board", 0, {2, 4}, 0},
        {"no such offer slot", 2, {2, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        PutCell({2, 2}, 5);
        OfferBlock(0, {1, 2});
        EXPECT_FALSE(Battle().PlaceOfferedBlock(c.block, c.slot, c.rotation));
        EXPECT_EQ(BoardCells(), (Cells{{2, 2, 5}}));
        // Unlike a failed drag, a refused call starts no flight back, so the game is still waiting
        // for input.
        EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
        EXPECT_NE(Battle().OfferedBlocks()[0], nullptr);
    }
}

TEST_F(Moves, TurnedTwoCellBlocksLandOnTheirTurnedSlots) {
    struct Case {
        int taps;
        Coor first;
        Cells after;
    };
    // One tap from (3, 1) reaches (2, 2), but from (2, 1) it reaches (1, 1): the column of a
    // diagonal neighbour depends on the row, since alternate rows are shifted by half a slot. Six
    // taps are a full turn and land like none.
    const std::vector<Case> cases = {
        {0, {2, 1}, {{2, 1, 1}, {2, 2, 2}}}, {1, {3, 1}, {{2, 2, 2}, {3, 1, 1}}},
        {1, {2, 1}, {{1, 1, 2}, {2, 1, 1}}}, {3, {2, 1}, {{2, 0, 2}, {2, 1, 1}}},
        {6, {2, 1}, {{2, 1, 1}, {2, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        StartGame();
        OfferBlock(0, {1, 2});
        for (int i = 0; i < c.taps; ++i) {
            TapBlock(0);
            Seconds(0.2);
        }
        EXPECT_EQ(Battle().OfferedBlocks()[0]->RotationId(), c.taps % 6);
        DragBlockTo(0, c.first);
        UntilWaitingInput();
        EXPECT_EQ(BoardCells(), c.after);
    }
}

TEST_F(Moves, ATapOnAOneCellBlockNeitherMovesNorTurnsIt) {
    StartGame();
    OfferBlock(1, {3});
    TapBlock(1);
    Seconds(0.2);
    BlockCtrl* block = Battle().OfferedBlocks()[1];
    EXPECT_EQ(block->RotationId(), 0);
    EXPECT_NEAR(block->transform().Position().x, 2.8f, 1e-4);
    EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
}

TEST_F(Moves, GeneratedKindsFollowTheFreeSpace) {
    struct Case {
        const char* what;
        std::vector<Coor> empty;  // every other slot holds a cell
        bool slot0MayBeTwo, slot1MayBeTwo;
    };
    const std::vector<Case> cases = {
        {"two empty neighbours are still too few for a pair", {{0, 0}, {0, 1}}, false, false},
        {"isolated empty slots take single cells only",
         {{0, 0}, {0, 2}, {2, 2}, {4, 0}, {4, 2}},
         false,
         false},
        {"three or four empty slots: only the first offer may be a pair",
         {{0, 0}, {0, 1}, {0, 2}},
         true,
         false},
        {"five or more: both offers may be pairs", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        // Fills the slots outside the empty list with numbers from 1 to 7; for example (2, 3) gets
        // 1 + 13 % 7 = 7. IsValid skips places that are not on the board.
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col)
                if (Coor(r, col).IsValid(5, 5) &&
                    std::find(c.empty.begin(), c.empty.end(), Coor(r, col)) == c.empty.end())
                    PutCell({r, col}, 1 + (r * 5 + col) % 7);
        // A flag turns true if a pair comes up even once in 200 draws, so an expected false means
        // that none came up at all.
        bool sawTwo[2] = {false, false};
        for (int i = 0; i < 200; ++i) {
            const std::vector<BlockType> kinds = Battle().GenBlockTypes();
            for (int k = 0; k < 2; ++k)
                sawTwo[k] |= kinds[k] == BlockType::Two;
        }
        EXPECT_EQ(sawTwo[0], c.slot0MayBeTwo);
        EXPECT_EQ(sawTwo[1], c.slot1MayBeTwo);
    }
}

TEST_F(Moves, OfferedNumbersStayBelowTheTop) {
    StartGame();
    struct Case {
        int biggest;
        int highestDrawn;
    };
    // Up to 5 the biggest number on the board may itself be offered, but with 8 the draw stops at
    // 7. With 2 a pair can only be 1 and 2, as its numbers differ.
    for (const Case& c : {Case{2, 2}, Case{5, 5}, Case{8, 7}}) {
        Battle().Arrange({.biggestNumber = c.biggest});
        int highest = 0;
        for (int i = 0; i < 300; ++i) {
            const std::vector<int> pair = Battle().GenDataForBlockType(BlockType::Two, false);
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_NE(pair[0], pair[1]) << "the two numbers of one block differ";
            highest = std::max({highest, pair[0], pair[1]});
        }
        // Equality checks both sides: the limit is never passed, and it is reached at least once
        // in 300 pairs.
        EXPECT_EQ(highest, c.highestDrawn) << "biggest " << c.biggest;
    }
}

}  // namespace
