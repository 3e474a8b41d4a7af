#pragma once
// The real hexfuse binary run with a script on its standard input, as a bot plays it: commands go in
// one at a time and each state line is read back before the next move.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hexfuse::testing {

class DriverProcess {
public:
    explicit DriverProcess(const std::vector<std::string>& arguments);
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
    int pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;
};

// Runs the binary with a whole script.
DriverProcess::Ended RunScript(const std::vector<std::string>& arguments, const std::string& script);

}  // namespace hexfuse::testing
