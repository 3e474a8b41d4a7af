// The slowest frame of a game over, headless, while the score record goes to a server that misbehaves:
// refuses, accepts and never answers, answers 500, answers a byte a second, fails the TLS handshake, or
// has a name that never resolves. Timed from the move's end through the continue-less game-over
// animation to the game-over screen's count-up. The request must never make a frame wait.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "screens/MenuCtrl.h"
#include "services/FirebaseUtil.h"
#include "tests/support/GamePlayer.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using hexfuse::Coor;
using Clock = std::chrono::steady_clock;

using Answer = hexfuse::testing::LocalHttpServer::Answer;

struct Fault {
    const char* name;
    Answer answer;
    // The address given the server's own: the server's, or one that fails before any answer.
    std::string (*address)(const std::string& serverUrl);
    bool serverSeesTheRecord;
};

const Fault kFaults[] = {
    {"never_answers", Answer::Never, [](const std::string& url) { return url; }, true},
    {"refused", Answer::Ok, [](const std::string&) { return hexfuse::testing::LocalHttpServer::DeadUrl(); },
     false},
    {"error_500", Answer::ServerError, [](const std::string& url) { return url; }, true},
    {"byte_a_second", Answer::Trickle, [](const std::string& url) { return url; }, true},
    // The test server speaks plain http, so a TLS client gets nonsense back.
    {"tls_failure", Answer::Ok, [](const std::string& url) { return "https" + url.substr(4); }, false},
    {"unresolvable_host", Answer::Ok,
     [](const std::string&) { return std::string("https://scores.invalid"); }, false},
};

void BM_GameOverSlowestFrame(benchmark::State& state) {
    const Fault& fault = kFaults[state.range(0)];
    state.SetLabel(fault.name);
    hexfuse::testing::LocalHttpServer server(fault.answer);
    const auto settings = std::filesystem::temp_directory_path() /
                          ("hexfuse-bench-settings-" + std::to_string(getpid()) + ".json");
    if (FILE* f = std::fopen(settings.c_str(), "w")) {
        std::fprintf(f, "{\"FirebaseUrl\":\"%s\"}", fault.address(server.Url()).c_str());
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
        player.Battle().Arrange({.didUseContinue = true});
        state.ResumeTiming();

        player.Battle().Arrange({.state = hexfuse::GameState::WaittingInput});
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
        // The record goes out on the client's own thread: give the server a moment to see it.
        for (int i = 0; i < 100 && fault.serverSeesTheRecord && server.Requests().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const char* error = nullptr;
        if (!hexfuse::MenuCtrl::Instance()->menuGameOver->gameObject().ActiveSelf())
            error = "the game-over screen never opened";
        else if (fault.serverSeesTheRecord && server.Requests().empty())
            error = "the server never saw the record";
        if (error) {
            state.SkipWithError(error);
            break;
        }
        state.ResumeTiming();
    }
    state.counters["slowest_frame_ms"] = slowest;
    hexfuse::Setting::ResetDeploymentSettings();
}
BENCHMARK(BM_GameOverSlowestFrame)
    ->DenseRange(0, static_cast<int>(std::size(kFaults)) - 1)
    ->ArgName("fault")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
