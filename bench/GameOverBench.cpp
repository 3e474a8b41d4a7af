// The slowest frame of a game over, headless, while the score record goes to a server that accepts the
// connection and never answers: from the move's end through the continue-less game-over animation to
// the game-over screen's count-up. The request must never make a frame wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "screens/MenuCtrl.h"
#include "services/FirebaseUtil.h"
#include "tests/support/GamePlayer.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using hexfuse::Coor;
using Clock = std::chrono::steady_clock;

void BM_GameOverSlowestFrame(benchmark::State& state) {
    hexfuse::testing::LocalHttpServer server(hexfuse::testing::LocalHttpServer::Answer::Never);
    const auto settings = std::filesystem::temp_directory_path() /
                          ("hexfuse-bench-settings-" + std::to_string(getpid()) + ".json");
    if (FILE* f = std::fopen(settings.c_str(), "w")) {
        std::fprintf(f, "{\"FirebaseUrl\":\"%s\"}", server.Url().c_str());
        std::fclose(f);
    }
    hexfuse::Setting::LoadDeploymentSettings(settings.string());
    hexfuse::testing::GamePlayer player;
    player.preferences.SetInt(hexfuse::Setting::KeyPlayCount, 5);
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player.StartGame(3);
        for (Coor c : hexfuse::BattleCtrl::AllSlots())
            player.PutCell(c, 1 + (c.Col + 2 * c.Row) % 7);
        player.Battle().didUseContinue = true;
        state.ResumeTiming();

        player.Battle().curGameState = hexfuse::GameState::WaittingInput;
        const auto start = Clock::now();
        player.Battle().CheckAndProcessGameOver();
        double worst = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // 2.95 s of animation and 2 s of the screen.
        for (int i = 0; i < 300; ++i) {
            const auto t0 = Clock::now();
            player.Frames(1);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        slowest = std::max(slowest, worst);

        state.PauseTiming();
        if (!hexfuse::MenuCtrl::Instance()->menuGameOver->gameObject().ActiveSelf())
            state.SkipWithError("the game-over screen never opened");
        if (server.Requests().empty())
            state.SkipWithError("the server never saw the record");
        state.ResumeTiming();
    }
    state.counters["slowest_frame_ms"] = slowest;
    hexfuse::Setting::ResetDeploymentSettings();
}
BENCHMARK(BM_GameOverSlowestFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
