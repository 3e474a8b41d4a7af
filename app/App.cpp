#include "app/App.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "app/StateLine.h"
#include "platform/Engine.h"
#include "platform/QuitSignal.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/MessageBox.h"
#include "platform/sdl/PreferredLocales.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/FilePreferencesStore.h"
#include "services/DailyGame.h"
#include "services/Setting.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

// scripts/bench times the start to the first presented frame of the battle board: with this variable set
// the run says so on standard output once it has presented that frame, and quits.
constexpr const char* kExitAfterBoardFrame = "HEXFUSE_EXIT_AFTER_BOARD_FRAME";
// Test runs choose the UTC day the game sees (and so its daily game) with this variable, "YYYY-MM-DD":
// the clock then stands at that day's midnight.
constexpr const char* kUtcDate = "HEXFUSE_UTC_DATE";

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& options, bool scripted,
                                             const std::filesystem::path& dataDir) {
    if (options.headless)
        return std::make_unique<engine::HeadlessBackend>();
    engine::SdlBackendOptions window;
    // A script's frames are 1/60 s each however fast they are drawn: waiting for the display only slows it.
    window.vsync = !scripted;
    window.rasterCache = engine::SdlBackend::DefaultRasterCache("hexfuse");
    // A player's window comes back as it was left; a script's always opens the same, for its pictures.
    if (!scripted)
        window.windowSettingsFile = (dataDir / "window.json").string();
    try {
        return std::make_unique<engine::SdlBackend>(window);
    } catch (const engine::SdlStartError& e) {
        std::cerr << "hexfuse: " << e.what() << "\n";
        return nullptr;
    }
}

// What both loops play: the session on its backend, as the command line asked.
struct AppRun {
    const AppOptions& options;
    engine::Backend& backend;
    GameSession& session;
    bool exitAfterBoardFrame;

    // Closing the application goes through the background first, as on a phone.
    void Quit() const { session.Engine().SendAppPause(true); }
    // True once the board frame was presented and the run should end.
    bool BoardFrameDone() const {
        if (!exitAfterBoardFrame || !session.ShowsBoard())
            return false;
        std::cout << "board frame" << std::endl;
        return true;
    }
};

// The script's commands, each frame 1/60 s of game time however long it takes to draw.
int RunScripted(const AppRun& run) {
    const AppOptions& options = run.options;
    engine::Engine& engine = run.session.Engine();
    // Standard input read through the C library would report a failed read as its end: read as a file
    // stream of its own, it fails as a script file does. Before any other use of the streams.
    std::ios_base::sync_with_stdio(false);
    // A reader of the state lines that closes its pipe must not kill the game before its quit: the
    // failed write ends the run instead (ScriptDriver's state). Scripted runs only, as the ignored signal
    // would pass on to the programs a player's run starts (the link opener's).
    std::signal(SIGPIPE, SIG_IGN);
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "hexfuse: cannot read the script " << options.script << "\n";
            return 1;
        }
    }
    std::istream& in = options.script == "-" ? std::cin : file;
    ScriptDriver::Hooks hooks;
    hooks.stateLine = [&] { return StateLine(engine, &run.session.Ads()); };
    hooks.advance = [&] {
        const bool open = run.backend.PollEvents(engine) && !engine::QuitSignalled();
        engine.Frame(GameSession::kFrameSeconds);
        run.backend.Render(engine);
        return open && !run.BoardFrameDone();
    };
    hooks.quit = [&] { run.Quit(); };
    hooks.endVideo = [&](bool withReward) {
        return withReward ? run.session.Ads().Finish() : run.session.Ads().Close();
    };
    ScriptDriver driver(engine, run.backend, hooks);
    const ScriptError error = driver.Run(in, std::cout);
    if (error.line > 0) {
        std::cerr << "hexfuse: script line " << error.line << " of "
                  << (options.script == "-" ? "standard input" : options.script) << ": " << error.message
                  << "\n";
        return 2;
    }
    return 0;
}

// A player's frames, paced by the real time and the display, resting while nothing moves.
int RunInteractive(const AppRun& run) {
    engine::Engine& engine = run.session.Engine();
    engine::Backend& backend = run.backend;
    // A player in a window gets the store page from the system; scripts only record the link.
    engine::SdlLinkOpener systemLinks;
    if (!run.options.headless)
        run.session.OpenLinksWith(systemLinks);
    FramePacer pacer(run.session);
    while (backend.PollEvents(engine) && !engine::QuitSignalled()) {
        const auto started = std::chrono::steady_clock::now();
        engine.Frame(pacer.StepSeconds());
        if (!pacer.DrawsFrame())
            continue;
        backend.Render(engine);
        pacer.FrameShown();
        if (run.BoardFrameDone())
            break;
        if (pacer.Resting()) {
            pacer.EndRest(backend.WaitForEvent(pacer.RestSeconds()));
        } else {
            // Never more often than the display refreshes, whether or not presenting waits for it.
            std::this_thread::sleep_until(started + std::chrono::duration<double>(backend.RefreshInterval()));
        }
    }
    run.Quit();
    return 0;
}

}  // namespace

int RunApp(const AppOptions& options) {
    const bool scripted = !options.script.empty();
    const std::filesystem::path dataDir = options.dataDir.empty() ? engine::DefaultDataFolder("hexfuse")
                                                                  : std::filesystem::path(options.dataDir);
    // Before anything reads or writes the folder: the window's place is kept there too.
    const engine::DataFolderLock folderLock(dataDir);
    if (folderLock.HeldElsewhere()) {
        const std::string why = "another hexfuse is running on the data folder " + dataDir.string() +
                                ", and one of the two would lose what the other saves there. Close it "
                                "first, or name another folder with --data-dir.";
        std::cerr << "hexfuse: " << why << std::endl;
        // A player in a window may never see standard error; a script has nobody to close a box.
        if (!options.headless && !scripted)
            engine::ShowErrorBox("hexfuse is already running", why);
        return 1;
    }
    std::unique_ptr<engine::Backend> backend = MakeBackend(options, scripted, dataDir);
    if (!backend)
        return 1;
    engine::FilePreferencesStore preferences(dataDir);
    if (options.settingsFile)
        Setting::LoadDeploymentSettings(*options.settingsFile);
    // After the backend, whose own handlers these replace: every signal ends the run the same way.
    engine::CatchQuitSignals();
    // Windowed and headless alike, so a script's run speaks the language a player's would.
    GameSession session(preferences, *backend, options.seed.value_or(ClockSeed()), options.assetDir,
                        Strings::ChooseLanguage(engine::PreferredLocales()));
    session.Ads().SetMode(options.ads == "none" ? engine::SimulatedRewardedVideo::Mode::None
                                                : engine::SimulatedRewardedVideo::Mode::Ready);
    if (const char* date = std::getenv(kUtcDate)) {
        if (const std::optional<DailyGame::Day> day = DailyGame::ParseDate(date))
            session.StandClockAt(*day);
        else
            std::cerr << "hexfuse: " << kUtcDate << " \"" << date
                      << "\" is not a date YYYY-MM-DD; the system clock tells the day\n";
    }
    session.Start();
    const AppRun run{options, *backend, session, std::getenv(kExitAfterBoardFrame) != nullptr};
    return scripted ? RunScripted(run) : RunInteractive(run);
}

}  // namespace hexfuse
