#include "tests/support/DriverProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace hexfuse::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Milliseconds left until the deadline, for poll: 0 once it has passed.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
}

}  // namespace

DriverProcess::DriverProcess(const std::vector<std::string>& arguments)
    : DriverProcess(HEXFUSE_BINARY, arguments, kLimit) {}

DriverProcess::DriverProcess(const std::string& program, const std::vector<std::string>& arguments,
                             std::chrono::milliseconds limit)
    : limit_(limit) {
    // What the game starts and leaves behind comes to this process when the game ends, to be reaped
    // here rather than by whatever reaps orphans on this machine (if anything does).
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    // Standard error goes to a file: a pipe nobody reads while the game plays would fill and stall it.
    char errPath[] = "/tmp/hexfuse-driver-err-XXXXXX";
    err_ = mkstemp(errPath);
    if (err_ < 0)
        throw std::runtime_error("mkstemp failed");
    unlink(errPath);
    // Made before the fork: the child of a process with threads may only call what is safe after it.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A group of its own, to be killed whole; and killed with the test, should the test die first.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err_, 2);
        for (int fd : {in[0], in[1], out[0], out[1], err_})
            close(fd);
        // As a shell starts it: the test's own choice below would otherwise be inherited.
        signal(SIGPIPE, SIG_DFL);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // Here too, so that the group exists whichever of the two runs first.
    setpgid(pid_, pid_);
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
    const Clock::time_point deadline = Clock::now() + limit_;
    while (pending_.find('\n') == std::string::npos) {
        pollfd readable{out_, POLLIN, 0};
        const int ready = poll(&readable, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            kill(-pid_, SIGKILL);
            Wait();
            throw std::runtime_error("the game printed no state in time and was killed");
        }
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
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
    in_ = -1;
    return Wait();
}

DriverProcess::Ended DriverProcess::Signal(int sig) {
    if (pid_ <= 0)
        return {-1, "", ""};
    kill(pid_, sig);
    return Wait();
}

DriverProcess::Ended DriverProcess::Wait() {
    if (pid_ <= 0)
        return {-1, "", ""};
    Ended ended{-1, pending_, ""};
    pending_.clear();
    // Readable once the program has exited (through syscall: glibc 2.36's header declares pidfd_open
    // without C linkage). Its output is read meanwhile, so that it never waits on a full pipe; the
    // output may stay open after the exit, held by something the program started.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (exited < 0)
        throw std::runtime_error("pidfd_open failed");
    const Clock::time_point deadline = Clock::now() + limit_;
    bool outputOpen = out_ >= 0;
    for (;;) {
        pollfd fds[2] = {{exited, POLLIN, 0}, {outputOpen ? out_ : -1, POLLIN, 0}};
        const int ready = poll(fds, 2, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (fds[0].revents & POLLIN))
            break;
        if (fds[1].revents) {
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n > 0)
                ended.out.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                outputOpen = false;
        }
    }
    close(exited);
    // The whole group, the program too if it is still running: the group's id stays its own until it
    // is reaped.
    kill(-pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // What the group started is this process's now that its parents are gone (the subreaper above).
    while (waitpid(-pid_, nullptr, 0) > 0 || errno == EINTR) {
    }
    if (outputOpen)
        ended.out += ReadAll(out_);
    for (int* fd : {&out_, &in_}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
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
