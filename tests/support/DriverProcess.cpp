#include "tests/support/DriverProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace hexfuse::testing {
namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

DriverProcess::DriverProcess(const std::vector<std::string>& arguments) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    // Standard error goes to a file: a pipe nobody reads while the game plays would fill and stall it.
    char errPath[] = "/tmp/hexfuse-driver-err-XXXXXX";
    err_ = mkstemp(errPath);
    if (err_ < 0)
        throw std::runtime_error("mkstemp failed");
    unlink(errPath);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err_, 2);
        for (int fd : {in[0], in[1], out[0], out[1], err_})
            close(fd);
        // As a shell starts it: the test's own choice below would otherwise be inherited.
        signal(SIGPIPE, SIG_DFL);
        std::vector<char*> argv{const_cast<char*>(HEXFUSE_BINARY)};
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(HEXFUSE_BINARY, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    // A child that dies early must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    if (pid_ > 0)
        Finish();
}

void DriverProcess::Send(const std::string& command) {
    const std::string line = command + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the game stopped reading its script");
}

nlohmann::json DriverProcess::State() {
    Send("state");
    while (pending_.find('\n') == std::string::npos) {
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0)
            throw std::runtime_error("the game ended before printing its state");
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
    const auto end = pending_.find('\n');
    const std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return nlohmann::json::parse(line);
}

std::string DriverProcess::ErrorsSoFar() const {
    std::string text;
    char buffer[4096];
    ssize_t n;
    for (off_t at = 0; (n = pread(err_, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

void DriverProcess::CloseOutput() {
    close(out_);
    out_ = -1;
    pending_.clear();
}

DriverProcess::Ended DriverProcess::Finish() {
    if (pid_ <= 0)
        return {-1, "", ""};
    close(in_);
    Ended ended{-1, pending_ + ReadAll(out_), ""};
    pending_.clear();
    close(out_);
    int status = 0;
    waitpid(pid_, &status, 0);
    lseek(err_, 0, SEEK_SET);
    ended.err = ReadAll(err_);
    close(err_);
    pid_ = -1;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

DriverProcess::Ended DriverProcess::Signal(int sig) {
    if (pid_ <= 0)
        return {-1, "", ""};
    kill(pid_, sig);
    Ended ended{-1, pending_ + ReadAll(out_), ""};
    pending_.clear();
    close(out_);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(in_);
    lseek(err_, 0, SEEK_SET);
    ended.err = ReadAll(err_);
    close(err_);
    pid_ = -1;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

DriverProcess::Ended RunScript(const std::vector<std::string>& arguments, const std::string& script) {
    DriverProcess game(arguments);
    game.Send(script);
    return game.Finish();
}

}  // namespace hexfuse::testing
