// hexfuse in a browser page: the same game and backend as on desktop, one frame per browser frame.
//
// URL parameters: `seed=N` fixes the random generator; `ads=none` makes the simulated rewarded videos
// never load; `script=FILE` plays a driver script (a file next
// to the page, fetched by the page before start), one 1/60 s frame per drawn frame as in a desktop
// window. window.hexfuseDriver(line) carries out one driver command at once. State lines and messages
// go to the browser's console. A settings.json next to the page is read as the desktop's --settings file.
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "app/StateLine.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/sdl/PreferredLocales.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/FilePreferencesStore.h"
#include "platform/services/SystemMotion.h"
#include "platform/web/WebPage.h"
#include "services/Setting.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

// Everything of the run lives here, on the heap: the browser calls back into it long after main returned.
struct WebRun {
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::FilePreferencesStore> preferences;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<FramePacer> pacer;
    std::unique_ptr<ScriptDriver> driver;
    // The script's lines not yet carried out, and the frames the current one still owes.
    std::deque<std::string> script;
    int scriptLine = 0;
    long owedFrames = 0;
    bool scripted = false;
    std::uint64_t savesCopied = 0;
    std::uint64_t framesAdvanced = 0;
    // Out of the player's sight (OnBackground): no steps, as in a page that gets no browser frames.
    bool background = false;
};

WebRun* run = nullptr;

engine::Engine& GameEngine() {
    return run->session->Engine();
}

// What the preferences store replaced goes on to the browser's storage at once: a closed tab gives no
// later chance.
void CopySavesToStorage() {
    const std::uint64_t saves = run->preferences->FinishedSaves();
    if (saves == run->savesCopied)
        return;
    run->savesCopied = saves;
    engine::web::SaveStorage();
}

// One step of the game, not yet drawn.
bool Step(float seconds) {
    const bool open = run->backend->PollEvents(GameEngine());
    GameEngine().Frame(seconds);
    ++run->framesAdvanced;
    return open;
}

// One step of the game, drawn.
bool Advance(float seconds) {
    const bool open = Step(seconds);
    run->backend->Render(GameEngine());
    return open;
}

void EndRun() {
    GameEngine().SendAppPause(true);
    CopySavesToStorage();
    engine::web::StopMainLoop();
    std::cout << "hexfuse: the run has ended" << std::endl;
}

// Carries out the script's lines until one of them has drawn a frame.
void StepScript() {
    const std::uint64_t framesBefore = run->framesAdvanced;
    while (run->framesAdvanced == framesBefore) {
        if (run->owedFrames > 0) {
            --run->owedFrames;
            if (!Advance(GameSession::kFrameSeconds))
                return EndRun();
            continue;
        }
        if (run->script.empty()) {
            // The end of a script is a quit, as on desktop.
            run->scripted = false;
            return EndRun();
        }
        const std::string line = std::move(run->script.front());
        run->script.pop_front();
        ++run->scriptLine;
        if (const auto frames = ScriptDriver::FramesOf(line)) {
            run->owedFrames = *frames;
            continue;
        }
        bool quit = false;
        const std::string error = run->driver->RunLine(line, std::cout, quit);
        if (!error.empty()) {
            std::cerr << "hexfuse: script line " << run->scriptLine << ": " << error << std::endl;
            run->scripted = false;
            return EndRun();
        }
        if (quit) {
            run->scripted = false;
            engine::web::StopMainLoop();
            CopySavesToStorage();
            return;
        }
    }
}

// A step of the game when one is due: always while something moves, else once input waits, a routine
// or a sound is due, or the idle wait is over. Until then the loop rests and the browser draws no frames
// for it. A canvas left alone keeps showing its last frame, so a step at rest is drawn only when it
// changed something. The boot's steps are not drawn: they follow one another at once, as on desktop,
// and the browser frame that ends them shows the board.
void PlayerFrame() {
    FramePacer& pacer = *run->pacer;
    const double sinceStep = pacer.SecondsSinceStep();
    const bool resting = pacer.Resting();
    if (resting) {
        const bool input = engine::web::EventWaiting();
        if (!input && sinceStep < pacer.RestSeconds()) {
            engine::web::RestMainLoop(pacer.RestSeconds() - sinceStep);
            return;
        }
        pacer.EndRest(input);
    }
    do
        Step(pacer.StepSeconds());
    while (!pacer.DrawsFrame());
    if (!resting || GameEngine().Changed())
        run->backend->Render(GameEngine());
}

void BrowserFrame() {
    if (run->background)
        return;
    if (run->scripted)
        StepScript();
    else
        PlayerFrame();
    CopySavesToStorage();
    // The page's first frame is the one with the board, as on desktop (the boot screen is black).
    if (!run->pacer->FirstFrameShown() && run->session->ShowsBoard()) {
        engine::web::ReportFirstFrame();
        run->pacer->FrameShown();
        // The rasters of this start are all kept now: copied to the browser's storage for the next.
        if (run->backend->StopKeepingRasters())
            engine::web::SaveStorage();
    }
}

