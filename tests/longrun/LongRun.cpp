// The long run: whole games one after another in one process, as a player plays them, restarting from
// the game-over screen each time. A bot drops a random offered block on a random free slot that takes
// it, turning two-cell blocks at random; it lets the continue dialog run out. Every so many games it
// prints the objects alive, the pools' idle objects and the process's memory, so that growth shows.
//
//   hexfuse_longrun [GAMES] [REPORT_EVERY]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"
#include "pools/PoolCtrl.h"
#include "presentation/BlockCtrl.h"
#include "screens/MenuCtrl.h"
#include "tests/support/GamePlayer.h"

namespace {

using hexfuse::BattleCtrl;
using hexfuse::BlockType;
using hexfuse::Coor;
using hexfuse::GameState;

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Clicks the active button that calls owner.handler through the real input path; false if none.
bool Click(hexfuse::testing::GamePlayer& player, const char* owner, const char* handler) {
    for (engine::Button* button : player.Engine().FindComponents<engine::Button>()) {
        if (!button->gameObject().ActiveInHierarchy() || !button->Calls(owner, handler))
            continue;
        player.Engine().GetInput().QueuePointerDown(engine::Ui::ScreenCenterOf(button->gameObject()));
        player.Engine().GetInput().QueuePointerUp();
        player.Frames(1);
        return true;
    }
    return false;
}

bool Fits(BattleCtrl& battle, const hexfuse::BlockCtrl& block, Coor first) {
    if (!first.IsValid(5, 5) || battle.CellAt(first))
        return false;
    if (block.Type() != BlockType::Two)
        return true;
    const std::optional<Coor> second = battle.GetSecondCellCoorInBlockTwo(&block, first);
    return second && second->IsValid(5, 5) && !battle.CellAt(*second);
}

// One move; false when the bot found none (the game is ending).
bool PlayMove(hexfuse::testing::GamePlayer& player, std::mt19937& rng) {
    BattleCtrl& battle = player.Battle();
    if (battle.GetCurGameState() != GameState::WaittingInput)
        return false;
    std::vector<std::pair<int, Coor>> moves;
    // A two-cell block that fits nowhere as it lies may fit once turned: the game is not over yet.
    for (int turns = 0; turns < hexfuse::BlockCtrl::MaxRotation && moves.empty(); ++turns) {
        for (int k = 0; k < 2; ++k)
            if (const hexfuse::BlockCtrl* block = battle.OfferedBlocks()[k])
                for (Coor slot : BattleCtrl::AllSlots())
                    if (Fits(battle, *block, slot))
                        moves.emplace_back(k, slot);
        if (moves.empty())
            for (const hexfuse::BlockCtrl* block : battle.OfferedBlocks())
                if (block && block->Type() == BlockType::Two) {
                    player.TapBlock(block->Id());
                    player.Seconds(0.2);
                }
    }
    if (moves.empty())
        return false;
    const auto [k, slot] = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
    player.DragBlockTo(k, slot);
    player.UntilWaitingInput();
    // Now and then a turn, so that every rotation is played.
    if (rng() % 4 == 0)
        if (const hexfuse::BlockCtrl* block = battle.OfferedBlocks()[rng() % 2];
            block && block->Type() == BlockType::Two) {
            player.TapBlock(block->Id());
            player.Seconds(0.2);
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const long games = argc > 1 ? std::atol(argv[1]) : 10000;
    const long every = argc > 2 ? std::atol(argv[2]) : 100;
    hexfuse::testing::GamePlayer player;
    player.StartGame(12345);
    std::mt19937 rng(12345);
    long moves = 0;
    std::size_t peakObjects = 0;
    long peakKiB = 0;
    for (long game = 1; game <= games; ++game) {
        for (int guard = 0; guard < 400 && PlayMove(player, rng); ++guard)
            ++moves;
        // The continue dialog runs out by itself; the game-over screen counts up, then restarts.
        bool restarted = false;
        for (int i = 0; i < 60 * 30 && !restarted; i += 30) {
            player.Frames(30);
            restarted = Click(player, "menuGameOver", "OnTouchBtnRestart");
        }
        if (!restarted) {
            std::fprintf(stderr, "game %ld: the game-over screen never offered a restart\n", game);
            return 1;
        }
        player.Frames(60);
        peakObjects = std::max(peakObjects, player.Engine().ObjectCount());
        peakKiB = std::max(peakKiB, ResidentKiB());
        if (game % every == 0 || game == games)
            std::printf(
                "game %ld  moves %ld  objects %zu (peak %zu)  idle cells %d blocks %d  rss %ld KiB "
                "(peak %ld)\n",
                game, moves, player.Engine().ObjectCount(), peakObjects,
                hexfuse::PoolCtrl::Instance()->GetAvaiableCount(hexfuse::EntityType::Cell),
                hexfuse::PoolCtrl::Instance()->GetAvaiableCount(hexfuse::EntityType::Block), ResidentKiB(),
                peakKiB);
        std::fflush(stdout);
    }
    return 0;
}
