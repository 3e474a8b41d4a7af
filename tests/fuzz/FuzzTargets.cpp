/*
 * Feeds arbitrary bytes to the game's real readers of preferences, settings, saved games and
 * driver scripts. Each target turns the bytes into text, puts it where the game would look for it,
 * and then goes on using the result, since damage may show only later. Many runs share one
 * process, so the log, the scratch folder and the deployment settings are reset around them. The
 * table at the end gives the targets names for the replay of kept inputs.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScriptDriver.h"
#include "app/StateLine.h"
#include "platform/Log.h"
#include "platform/services/FilePreferencesStore.h"
#include "services/Setting.h"
#include "tests/support/GamePlayer.h"

namespace hexfuse::fuzz {
namespace {

// The explicit size keeps zero bytes inside the input, where a plain C string would end at the
// first.
std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// One scratch folder per process, in memory where the system offers it: thousands of runs a second
// would otherwise wear a disk.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        // Fuzzers running side by side have different process ids and so do not overwrite each
        // other's files.
        return base / ("hexfuse-fuzz-" + std::to_string(::getpid()));
    }();
    return folder;
}

// The echo is switched off once per process, by the static's initializer; the clearing is done on
// each call, so lines do not pile up over thousands of runs.
void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    engine::Log::Clear();
}

// Frames a script may ask for in all: enough to reach every animation's end, few enough for thousands of
// runs. Lines the driver refuses still count, since only it knows what it refuses.
constexpr double kMostFrames = 1200;

bool AsksForTooManyFrames(const std::string& text) {
    std::istringstream lines(text);
    double total = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        double amount = 0;
        if (!(words >> command) || (command != "frames" && command != "wait"))
            continue;
        if (!(words >> amount))
            continue;
        // A wait is in seconds at 60 frames each: "wait 20" makes 1200 and still passes, "wait 21"
        // makes 1260 and does not. The absolute value stops a negative amount from making room for
        // more.
        total += std::fabs(amount) * (command == "wait" ? 60 : 1);
        // Written as a negated comparison so that a total that is NaN also counts as too many.
        if (!(total <= kMostFrames))
            return true;
    }
    return false;
}

}  // namespace

int PreferencesFile(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    // A file saved by the run before would otherwise mix with this input and make a fault hard to
    // repeat.
    std::filesystem::remove_all(Scratch());
    std::filesystem::create_directories(Scratch());
    std::ofstream(Scratch() / engine::FilePreferencesStore::kFileName, std::ios::binary) << Text(data, size);
    {
        // The block ends this store's life before a second one opens the same folder.
        engine::FilePreferencesStore store(Scratch());
        store.GetInt("Setting_KeyPlayCount", 0);
        store.GetString("Setting_KeyRecord", "0");
        store.GetString("Setting_KeySavedGameData", "");
        // The same key was just read as text: asking for the other type takes the path where the
        // stored type does not match.
        store.GetInt("Setting_KeyRecord", 0);
        store.SetInt("Setting_KeyPlayCount", store.GetInt("Setting_KeyPlayCount", 0) + 1);
        store.Flush();
    }
    // What was saved must read back.
    engine::FilePreferencesStore again(Scratch());
    again.GetInt("Setting_KeyPlayCount", 0);
    return 0;
}

int SettingsFile(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::filesystem::create_directories(Scratch());
    const std::filesystem::path file = Scratch() / "settings.json";
    std::ofstream(file, std::ios::binary) << Text(data, size);
    Setting::LoadDeploymentSettings(file.string());
    // The loaded settings outlive this call, so they are put back for the next input.
    Setting::ResetDeploymentSettings();
    return 0;
}

int SavedGame(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    testing::GamePlayer player;
    player.preferences.SetInt("Setting_KeyPlayCount", 5);
    // Stored before the start, because starting the game is what reads and restores it.
    player.preferences.SetString("Setting_KeySavedGameData", Text(data, size));
    player.StartGame(1);
    // A restored game must also play on.
    player.DragBlockTo(0, {2, 2});
    player.Frames(90);
    return 0;
}

int DriverLines(const std::uint8_t* data, std::size_t size) {
    const std::string text = Text(data, size);
    // Checked before a game is built, so a refused script costs almost nothing.
    if (AsksForTooManyFrames(text))
        return 0;
    QuietLog();
    testing::GamePlayer player;
    player.preferences.SetInt("Setting_KeyPlayCount", 5);
    player.StartGame(1);
    engine::Engine& engine = player.Engine();
    ScriptDriver::Hooks hooks;
    hooks.stateLine = [&] { return StateLine(engine, &player.session->Ads()); };
    hooks.advance = [&] {
        player.Frames(1);
        return true;
    };
    // Quitting only sends the pause that an app gets, so the process lives on for the next input.
    hooks.quit = [&] { engine.SendAppPause(true); };
    hooks.endVideo = [&](bool withReward) {
        return withReward ? player.session->Ads().Finish() : player.session->Ads().Close();
    };
    ScriptDriver driver(engine, *player.backend, hooks);
    std::istringstream in(text);
    std::ostringstream out;
    driver.Run(in, out);
    return 0;
}

const std::vector<NamedTarget>& AllTargets() {
    static const std::vector<NamedTarget> targets = {{"preferences", PreferencesFile},
                                                     {"settings", SettingsFile},
                                                     {"savedgame", SavedGame},
                                                     {"driver", DriverLines}};
    return targets;
}

}  // namespace hexfuse::fuzz
