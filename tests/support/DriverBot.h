#pragma once
// A first-fit bot for the script driver of the real binary: it plays the first offered block that fits
// on the first slot it fits, with the pointer or with keys only, and waits until the battle is idle or
// over after each move.

#include <nlohmann/json.hpp>

#include <string>

#include "battle/Coor.h"
#include "tests/support/DriverProcess.h"

namespace hexfuse::testing {

class DriverBot {
public:
    enum class Input { Pointer, Keys };

    DriverBot(DriverProcess& game, Input input) : game_(game), input_(input) {}

    // Presses a key and lets one frame pass.
    void Key(const std::string& name);
    // Drags an offered block to slot c with the pointer, tapping it `turns` times first to turn it.
    void Drop(const nlohmann::json& block, Coor c, int turns);
    // Plays one move, turning a two-cell block first when it needs to; false when no offered block fits.
    bool Move(nlohmann::json& state);
    // Plays until the game is over; the number of moves.
    int UntilGameOver(nlohmann::json& state);

private:
    // Picks offer slot `offer` by its key, turns it `turns` times, walks the target to c and drops it.
    void PlayByKeys(int offer, Coor c, int turns);
    // Walks the keys' target to c: rows first, then along the row.
    void WalkTo(Coor c);

    DriverProcess& game_;
    Input input_;
};

}  // namespace hexfuse::testing
