#pragma once
// What a simulation run plays with: how the simulated player comes to each game and what it does at its
// end. Every game of a run starts from the same position, so games are independent of each other and
// of how a run is split over processes and machines.

#include <string>

#include "battle/BattleTuning.h"
#include "platform/Json.h"
#include "sim/Bots.h"

namespace hexfuse::sim {

struct SimConfig {
    // The play count the game sees at its start: past the tutorial (1) and the beginner fill (up to 3).
    int playCount = 10;
    // Coins in the wallet when a game starts.
    int startCoins = 0;
    // At the first game over the player watches the video to continue, when one is ready: if
    // watchContinueVideo, with the chance watchContinueVideoChance (0 to 1) in each game.
    bool watchContinueVideo = true;
    double watchContinueVideoChance = 1;
    // On the game-over screen the player watches the video for coins, when one is ready, likewise.
    bool watchGameOverVideo = true;
    double watchGameOverVideoChance = 1;
    BotOptions bot;
    // The game's balancing values for this run.
    BattleTuning tuning;
};

// Reads a JSON object of overrides over `config`: the members of SimConfig, BotOptions and BattleTuning
// by their names. False, with `error` in words and `config` unchanged, for a file that cannot be read,
// is not such an object, or has a member that is unknown, of the wrong type or out of range.
bool LoadConfig(const std::string& path, SimConfig& config, std::string& error);
// The same from a JSON value already read, such as the config a summary records; `error` without a path.
bool ReadConfig(const engine::JsonValue& object, SimConfig& config, std::string& error);
// Every member with its default and its meaning, a few lines each, for the command line's help.
std::string DescribeConfig();
// Every value of the config, as JSON, for the summary.
engine::JsonValue ToJson(const SimConfig& config);

}  // namespace hexfuse::sim
