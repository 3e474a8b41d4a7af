// The balancing simulator's speed: the CPU time of one whole greedy-bot game in fast mode (the goal is
// under 5 ms on one core), and games per second of a run as worker processes are added.
#include <benchmark/benchmark.h>

#include "sim/Runner.h"
#include "sim/SimGame.h"

namespace {

using namespace hexfuse::sim;

void BM_SimGreedyGame(benchmark::State& state) {
    const SimConfig config;
    SimGame game(HEXFUSE_ASSET_DIR, config);
    const std::unique_ptr<Bot> bot = MakeBot("greedy", config.bot);
    std::uint64_t index = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const GameRecord record = game.Play(*bot, GameSeed(1, index++));
        moves += record.moves;
        benchmark::DoNotOptimize(record.score);
    }
    state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(index);
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(index), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimGreedyGame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Each iteration is a whole run of 4000 greedy games; wall-clock time, since the work is in the children.
void BM_SimRunJobs(benchmark::State& state) {
    RunOptions options;
    options.games = 4000;
    options.jobs = static_cast<int>(state.range(0));
    options.bot = "greedy";
    options.assetDir = HEXFUSE_ASSET_DIR;
    double games = 0;
    for (auto _ : state) {
        const RunResult result = RunGames(options);
        if (!result.error.empty())
            state.SkipWithError(result.error.c_str());
        games += static_cast<double>(result.records.size());
    }
    state.counters["games_per_s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimRunJobs)
    ->DenseRange(1, 2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
