#include "app/ScriptDriver.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>

#include "app/GameSession.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/InputAction.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"

namespace hexfuse {
namespace {

// The longest script line: far past any command, and a bound on what a line without end (a file with
// no line breaks, a device) may take.
constexpr std::size_t kLongestLine = 4096;

// Frames a tapped button may take to report its click (a zoom takes about 0.3 s).
constexpr int kLongestClick = 120;

bool ParseNumber(std::istringstream& words, double& value) {
    std::string word;
    if (!(words >> word))
        return false;
    try {
        std::size_t used = 0;
        value = std::stod(word, &used);
        return used == word.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

// The most frames one command may run: over 46 hours of game time, and far inside every integer type.
constexpr double kMostFrames = 10'000'000;
// World positions a pointer may go to: far beyond the screen, yet finite once turned into pixels.
constexpr double kFarthestPosition = 1'000'000;

bool NothingLeft(std::istringstream& words) {
    std::string extra;
    return !(words >> extra);
}

// The one word a command takes, and nothing after it.
bool OneWord(std::istringstream& words, std::string& word) {
    return (words >> word) && NothingLeft(words);
}

// The frames of `frames N` or `wait S` (words: what follows the command), or the error.
std::optional<long> FrameCount(const std::string& command, std::istringstream& words, std::string& error) {
    double count = 0;
    const bool ok = ParseNumber(words, count) && NothingLeft(words);
    if (command == "wait") {
        const double longest = kMostFrames / GameSession::kFramesPerSecond;
        if (!ok || count < 0 || count > longest) {
            error =
                "wait needs one number of seconds from 0 to " + std::to_string(static_cast<long>(longest));
            return std::nullopt;
        }
        return GameSession::FramesFor(count);
    }
    if (!ok || count < 0 || count > kMostFrames) {
        error = "frames needs one number from 0 to " + std::to_string(static_cast<long>(kMostFrames));
        return std::nullopt;
    }
    if (count != std::floor(count)) {
        error = "frames needs a whole number";
        return std::nullopt;
    }
    return std::lround(count);
}

std::size_t CommandStart(const std::string& text) {
    return text.find_first_not_of(" \t\r");
}

}  // namespace

const ScriptDriver::Command ScriptDriver::kCommands[] = {
    {"frames", &ScriptDriver::Frames},  {"wait", &ScriptDriver::Wait},       {"down", &ScriptDriver::Pointer},
    {"move", &ScriptDriver::Pointer},   {"up", &ScriptDriver::Up},           {"key", &ScriptDriver::Key},
    {"pause", &ScriptDriver::AppPause}, {"resume", &ScriptDriver::AppPause}, {"click", &ScriptDriver::Click},
    {"ad", &ScriptDriver::Ad},          {"state", &ScriptDriver::State},     {"shot", &ScriptDriver::Shot},
    {"quit", &ScriptDriver::Quit},
};

ScriptDriver::ScriptDriver(engine::Engine& engine, engine::Backend& backend, Hooks hooks)
    : engine_(engine), backend_(backend), hooks_(std::move(hooks)) {}

ScriptError ScriptDriver::Run(std::istream& in, std::ostream& out) {
    std::array<char, kLongestLine + 1> buffer;
    for (int number = 1;; ++number) {
        errno = 0;
        if (!in.getline(buffer.data(), buffer.size())) {
            if (in.bad())
                return {number, std::string("cannot be read: ") +
                                    (errno != 0 ? std::strerror(errno) : "the read failed")};
            if (!in.eof())
                return {number, "longer than " + std::to_string(kLongestLine) + " characters"};
            break;
        }
        // The count includes the line break when there was one (the last line may end without).
        const std::string text(buffer.data(), static_cast<std::size_t>(in.gcount()) - (in.eof() ? 0 : 1));
        bool quit = false;
        const std::string error = RunLine(text, out, quit);
        if (!error.empty())
            return {number, error};
        if (quit)
            return {0, ""};
    }
    hooks_.quit();
    return {0, ""};
}

std::string ScriptDriver::RunLine(const std::string& text, std::ostream& out, bool& quit) {
    const auto first = CommandStart(text);
    if (first == std::string::npos || text[first] == '#')
        return "";
    Line line{"", std::istringstream(text.substr(first)), out};
    line.words >> line.command;
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (line.command == c.name)
            command = &c;
    if (!command)
        return "unknown command: " + line.command;
    const std::string error = (this->*command->run)(line);
    if (!error.empty())
        return error;
    // A closed window ends the run as a player quitting would: the game is paused first.
    if (closed_ && !line.quit)
        hooks_.quit();
    quit = line.quit || closed_;
    return "";
}

std::optional<long> ScriptDriver::FramesOf(const std::string& text) {
    const auto first = CommandStart(text);
    if (first == std::string::npos)
        return std::nullopt;
    std::istringstream words(text.substr(first));
    std::string command, error;
    words >> command;
    if (command != "frames" && command != "wait")
        return std::nullopt;
    return FrameCount(command, words, error);
}

void ScriptDriver::RunFrames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!hooks_.advance()) {
            closed_ = true;
            return;
        }
    }
}

