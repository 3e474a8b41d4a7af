#pragma once
// The real hexfuse binary run with a script on its standard input, as a bot plays it: commands go in
// one at a time and each state line is read back before the next move.
//
// The game runs in a process group of its own, and whatever it starts is killed and reaped with it when
// it ends, so that no test leaves a process behind: not a child the game forked and forgot, nor a game
// that hangs (past a limit, it is killed).

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace hexfuse::testing {

class DriverProcess {
public:
    // Long enough for the longest script of the sanitizer build on a busy machine.
    static constexpr std::chrono::milliseconds kLimit = std::chrono::minutes(10);

    explicit DriverProcess(const std::vector<std::string>& arguments);
    // Another program than the game. One still running `limit` after its script closed, or silent `limit`
    // after a state was asked for, is killed.
    DriverProcess(const std::string& program, const std::vector<std::string>& arguments,
                  std::chrono::milliseconds limit);
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    void Send(const std::string& command);
    // Sends "state" and reads the line it prints.
    nlohmann::json State();
    // Stops reading the game's standard output, as a reader that has had enough closes its pipe.
    void CloseOutput();
    struct Ended {
        int status;
        std::string out;  // what was printed after the last state line read
        std::string err;
    };
    // What the game has printed on standard error so far.
    std::string ErrorsSoFar() const;
    // Closes the script (an implicit quit) and waits for the game to exit.
    Ended Finish();
    // Sends the signal while the script is still open, as a system shutting the game down would, and
    // waits for the game to exit.
    Ended Signal(int sig);

private:
    // Waits for the program to exit, reading what it prints, and kills it once the limit has passed;
    // then kills and reaps every process of its group.
    Ended Wait();

    std::chrono::milliseconds limit_;
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;
};

// Runs the binary with a whole script.
DriverProcess::Ended RunScript(const std::vector<std::string>& arguments, const std::string& script);

}  // namespace hexfuse::testing
