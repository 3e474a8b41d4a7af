#pragma once
// The real game, headless, in-process, for tests and benchmarks: the boot and battle scenes with every
// service, played through the same input path as a finger (world positions are turned into screen points
// through the camera).

#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "battle/BattleCtrl.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/MemoryPreferencesStore.h"

namespace engine {
class Button;
}

namespace hexfuse::testing {

class GamePlayer {
public:
    // Starts a game and runs until the battle waits for the first move; false if it never got there.
    // Fresh preferences start at play count 2, a normal game; a stored play count of 0 gives the tutorial.
    // Headless unless given a backend (a window, for screenshots).
    bool StartGame(std::uint64_t seed = 1, std::unique_ptr<engine::Backend> window = nullptr);

    engine::Engine& Engine() { return session->Engine(); }
    BattleCtrl& Battle() { return *BattleCtrl::Instance(); }

    void Frames(int count);
    void Seconds(double seconds);
    // Runs until the battle waits for input again (at most a few seconds of game time).
    void UntilWaitingInput();

    // Pointer input at world positions, each taking effect in the next frame as a finger's would.
    void Down(engine::Vec3 world);
    void Move(engine::Vec3 world);
    void Up();
    // Presses offer slot k's block, drags it so that its first cell lands on the slot, releases.
    void DragBlockTo(int k, Coor firstCellSlot);
    // A press and release on offer slot k's block without moving.
    void TapBlock(int k);
    // A tap, through the UI raycast, on the centre of the active button that calls owner.handler, as
    // the driver's click does, and the frames until a zoom button has reported it; false when there is
    // no such button.
    bool Click(const std::string& owner, const std::string& handler);
    // The same tap and its one frame only, without waiting for a zoom button's report; the button
    // tapped, or nullptr.
    engine::Button* TapButton(const std::string& owner, const std::string& handler);

    // Board set-up: a cell of that number in the slot, and the block in offer slot k replaced.
    void PutCell(Coor coor, int number);
    void OfferBlock(int k, const std::vector<int>& numbers);
    // The board as [row, col, number] rows, in row order.
    std::vector<std::array<int, 3>> BoardCells();
    std::int64_t Score();

    // Kept from game to game, as the file is across runs; a test may write to it before a start.
    engine::MemoryPreferencesStore preferences;
    // Played with instead of `preferences` when set (a real file, for benchmarks).
    engine::PreferencesStore* store = nullptr;
    // The simulated rewarded videos of the next start: whether a load ever succeeds.
    engine::SimulatedRewardedVideo::Mode adsMode = engine::SimulatedRewardedVideo::Mode::Ready;
    // The language of the next start's texts.
    Language language = Language::English;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<GameSession> session;
};

}  // namespace hexfuse::testing
