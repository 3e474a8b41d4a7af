// The rules-only board that bots weigh their moves on scores and leaves the board exactly as the real
// game does, for the moves that games reach rarely: long chains and explosions.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "sim/SimBoard.h"
#include "tests/support/GameFixture.h"

namespace hexfuse::sim {
namespace {

// One case: the numbered cells on the board before the move, the one or two numbers of the offered
// block, and the slot its first cell is dropped on.
struct Row {
    const char* name;
    std::vector<std::pair<Coor, int>> board;
    std::vector<int> block;
    Coor slot;
};

class SimBoardTest : public testing::GameFixture, public ::testing::WithParamInterface<Row> {};

// Puts the same cells into the running game and into the model, makes the same move in both, and
// compares the score gained, the merges and the cells left.
TEST_P(SimBoardTest, ForetellsTheRealMove) {
    StartGame(3);
    // Clearing here ties a refusal found below to this row's cells and not to something logged
    // earlier.
    engine::Log::Clear();
    SimBoard model;
    for (const auto& [coor, number] : GetParam().board) {
        PutCell(coor, number);
        model.Set(coor, number);
    }
    ASSERT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "refused"))
        << "a cell of the row is off the board";
    OfferBlock(0, GetParam().block);
    Offer offer;
    offer.type = GetParam().block.size() == 2 ? BlockType::Two : BlockType::One;
    std::copy(GetParam().block.begin(), GetParam().block.end(), offer.numbers.begin());
    // The second slot is taken at rotation 0, as the drag below makes no turn.
    const Placement placement{0, 0, GetParam().slot, SimBoard::SecondSlot(GetParam().slot, 0)};
    const MoveOutcome foretold = model.Play(placement, offer);

    const std::int64_t before = Score();
    DragBlockTo(0, GetParam().slot);
    UntilWaitingInput();
    EXPECT_EQ(Score() - before, foretold.score);
    EXPECT_EQ(Battle().mergeNumThisTurn(), foretold.merges);
    std::vector<std::array<int, 3>> expected;
    // The vectors are compared in order, so the model's cells are gathered in slot order, with
    // empty slots left out.
    for (Coor c : BattleCtrl::AllSlots())
        if (model.At(c))
            expected.push_back({c.Row, c.Col, model.At(c)});
    EXPECT_EQ(BoardCells(), expected);
}

// In chainOfThree the 1 dropped on {2, 2} meets two 1s, while pairs of 2s and 3s wait for the
// numbers the merges make. chainIntoExplosion climbs the same way from 6 to 8.
INSTANTIATE_TEST_SUITE_P(
    Moves, SimBoardTest,
    ::testing::Values(
        Row{"chainOfThree",
            {{{2, 1}, 1}, {{2, 3}, 1}, {{1, 1}, 2}, {{1, 2}, 2}, {{3, 1}, 3}, {{3, 2}, 3}},
            {1},
            {2, 2}},
        Row{"chainIntoExplosion",
            {{{2, 1}, 6},
             {{2, 3}, 6},
             {{1, 1}, 7},
             {{1, 2}, 7},
             {{3, 1}, 8},
             {{3, 2}, 8},
             {{0, 0}, 3},
             {{4, 2}, 5}},
            {6},
            {2, 2}},
        Row{"explosionClearsNeighbours",
            {{{2, 1}, 8}, {{2, 3}, 8}, {{1, 2}, 5}, {{3, 2}, 4}, {{1, 1}, 2}, {{4, 0}, 1}},
            {8},
            {2, 2}},
        Row{"twoCellsBothMerge", {{{1, 0}, 1}, {{2, 0}, 1}, {{0, 2}, 2}, {{1, 2}, 2}}, {1, 2}, {0, 0}},
        Row{"longTreeAlongARow", {{{2, 0}, 4}, {{2, 1}, 4}, {{2, 2}, 4}, {{2, 3}, 4}}, {4}, {2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexfuse::sim
