#pragma once
// Puts the game together for one run: engine, backend, services and scenes, then plays interactively
// or runs a script.

#include <cstdint>
#include <optional>
#include <string>

namespace hexfuse {

struct AppOptions {
    std::string dataDir;                // empty: the platform's per-user data folder
    std::optional<std::uint64_t> seed;  // none: from the clock
    bool headless = false;
    std::string script;  // empty: play interactively; "-": standard input
    std::string ads = "ready";
    // Given on the command line (maybe as an empty path, which the settings loader refuses in words).
    std::optional<std::string> settingsFile;
    std::string assetDir;
};

// Exit status: 0 when the run ended normally, 1 when it could not start, 2 for a script line that could
// not be carried out: a bad or unreadable line, or a state line its reader did not take (the game is
// paused and stored first then, as at a quit, but the script was cut short).
int RunApp(const AppOptions& options);

}  // namespace hexfuse
