// hexfuse: command line entry point.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/App.h"
#include "platform/services/AssetFolder.h"
#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    hexfuse::AppOptions options;
    std::uint64_t seed = 0;
    // The art installed (PREFIX/share/hexfuse) or in the build tree (assets beside the binary), found
    // from where this binary is; --assets names another folder.
    const std::filesystem::path program = engine::ProgramPath(argc > 0 ? argv[0] : nullptr);
    const std::optional<std::filesystem::path> found = engine::FindAssetFolder(program, "hexfuse", "sprites");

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
    hexfuse::sim::SimCommand sim(cli, found ? found->string() : std::string());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version are answers; any other is bad input, status 2 like every bad input of ours.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (sim.Chosen())
        return sim.Run();

    if (options.assetDir.empty()) {
        if (!found) {
            std::cerr << "hexfuse: the game's art is not where it belongs (";
            for (const auto& candidate : engine::AssetFolderCandidates(program, "hexfuse"))
                std::cerr << candidate.string() << "/sprites ";
            std::cerr << "); name its folder with --assets\n";
            return 1;
        }
        options.assetDir = found->string();
    }
    if (seedOption->count() > 0)
        options.seed = seed;
    return hexfuse::RunApp(options);
}