void BackgroundChanged(bool background) {
    run->background = background;
    engine::web::PushAppLifecycle(background);
    if (!background)
        return;
    // A page in the background or on its way out gets no more browser frames: pause now, so that the
    // game in progress is stored while it can be.
    run->backend->PollEvents(GameEngine());
    CopySavesToStorage();
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::uint64_t SeedFromPage() {
    const std::string text = engine::web::UrlParameter("seed");
    try {
        std::size_t used = 0;
        const std::uint64_t seed = std::stoull(text, &used);
        if (used == text.size())
            return seed;
    } catch (const std::exception&) {
    }
    if (!text.empty())
        std::cerr << "hexfuse: the seed " << text << " is not a number; seeding from the clock" << std::endl;
    return ClockSeed();
}

// window.hexfuseDriver(line): one driver command, carried out now (its frames at once).
std::string DriverLine(const std::string& line) {
    bool quit = false;
    const std::string error = run->driver->RunLine(line, std::cout, quit);
    CopySavesToStorage();
    if (!error.empty())
        std::cerr << "hexfuse: " << error << std::endl;
    return error;
}

bool WorldToScreen(float x, float y, float& screenX, float& screenY) {
    const engine::Camera* camera = GameEngine().MainCamera();
    if (!camera)
        return false;
    const engine::Vec2 screen = camera->WorldToScreenPoint({x, y, 0});
    screenX = screen.x;
    screenY = screen.y;
    return true;
}

void LoadScript() {
    std::ifstream file(engine::web::kScriptFile);
    if (!file)
        return;
    std::string line;
    while (std::getline(file, line))
        run->script.push_back(line);
    run->scripted = true;
}

}  // namespace
}  // namespace hexfuse

int main() {
    using namespace hexfuse;
    run = new WebRun();
    engine::SdlBackendOptions window;
    // The browser paces frames itself.
    window.vsync = false;
    // The page keeps the rasters of its starts, those drawn before the first board frame, where a
    // start rasterising them on the page's one thread spends a fifth of its first frame. They are kept
    // with the saved data, which every start reads whole from the browser's storage before the game
    // starts: so only these (about 1 MiB for a phone's screen at three pixels to a CSS pixel), and of a
    // few starts at most (the tutorial's, a game's, another size of screen).
    window.rasterCache = std::string(engine::web::kDataFolder) + "/rasters";
    window.rasterCacheBudget = std::uintmax_t{4} << 20;
    try {
        run->backend = std::make_unique<engine::SdlBackend>(window);
    } catch (const engine::SdlStartError& e) {
        std::cerr << "hexfuse: " << e.what() << std::endl;
        engine::web::ReportStartFailure(e.what());
        return 1;
    }
    if (std::ifstream(engine::web::kSettingsFile))
        Setting::LoadDeploymentSettings(engine::web::kSettingsFile);
    // The game follows it until the player chooses in the pause dialog.
    engine::SetSystemPrefersCalmMotion(engine::web::PrefersReducedMotion());
    run->preferences = std::make_unique<engine::FilePreferencesStore>(engine::web::kDataFolder,
                                                                      engine::FileWriting::OnCallerThread);
    // The browser's languages, as SDL reads them from navigator.languages.
    const Language language = Strings::ChooseLanguage(engine::PreferredLocales());
    engine::web::SetPageLanguage(Strings::Code(language), Strings::Text(language, TextId::TurnUpright));
    run->session =
        std::make_unique<GameSession>(*run->preferences, *run->backend, SeedFromPage(), "/assets", language);
    engine::Engine& engine = run->session->Engine();
    run->session->Ads().SetMode(engine::web::UrlParameter("ads") == "none"
                                    ? engine::SimulatedRewardedVideo::Mode::None
                                    : engine::SimulatedRewardedVideo::Mode::Ready);

    ScriptDriver::Hooks hooks;
    // main returns once the loop is set up: the hooks reach the run through its global, never a local.
    hooks.stateLine = [] { return StateLine(GameEngine(), &run->session->Ads()); };
    hooks.advance = [] { return Advance(GameSession::kFrameSeconds); };
    hooks.quit = [] { GameEngine().SendAppPause(true); };
    hooks.endVideo = [](bool withReward) {
        return withReward ? run->session->Ads().Finish() : run->session->Ads().Close();
    };
    run->driver = std::make_unique<ScriptDriver>(engine, *run->backend, hooks);
    LoadScript();

    run->session->Start();
    engine::web::OnBackground(BackgroundChanged);
    run->pacer = std::make_unique<FramePacer>(*run->session);
    engine::web::SetDriver(DriverLine);
    engine::web::SetWorldToScreen(WorldToScreen);
    engine::web::RunMainLoop(BrowserFrame);
    // The first frame at once: the browser's first animation frame can be most of a display frame
    // away, and the canvas drawn now shows at the next one all the same.
    BrowserFrame();
    return 0;
}
