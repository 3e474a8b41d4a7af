// One drawn frame of the busiest battle screen: a full board, both offers, an explosion at full flash
// with its score popup, and the header. Run under Xvfb with the software renderer:
//   SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software xvfb-run -a hexfuse_bench --benchmark_filter=BattleFrame

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/sdl/SdlBackend.h"
#include "tests/support/GamePlayer.h"

namespace {

using hexfuse::Coor;

void BM_BattleFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    engine::SdlBackendOptions options;
    options.vsync = false;
    options.audio = false;
    hexfuse::testing::GamePlayer player;
    if (!player.StartGame(3, std::make_unique<engine::SdlBackend>(options))) {
        state.SkipWithError("the battle never started");
        return;
    }
    // Every slot but the drop slot filled, with three 8s around it so the drop explodes.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (Coor(r, c).IsValid(5, 5) && !(Coor(r, c) == Coor(2, 2)))
                player.PutCell(
                    {r, c}, Coor(r, c) == Coor(2, 1) || Coor(r, c) == Coor(2, 3) ? 8 : 1 + (r + 2 * c) % 7);
    player.OfferBlock(0, {8});
    player.OfferBlock(1, {4, 5});
    player.DragBlockTo(0, {2, 2});
    player.Seconds(0.15 + 0.4);
    for (auto _ : state)
        player.backend->Render(player.Engine());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
