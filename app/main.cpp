// hexfuse: command line entry point.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/App.h"
#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    hexfuse::AppOptions options;
    options.assetDir = HEXFUSE_ASSET_DIR;
    std::uint64_t seed = 0;

    CLI::App cli{"hexfuse: a hexagonal merge puzzle"};
    cli.add_option("--data-dir", options.dataDir, "Folder of the preferences file prefs.json");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator (same seed, same game)");
    cli.add_flag("--headless", options.headless, "No window, no sound device");
    cli.add_option("--script", options.script,
                   "Run the commands of FILE ('-' for standard input), then exit");
    cli.add_option("--ads", options.ads, "Simulated rewarded-video provider")
        ->check(CLI::IsMember({"ready", "none"}));
    // Not checked here: a missing or bad file is a warning and the built-in settings, not a stop.
    cli.add_option("--settings", options.settingsFile, "Deployment settings as a JSON object");
    cli.add_option("--assets", options.assetDir, "Folder of the game's art")->check(CLI::ExistingDirectory);
    hexfuse::sim::SimCommand sim(cli, HEXFUSE_ASSET_DIR);
    CLI11_PARSE(cli, argc, argv);
    if (sim.Chosen())
        return sim.Run();

    if (seedOption->count() > 0)
        options.seed = seed;
    return hexfuse::RunApp(options);
}
