#pragma once
// Plays the game from a script: one command per line, carried out as it arrives, so a program can
// drive the game through a pipe and read each state line before sending its next move.

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
class Backend;
}  // namespace engine

namespace hexfuse {

struct ScriptError {
    int line;
    std::string message;
};

class ScriptDriver {
public:
    // stateLine builds the JSON of the `state` command; advance runs one 1/60 s frame (in a window it
    // also polls and draws); clickResolver finds and clicks a button by OWNER.HANDLER.
    struct Hooks {
        std::function<std::string()> stateLine;
        std::function<bool()> advance;  // false once the window was closed or a quit signal came
        std::function<void()> quit;     // the application is paused, then exits
        // Ends the showing rewarded video, with the reward (finish) or without (close); false when no
        // video is showing.
        std::function<bool(bool withReward)> endVideo;
    };
    ScriptDriver(engine::Engine& engine, engine::Backend& backend, Hooks hooks);

    // Runs every command of the stream; the end of the stream is an implicit quit. Returns the error
    // that stopped the run, if any (then line > 0).
    ScriptError Run(std::istream& in, std::ostream& out);

private:
    // Carries out one command; an empty string means done, anything else is the error.
    std::string Execute(const std::string& line, std::ostream& out, bool& quit);
    bool RunFrames(long count);
    std::string Click(const std::string& target);
    std::string Ad(const std::string& what);

    engine::Engine& engine_;
    engine::Backend& backend_;
    Hooks hooks_;
    // The window was closed (or a quit signal came) while frames ran.
    bool closed_ = false;
};

}  // namespace hexfuse
