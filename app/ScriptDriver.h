#pragma once
// Plays the game from a script: one command per line, carried out as it arrives, so a program can
// drive the game through a pipe and read each state line before sending its next move.

#include <functional>
#include <iosfwd>
#include <optional>
#include <sstream>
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
    // stateLine builds the JSON of the `state` command; advance runs one game frame (in a window it
    // also polls and draws); quit ends the run as a player quitting would.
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
    // that stopped the run, if any (then line > 0): a bad command, a line that cannot be read, or one
    // longer than 4096 characters.
    ScriptError Run(std::istream& in, std::ostream& out);
    // Carries out one line (blank lines and comments do nothing), for a caller that feeds the lines
    // itself; the error, or empty. quit is set once the line ended the run.
    std::string RunLine(const std::string& text, std::ostream& out, bool& quit);
    // How many frames a valid `frames` or `wait` line runs; none for any other line. A caller that
    // shows one frame per display refresh spreads them out instead of running them at once.
    static std::optional<long> FramesOf(const std::string& text);

private:
    // One command being carried out: its name, the words after it, where `state` writes, and whether the
    // run ends with it.
    struct Line {
        std::string command;
        std::istringstream words;
        std::ostream& out;
        bool quit = false;
    };
    // Carries out the command; an empty string means done, anything else is the error.
    using Handler = std::string (ScriptDriver::*)(Line& line);
    struct Command {
        const char* name;
        Handler run;
    };
    static const Command kCommands[];

    std::string Frames(Line& line);
    std::string Wait(Line& line);
    std::string Pointer(Line& line);
    std::string Up(Line& line);
    std::string Key(Line& line);
    std::string AppPause(Line& line);
    std::string Click(Line& line);
    std::string Ad(Line& line);
    std::string State(Line& line);
    std::string Shot(Line& line);
    std::string Quit(Line& line);

    // Runs the frames; stops early when the window was closed on the way.
    void RunFrames(long count);

    engine::Engine& engine_;
    engine::Backend& backend_;
    Hooks hooks_;
    // The window was closed (or a quit signal came) while frames ran.
    bool closed_ = false;
};

}  // namespace hexfuse
