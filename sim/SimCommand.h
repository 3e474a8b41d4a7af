#pragma once
// `hexfuse sim`: the balancing simulator's command line. It plays a run (or its shard) and writes the
// table, the summary and the plots; `hexfuse sim merge` joins the outputs of a run's shards.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/Runner.h"

namespace hexfuse::sim {

class SimCommand {
public:
    // Adds the subcommands to `cli`; the game's art, and the plot script beside it, are read from
    // assetDir (the game's data folder).
    SimCommand(CLI::App& cli, std::string assetDir);
    // Whether the parsed command line asked for the simulator.
    bool Chosen() const;
    // Exit status: 0 when done, 1 when a run or its output failed, 2 for bad input (options, config).
    int Run();

private:
    int RunGamesCommand();
    int MergeCommand();
    int ConfigCommand();
    int CompareCommand();
    // --daily-from: the run's games played on each of the dates, and the spread of the dates' means.
    int DailyRangeCommand();
    // Checks --seed, --shard and --games into options_; false after saying why.
    bool ReadRunOptions();

    CLI::App* sim_ = nullptr;
    CLI::App* merge_ = nullptr;
    CLI::App* config_ = nullptr;
    CLI::App* compare_ = nullptr;
    std::vector<std::string> compareRuns_;
    bool defaults_ = false;
    RunOptions options_;
    std::string seed_ = "1";
    std::string configFile_;
    std::string shard_;
    std::string dailyFrom_;
    int days_ = 0;
    std::string outDir_;
    bool realtime_ = false;
    bool noPlot_ = false;
    std::vector<std::string> mergeDirs_;
};

}  // namespace hexfuse::sim
