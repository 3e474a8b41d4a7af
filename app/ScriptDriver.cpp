#include "app/ScriptDriver.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"

namespace hexfuse {
namespace {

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

bool NothingLeft(std::istringstream& words) {
    std::string extra;
    return !(words >> extra);
}

}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, engine::Backend& backend, Hooks hooks)
    : engine_(engine), backend_(backend), hooks_(std::move(hooks)) {}

ScriptError ScriptDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        bool quit = false;
        const std::string error = Execute(line.substr(first), out, quit);
        if (!error.empty())
            return {number, error};
        // A closed window ends the run as a player quitting would: the game is paused first.
        if (closed_)
            hooks_.quit();
        if (quit || closed_)
            return {0, ""};
    }
    hooks_.quit();
    return {0, ""};
}

bool ScriptDriver::RunFrames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!hooks_.advance()) {
            closed_ = true;
            return false;
        }
    }
    return true;
}

std::string ScriptDriver::Execute(const std::string& line, std::ostream& out, bool& quit) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    engine::Input& input = engine_.GetInput();
    const auto toScreen = [this](double x, double y) {
        engine::Camera* camera = engine_.MainCamera();
        return camera ? camera->WorldToScreenPoint({static_cast<float>(x), static_cast<float>(y), 0})
                      : engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
    };
    double a = 0, b = 0;

    if (command == "frames" || command == "wait") {
        if (!ParseNumber(words, a) || a < 0 || !NothingLeft(words))
            return command + " needs one number >= 0";
        // 1e-9 keeps "wait 0.5" at 30 frames despite binary fractions.
        const long frames =
            command == "frames" ? std::lround(std::floor(a)) : std::lround(std::ceil(a * 60 - 1e-9));
        if (command == "frames" && a != std::floor(a))
            return "frames needs a whole number";
        RunFrames(frames);
    } else if (command == "down" || command == "move") {
        if (!ParseNumber(words, a) || !ParseNumber(words, b) || !NothingLeft(words))
            return command + " needs two numbers: X Y";
        command == "down" ? input.QueuePointerDown(toScreen(a, b)) : input.QueuePointerMove(toScreen(a, b));
    } else if (command == "up") {
        if (!NothingLeft(words))
            return "up takes no arguments";
        input.QueuePointerUp();
    } else if (command == "key") {
        std::string key;
        if (!(words >> key) || key != "back" || !NothingLeft(words))
            return "key knows only: key back";
        input.QueueBack();
    } else if (command == "pause" || command == "resume") {
        if (!NothingLeft(words))
            return command + " takes no arguments";
        engine_.SendAppPause(command == "pause");
    } else if (command == "click") {
        std::string target;
        if (!(words >> target) || !NothingLeft(words))
            return "click needs OWNER.HANDLER";
        return Click(target);
    } else if (command == "ad") {
        std::string what;
        if (!(words >> what) || !NothingLeft(words))
            return "ad needs finish or close";
        return Ad(what);
    } else if (command == "state") {
        if (!NothingLeft(words))
            return "state takes no arguments";
        out << hooks_.stateLine() << std::endl;
    } else if (command == "shot") {
        std::string file;
        if (!(words >> file) || !NothingLeft(words))
            return "shot needs a file name";
        std::string error;
        if (!backend_.SaveScreenshot(engine_, file, error))
            return "shot: " + error;
    } else if (command == "quit") {
        if (!NothingLeft(words))
            return "quit takes no arguments";
        hooks_.quit();
        quit = true;
    } else {
        return "unknown command: " + command;
    }
    return "";
}

std::string ScriptDriver::Click(const std::string& target) {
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
        return "";
    }
    return "no active button calls " + target;
}

std::string ScriptDriver::Ad(const std::string& what) {
    if (what != "finish" && what != "close")
        return "ad needs finish or close";
    if (!hooks_.endVideo || !hooks_.endVideo(what == "finish"))
        return "no rewarded video is showing";
    return "";
}

}  // namespace hexfuse
