// The bots answer every position they can be asked about with an action the game takes: a placement
// that exists, an item only when there is something for it to do.
#include <gtest/gtest.h>

#include "sim/Bots.h"

namespace hexfuse::sim {
namespace {

struct Row {
    const char* bot;
    int removeCellAtFreeSlots;
};

class BotsTest : public ::testing::TestWithParam<Row> {};

TEST_P(BotsTest, OnAnEmptyBoardWithCoinsToSparePlaces) {
    BotOptions options;
    options.removeCellAtFreeSlots = GetParam().removeCellAtFreeSlots;
    const std::unique_ptr<Bot> bot = MakeBot(GetParam().bot, options);
    GameView view;
    view.offers[0] = {BlockType::One, {3, 0}, 0};
    view.offers[1] = {BlockType::Two, {1, 2}, 0};
    view.coins = 1000000;
    view.priceRemoveCell = 1;
    view.priceChangeBlocks = 1;
    engine::Random random(5);
    const Action action = bot->Choose(view, random);
    EXPECT_EQ(action.kind, Action::Kind::Place);
}

INSTANTIATE_TEST_SUITE_P(Bots, BotsTest,
                         ::testing::Values(Row{"greedy", 19}, Row{"lookahead", 19}, Row{"greedy", 3}),
                         [](const auto& info) {
                             return std::string(info.param.bot) +
                                    std::to_string(info.param.removeCellAtFreeSlots);
                         });

}  // namespace
}  // namespace hexfuse::sim
