#pragma once
// What a run's games add up to: means and percentiles with 95 % confidence intervals, the share of
// games that reach each number, coins per game; printed for a person and written as JSON.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "sim/GameRecord.h"

namespace hexfuse::sim {

struct Interval {
    double value = 0;
    double low = 0;  // the 95 % confidence interval
    double high = 0;
};

struct Distribution {
    Interval mean;
    Interval p10, p50, p90, p99;
};

struct Summary {
    std::size_t games = 0;
    Distribution score;
    Distribution moves;
    Interval durationSeconds;
    Interval coinsPerGame;
    // reaching[n - 1]: the share of games whose biggest number is n or more, n = 1..8.
    std::vector<Interval> reaching;
    // Shares of games (Wilson intervals) and rates a game (intervals of the mean).
    Interval continueShare;
    Interval itemsPerGame;
    Interval shareUsingItems;
    Interval mergesPerGame;
    Interval explosionsPerGame;
    Interval shareWithExplosion;
    std::int64_t explosions = 0;
    std::size_t gamesWithExplosion = 0;
    std::int64_t mispredictions = 0;
    // Games stopped at the step cap before they ended.
    std::size_t cutOffGames = 0;
    // What the reader should know of the run's setup to read the figures right.
    std::vector<std::string> notes;
};

Summary Summarize(const std::vector<GameRecord>& records);
// The mean with its 95 % interval (normal approximation).
Interval MeanOf(const std::vector<double>& xs);
// A share with the Wilson score interval, which stays inside 0..1 for shares near either end.
Interval ShareOf(std::size_t hits, std::size_t n);
// The summary as JSON, with the run's own description (seed, bot, config...) under "run".
engine::JsonValue ToJson(const Summary& summary, const engine::JsonValue& run);
// A few lines for the terminal.
std::string ToText(const Summary& summary);

}  // namespace hexfuse::sim
