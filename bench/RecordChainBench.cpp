// The slowest frame of a long chain that raises the record at every merge, with the preferences in a
// real file on disk: each raised record is a change to save. Every frame from the drop to the battle
// waiting for input again is timed on its own; the counters give the slowest and the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "platform/services/FilePreferencesStore.h"
#include "presentation/BlockCtrl.h"
#include "tests/support/GamePlayer.h"

namespace {

using hexfuse::Coor;
using Clock = std::chrono::steady_clock;

// A dropped 1 at the centre meets two 1s, then each new number meets the next pair: six merges in a row,
// ending in a single 7.
const std::vector<std::pair<Coor, int>> kChain = {{{2, 1}, 1}, {{2, 0}, 1}, {{2, 3}, 2}, {{2, 4}, 2},
                                                  {{1, 1}, 3}, {{0, 0}, 3}, {{1, 2}, 4}, {{0, 1}, 4},
                                                  {{3, 1}, 5}, {{4, 0}, 5}, {{3, 2}, 6}, {{4, 1}, 6}};

double FrameMs(hexfuse::testing::GamePlayer& player) {
    const auto start = Clock::now();
    player.Frames(1);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_SlowestFrameOfARecordChain(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hexfuse-bench-prefs-" + std::to_string(::getpid()));
    std::vector<double> frames;
    double slowest = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        hexfuse::testing::GamePlayer player;
        engine::FilePreferencesStore file(folder);
        player.store = &file;
        player.StartGame(11);
        for (const auto& [coor, number] : kChain)
            player.PutCell(coor, number);
        player.OfferBlock(0, {1});
        // Lifted and held over the centre slot, then dropped: the frames from the drop on are timed.
        const engine::Vec3 rest = player.Battle().OfferedBlocks()[0]->transform().Position();
        player.Down(rest);
        player.Move(rest + engine::Vec3(0.5f, 0.5f, 0));
        player.Frames(2);
        player.Move(engine::Vec3(0, -player.Battle().GetOffsetBetweenMouseAndBlockForDragging(), 0));
        player.Engine().GetInput().QueuePointerUp();
        for (int i = 0; i < 600; ++i) {
            const double ms = FrameMs(player);
            frames.push_back(ms);
            slowest = std::max(slowest, ms);
            if (player.Battle().GetCurGameState() == hexfuse::GameState::WaittingInput)
                break;
        }
        if (player.BoardCells() != std::vector<std::array<int, 3>>{{2, 2, 7}})
            state.SkipWithError("the chain did not end in a single 7");
    }
    std::filesystem::remove_all(folder);
    std::sort(frames.begin(), frames.end());
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
}
BENCHMARK(BM_SlowestFrameOfARecordChain)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
