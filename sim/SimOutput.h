#pragma once
// A run's output folder: games.csv (one row per game) and summary.json, and the plots that
// scripts/plot draws from them.

#include <string>
#include <vector>

#include "platform/Json.h"
#include "sim/GameRecord.h"
#include "sim/Summary.h"

namespace hexfuse::sim {

struct RunOutput {
    engine::JsonValue run;  // what was played: seed, games, bot, shard, config
    std::vector<GameRecord> records;
};

// The summary of the run's games, with the notes its setup calls for.
Summary SummarizeRun(const RunOutput& output);
// Makes dir if missing and checks that it is a folder the run can write into, before any game is played.
bool PrepareOutputFolder(const std::string& dir, std::string& error);
// Writes both files into dir (made if missing). False with `error` in words when it cannot.
bool WriteOutput(const std::string& dir, const RunOutput& output, std::string& error);
// Reads a folder that WriteOutput wrote: exactly the rows of the games its run (or shard) played, read
// no further than such rows can reach.
bool ReadOutput(const std::string& dir, RunOutput& output, std::string& error);
// Runs the plot script (scripts/plot) of the game's data folder, where its art is, on the folder; false
// (the reason logged) when there are no plots.
bool DrawPlots(const std::string& dataDir, const std::string& dir);
// The plots of several runs together into `out` (the script's own choice when empty); with a
// compare.json in `out`, the paired differences too.
bool DrawPlots(const std::string& dataDir, const std::vector<std::string>& dirs, const std::string& out);

}  // namespace hexfuse::sim
