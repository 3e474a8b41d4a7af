#pragma once
// A run: its share of the games, played in one process or spread over worker processes, each game
// seeded from the run's seed and its index alone, so the table is the same however the run is split.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/GameRecord.h"
#include "sim/SimConfig.h"
#include "sim/SimGame.h"

namespace hexfuse::sim {

struct RunOptions {
    std::uint64_t games = 1000;
    std::uint64_t seed = 1;
    int jobs = 1;
    std::string bot = "greedy";
    SimConfig config;
    // This run plays games [games x index / count, games x (index + 1) / count).
    int shardIndex = 0;
    int shardCount = 1;
    std::string assetDir;
    FrameMode mode = FrameMode::Fast;
    // A UTC date "YYYY-MM-DD": every game plays that date's daily game (the bots still draw from their
    // games' seeds). Empty: the normal game.
    std::string daily;
    // A bar on standard error while the games are played.
    bool progress = false;
};

// The most games one process plays or joins: their rows are all kept in memory for the percentiles. A
// bigger run is played in shards.
constexpr std::uint64_t kMostGamesInOneProcess = 10000000;

// The seed of game `index` of a run seeded with `runSeed`.
std::uint64_t GameSeed(std::uint64_t runSeed, std::uint64_t index);
// The first game of a shard and the one past its last.
std::pair<std::uint64_t, std::uint64_t> ShardRange(std::uint64_t games, int index, int count);
// "I/N" with 0 <= I < N, both decimal numbers that fit an int; false for anything else.
bool ParseShard(const std::string& text, int& index, int& count);

struct RunResult {
    std::vector<GameRecord> records;  // in game order
    std::string error;                // empty when every game was played
    double wallSeconds = 0;
};

RunResult RunGames(const RunOptions& options);

}  // namespace hexfuse::sim
