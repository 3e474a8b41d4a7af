// The busiest frame of a battle, drawn in a window: a full board, both offers, the header, and a move
// whose merge raises an 8 next to two more, so a score popup, a combo popup and an explosion show at
// once. The move is played frame by frame, its first 1.2 s timed as played (engine and drawing, every
// sprite of it on the move: the move_ counters), and the frame with the most things to draw is held:
// each iteration draws it again (events, drawing, present; drawn although unchanged), timed on its own.
// The counters give the median, the 99th percentile and the sum of 600 such frames, which scripts/bench
// sets beside a bare SDL2 window's 600 empty frames. Run under Xvfb with the software renderer at
// 540 x 960:
//   SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a hexfuse_bench --benchmark_filter=BusiestFrame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/UiRaycast.h"
#include "tests/support/GamePlayer.h"

namespace {

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using Clock = std::chrono::steady_clock;

constexpr int kTimedFrames = 600;
constexpr int kLongestMove = 300;

std::size_t Drawables(engine::Engine& engine) {
    std::size_t count = engine::Ui::DrawOrder(engine).size();
    for (engine::SpriteRenderer* sprite : engine.FindComponents<engine::SpriteRenderer>())
        count += sprite->Visible() ? 1 : 0;
    return count;
}

double Percentile(std::vector<double> ms, int percent) {
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() * percent / 100];
}

// Starts the game in a window and plays the move up to `frames` frames after the drop (all of it when
// negative), each frame's time (engine and drawing) into `played` when given; answers the frame after
// the drop with the most to draw.
int PlayMove(hexfuse::testing::GamePlayer& player, int frames, std::vector<double>* played = nullptr) {
    engine::SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    if (!player.StartGame(3, std::make_unique<engine::SdlBackend>(options)))
        return -1;
    const Coor drop(2, 2);
    const auto around = BattleCtrl::GetNeighbourCoors(drop);
    // A 7 dropped between two 7s makes an 8 beside two 8s: a merge, then the explosion of three 8s.
    const auto numberAt = [&](Coor coor) {
        for (std::size_t i = 0; i < 4 && i < around.size(); ++i)
            if (around[i] == coor)
                return i < 2 ? 7 : 8;
        return 1 + (coor.Row + 2 * coor.Col) % 5;
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (Coor(r, c).IsValid(5, 5) && !(Coor(r, c) == drop))
                player.PutCell({r, c}, numberAt(Coor(r, c)));
    player.OfferBlock(0, {7});
    player.OfferBlock(1, {4, 5});
    player.DragBlockTo(0, drop);
    int busiest = 0;
    std::size_t most = 0;
    for (int i = 0; i < (frames < 0 ? kLongestMove : frames); ++i) {
        const auto start = Clock::now();
        player.Frames(1);
        if (played)
            played->push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (const std::size_t count = Drawables(player.Engine()); count > most) {
            most = count;
            busiest = i + 1;
        }
    }
    return busiest;
}

void BM_BusiestFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    int busiest = 0;
    std::vector<double> played;
    {
        hexfuse::testing::GamePlayer probe;
        busiest = PlayMove(probe, -1, &played);
    }
    // The move as played holds its first 1.2 s: the merge, the popups and the explosion.
    played.resize(std::min<std::size_t>(played.size(), 72));
    hexfuse::testing::GamePlayer player;
    if (busiest < 0 || PlayMove(player, busiest) < 0) {
        state.SkipWithError("the battle never started");
        return;
    }
    std::vector<double> ms;
    ms.reserve(kTimedFrames);
    auto& window = dynamic_cast<engine::SdlBackend&>(*player.backend);
    for (auto _ : state) {
        window.Invalidate();
        const auto start = Clock::now();
        player.backend->PollEvents(player.Engine());
        player.backend->Render(player.Engine());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // To see what was timed: HEXFUSE_BUSIEST_SHOT=FILE.png saves the held frame.
    if (const char* shot = std::getenv("HEXFUSE_BUSIEST_SHOT")) {
        std::string error;
        if (!player.backend->SaveScreenshot(player.Engine(), shot, error))
            state.SkipWithError(error.c_str());
    }
    double total = 0;
    for (double m : ms)
        total += m;
    state.counters["drawables"] = static_cast<double>(Drawables(player.Engine()));
    state.counters["median_ms"] = Percentile(ms, 50);
    state.counters["p99_ms"] = Percentile(ms, 99);
    state.counters["total_ms"] = total;
    state.counters["move_median_ms"] = Percentile(played, 50);
    state.counters["move_p99_ms"] = Percentile(played, 99);
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);

// What an idle tick costs on the same board: a frame of the engine, then the window's check that the
// picture is unchanged (nothing drawn).
void BM_IdleTick(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run -a");
        return;
    }
    hexfuse::testing::GamePlayer player;
    if (PlayMove(player, kLongestMove) < 0) {
        state.SkipWithError("the battle never started");
        return;
    }
    for (auto _ : state) {
        player.backend->PollEvents(player.Engine());
        player.Engine().Frame(1 / 60.f);
        player.backend->Render(player.Engine());
    }
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

}  // namespace