std::string ScriptDriver::Frames(Line& line) {
    std::string error;
    if (const std::optional<long> frames = FrameCount(line.command, line.words, error))
        RunFrames(*frames);
    return error;
}

std::string ScriptDriver::Wait(Line& line) {
    return Frames(line);
}

std::string ScriptDriver::Pointer(Line& line) {
    double x = 0, y = 0;
    if (!ParseNumber(line.words, x) || !ParseNumber(line.words, y) || !NothingLeft(line.words) ||
        std::fabs(x) > kFarthestPosition || std::fabs(y) > kFarthestPosition)
        return line.command + " needs two numbers X Y, each from -" +
               std::to_string(static_cast<long>(kFarthestPosition)) + " to " +
               std::to_string(static_cast<long>(kFarthestPosition));
    const engine::Vec3 world{static_cast<float>(x), static_cast<float>(y), 0};
    engine::Camera* camera = engine_.MainCamera();
    const engine::Vec2 screen = camera ? camera->WorldToScreenPoint(world) : engine::Vec2{world.x, world.y};
    engine::Input& input = engine_.GetInput();
    if (line.command == "down")
        input.QueuePointerDown(screen);
    else
        input.QueuePointerMove(screen);
    return "";
}

std::string ScriptDriver::Up(Line& line) {
    if (!NothingLeft(line.words))
        return "up takes no arguments";
    engine_.GetInput().QueuePointerUp();
    return "";
}

std::string ScriptDriver::Key(Line& line) {
    std::string key;
    const std::optional<engine::InputAction> action =
        OneWord(line.words, key) ? engine::ActionForKeyName(key) : std::nullopt;
    if (!action)
        return "key needs one of: " + engine::KeyNames();
    engine_.GetInput().QueueAction(*action);
    return "";
}

std::string ScriptDriver::AppPause(Line& line) {
    if (!NothingLeft(line.words))
        return line.command + " takes no arguments";
    engine_.SendAppPause(line.command == "pause");
    return "";
}

std::string ScriptDriver::Click(Line& line) {
    std::string target;
    if (!OneWord(line.words, target))
        return "click needs OWNER.HANDLER";
    const auto dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return "click needs OWNER.HANDLER";
    const std::string owner = target.substr(0, dot), handler = target.substr(dot + 1);
    for (engine::Button* button : engine_.FindComponents<engine::Button>()) {
        if (!button->gameObject().ActiveInHierarchy() || !button->Calls(owner, handler))
            continue;
        // Through the real input path: whatever covers the button takes the click instead.
        const engine::Vec2 centre = engine::Ui::ScreenCenterOf(button->gameObject());
        engine_.GetInput().QueuePointerDown(centre);
        engine_.GetInput().QueuePointerUp();
        RunFrames(1);
        // A zoom button reports its click once its animation is over: the next command sees the click
        // done, as a player who waits for the button would.
        engine::Handle<engine::Button> tapped = button->gameObject().HandleOf(button);
        for (int frame = 0; frame < kLongestClick && !closed_ && tapped && tapped->ClickPending(); ++frame)
            RunFrames(1);
        return "";
    }
    return "no active button calls " + target;
}

std::string ScriptDriver::Ad(Line& line) {
    std::string what;
    if (!OneWord(line.words, what) || (what != "finish" && what != "close"))
        return "ad needs finish or close";
    if (!hooks_.endVideo || !hooks_.endVideo(what == "finish"))
        return "no rewarded video is showing";
    return "";
}

std::string ScriptDriver::State(Line& line) {
    if (!NothingLeft(line.words))
        return "state takes no arguments";
    errno = 0;
    line.out << hooks_.stateLine() << std::endl;
    if (!line.out) {
        // The reader has gone (it closed its pipe): nobody sees the rest, so the run ends as a quit
        // would, with the game stored, and says why.
        const std::string why = errno != 0 ? std::strerror(errno) : "the write failed";
        hooks_.quit();
        line.quit = true;
        return "cannot write the state line: " + why;
    }
    return "";
}

std::string ScriptDriver::Shot(Line& line) {
    std::string file;
    if (!OneWord(line.words, file))
        return "shot needs a file name";
    std::string error;
    if (!backend_.SaveScreenshot(engine_, file, error))
        return "shot: " + error;
    return "";
}

std::string ScriptDriver::Quit(Line& line) {
    if (!NothingLeft(line.words))
        return "quit takes no arguments";
    hooks_.quit();
    line.quit = true;
    return "";
}

}  // namespace hexfuse
