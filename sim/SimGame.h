#pragma once
// One simulated player's games on the real game: the engine with every service bound, headless, the
// battle scene reloaded for each game, and a bot's choices carried out through the controller's own
// operations.
//
// Fast mode is what makes thousands of games a second possible: nothing is drawn, an action is handed to
// the controller as a finished press (select, drop) instead of a pointer that travels frame by frame,
// and frames are as long as the longest wait of the game. The tweens and routines still run every
// callback in order within such a frame, and tweens that a callback starts still wait for the next
// frame, so the merges, explosions, the continue and the game over resolve exactly as at 60 frames a
// second. Realtime mode plays the same actions through the pointer and the UI at 1/60 s per frame; the
// tests play both and compare them move by move.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "sim/Bots.h"
#include "sim/GameRecord.h"
#include "sim/SimConfig.h"

namespace hexfuse::sim {

enum class FrameMode { Fast, Realtime };

class SimGame {
public:
    SimGame(const std::string& assetDir, const SimConfig& config, FrameMode mode = FrameMode::Fast);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // Plays one whole game with the bot, from a fresh battle with the game's random generator seeded
    // with `seed`; the bot draws from its own generator, seeded from the same value. `afterMove`, when
    // given, is called after every action has settled.
    GameRecord Play(Bot& bot, std::uint64_t seed, const std::function<void()>& afterMove = {});

    // Every later game is the daily game of that UTC date "YYYY-MM-DD" (empty: the normal game), whose
    // blocks the game draws from the date's seed instead of the game's.
    void PlayDailyGame(std::string date) { daily_ = std::move(date); }

    // The position as the bots see it.
    GameView View() const;
    engine::Engine& Engine() { return session_.Engine(); }
    // Game seconds since the game started: measured in realtime mode, reckoned in fast mode.
    double GameSeconds();

    // The longest frame of fast mode: longer than every wait of the game (the continue dialog's 10 s).
    static constexpr float kFastFrameSeconds = 12.0f;
    // The most actions of one game before the simulator stops it, marked as cut off: far more than a
    // player makes, reached only by tuning that lets a game go on without end.
    static constexpr int kStepCap = 100000;
    void CapSteps(int steps) { stepCap_ = steps; }

private:
    enum class Phase { Settling, Move, Continue, GameOverScreen, Ended };

    void StartBattle(std::uint64_t seed);
    void ResetPlayer();
    void Frame();
    Phase CurrentPhase();
    // Frames until the battle waits for the player again, asks about the continue, or has ended.
    void Settle();
    void Tap(int block);
    // False when the game did not take the block there.
    bool Drop(const Placement& placement);
    void RemoveCell(Coor cell);
    void ChangeBlocks();
    void Continue(bool watch);
    void WatchGameOverVideo(bool willing);
    bool Click(const std::string& owner, const std::string& handler);
    void PointerAt(engine::Vec3 world, bool down);
    void PointerUp();

    SimConfig config_;
    FrameMode mode_;
    engine::MemoryPreferencesStore preferences_;
    engine::HeadlessBackend backend_;
    GameSession session_;
    bool started_ = false;
    std::string daily_;
    bool continueDecided_ = false;
    bool gameOverVideoDecided_ = false;
    int stepCap_ = kStepCap;
    // Game seconds at 60 frames a second, as fast mode reckons them from what each move did.
    double fastSeconds_ = 0;
    double startSeconds_ = 0;
};

}  // namespace hexfuse::sim
