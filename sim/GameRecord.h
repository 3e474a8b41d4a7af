#pragma once
// One simulated game as a row of the results table, and the table's text form (CSV), which shard
// outputs are merged from.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace hexfuse::sim {

struct GameRecord {
    std::uint64_t game = 0;  // index in the run, 0 first
    std::uint64_t seed = 0;  // the game's own seed, derived from the run's seed and the index
    int moves = 0;
    std::int64_t score = 0;
    int biggestNumber = 0;
    int merges = 0;
    int longestChain = 0;  // the most merges of one move
    int explosions = 0;
    bool continueUsed = false;
    int coinsEarned = 0;
    int itemsUsed = 0;
    double durationSeconds = 0;  // game time at 60 frames a second
    // Moves whose score the rules-only board foretold wrongly; a healthy build has none.
    int mispredictions = 0;
    // The game had not ended when the simulator stopped it at its step cap: its figures are not those
    // of a finished game.
    bool cutOff = false;

    bool operator==(const GameRecord&) const = default;
};

// The header line of the table, without the line end.
const std::string& CsvHeader();
// One line, without the line end; numbers as decimals, the duration with three decimals.
std::string ToCsv(const GameRecord& record);
// The record of one line, or none with `error` set when it is not one.
std::optional<GameRecord> ParseCsv(const std::string& line, std::string& error);

}  // namespace hexfuse::sim
