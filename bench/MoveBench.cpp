// One whole move of the real game, headless: a dropped 6 chains into a 7, then an 8, whose group
// explodes; timed from the press to the battle waiting for input again, animations played to the end.
#include <benchmark/benchmark.h>

#include "tests/support/GamePlayer.h"

namespace {

using hexfuse::Coor;

void BM_MoveWithChainAndExplosion(benchmark::State& state) {
    hexfuse::testing::GamePlayer player;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player.StartGame(7);
        const std::vector<std::pair<Coor, int>> board = {{{2, 1}, 6}, {{2, 3}, 6}, {{1, 1}, 7}, {{1, 2}, 7},
                                                         {{3, 1}, 8}, {{3, 2}, 8}, {{0, 0}, 3}, {{4, 2}, 5}};
        for (const auto& [coor, number] : board)
            player.PutCell(coor, number);
        player.OfferBlock(0, {6});
        const auto before = player.Engine().Time().frameCount;
        state.ResumeTiming();

        player.DragBlockTo(0, {2, 2});
        player.UntilWaitingInput();

        state.PauseTiming();
        frames = static_cast<int>(player.Engine().Time().frameCount - before);
        if (player.BoardCells().size() != 2)
            state.SkipWithError("the chain did not end in an explosion");
        state.ResumeTiming();
    }
    state.counters["frames_per_move"] = frames;
}
BENCHMARK(BM_MoveWithChainAndExplosion)->Unit(benchmark::kMillisecond);

}  // namespace
