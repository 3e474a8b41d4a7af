#include "sim/Runner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <variant>

#include "platform/Log.h"
#include "sim/Bots.h"

namespace hexfuse::sim {
namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

using Clock = std::chrono::steady_clock;

class Progress {
public:
    Progress(bool on, std::uint64_t total) : on_(on), total_(total), start_(Clock::now()) {}
    void Update(std::uint64_t done) {
        if (!on_)
            return;
        const auto now = Clock::now();
        if (done < total_ && now - last_ < std::chrono::milliseconds(100))
            return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        constexpr int kWidth = 40;
        const int filled = total_ ? static_cast<int>(kWidth * done / total_) : kWidth;
        std::fprintf(stderr, "\r[%s%s] %3d%% %llu/%llu games, %.0f games/s ",
                     std::string(filled, '#').c_str(), std::string(kWidth - filled, '.').c_str(),
                     total_ ? static_cast<int>(100 * done / total_) : 100,
                     static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_),
                     seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
        if (done >= total_)
            std::fputc('\n', stderr);
    }

private:
    bool on_;
    std::uint64_t total_;
    Clock::time_point start_;
    Clock::time_point last_{};
};

// Information lines off for its lifetime: the board dumps of every move would be kept in memory for no
// one, since a run reads no log lines. What was set before comes back after.
class InfoLinesOff {
public:
    InfoLinesOff() : was_(engine::Log::InfoKept()) { engine::Log::SetInfoKept(false); }
    ~InfoLinesOff() { engine::Log::SetInfoKept(was_); }
    InfoLinesOff(const InfoLinesOff&) = delete;
    InfoLinesOff& operator=(const InfoLinesOff&) = delete;

private:
    bool was_;
};

// Plays games first, first + step, ... below end, handing each record to `sink` as it is done.
template <class Sink>
void PlayShare(const RunOptions& o, std::uint64_t first, std::uint64_t end, std::uint64_t step, Sink sink) {
    const InfoLinesOff quiet;
    SimGame game(o.assetDir, o.config, o.mode);
    game.PlayDailyGame(o.daily);
    const std::unique_ptr<Bot> bot = MakeBot(o.bot, o.config.bot);
    for (std::uint64_t i = first; i < end; i += step) {
        GameRecord record = game.Play(*bot, GameSeed(o.seed, i));
        record.game = i;
        sink(record);
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker process playing its part of a run's share, the read end of the pipe it writes its games'
// rows to, and the start of a row still on its way.
class Worker {
public:
    // Starts a process that plays games first, first + step, ... below end; the error in words, or
    // nothing, when it could not. `running` are the workers already started: the new process closes
    // their pipes, so that each pipe ends when its own worker does.
    static std::variant<Worker, std::string> Spawn(const RunOptions& o, std::uint64_t first,
                                                   std::uint64_t end, std::uint64_t step,
                                                   const std::vector<Worker>& running) {
        int fds[2];
        if (pipe(fds) != 0)
            return std::string("cannot make a pipe: ") + std::strerror(errno);
        const pid_t pid = fork();
        if (pid < 0) {
            std::string error = std::string("cannot start a worker: ") + std::strerror(errno);
            close(fds[0]);
            close(fds[1]);
            return error;
        }
        if (pid == 0) {
            close(fds[0]);
            for (const Worker& other : running)
                close(other.fd_);
            bool ok = true;
            PlayShare(o, first, end, step,
                      [&](const GameRecord& r) { ok = ok && WriteAll(fds[1], ToCsv(r) + "\n"); });
            close(fds[1]);
            _exit(ok ? 0 : 1);
        }
        close(fds[1]);
        return Worker(pid, fds[0]);
    }

    int Fd() const { return fd_; }

    // Reads what the pipe holds and hands each whole row to `row`; false once the pipe has ended, and
    // then it is closed.
    template <class OnRow>
    bool Read(OnRow row) {
        char buffer[1 << 16];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            return true;
        if (n <= 0) {
            close(fd_);
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        std::size_t lineStart = 0;
        for (std::size_t nl; (nl = pending_.find('\n', lineStart)) != std::string::npos; lineStart = nl + 1)
            row(std::string_view(pending_).substr(lineStart, nl - lineStart));
        pending_.erase(0, lineStart);
        return true;
    }

    // Waits for the process to end; false unless it exited with status 0.
    bool Reap() const {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    Worker(pid_t pid, int fd) : pid_(pid), fd_(fd) {}

    pid_t pid_;
    int fd_;
    std::string pending_;
};

// Waits on every worker's pipe until all have ended, handing each row to `row`; the error in words, or
// nothing, when waiting failed.
template <class OnRow>
std::string ReadAll(std::vector<Worker>& workers, OnRow row) {
    std::vector<pollfd> polls;
    for (const Worker& w : workers)
        polls.push_back({w.Fd(), POLLIN, 0});
    std::size_t open = workers.size();
    while (open > 0) {
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return std::string("poll: ") + std::strerror(errno);
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (polls[i].fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (!workers[i].Read(row)) {
                polls[i].fd = -1;
                --open;
            }
        }
    }
    return "";
}

}  // namespace

std::uint64_t GameSeed(std::uint64_t runSeed, std::uint64_t index) {
    return SplitMix(SplitMix(runSeed) ^ index);
}

std::pair<std::uint64_t, std::uint64_t> ShardRange(std::uint64_t games, int index, int count) {
    const auto share = [&](std::uint64_t i) {
        // In 128 bits: games x index overflows 64 bits for huge runs.
        return static_cast<std::uint64_t>(static_cast<unsigned __int128>(games) * i /
                                          static_cast<unsigned>(count));
    };
    return {share(static_cast<std::uint64_t>(index)), share(static_cast<std::uint64_t>(index) + 1)};
}

bool ParseShard(const std::string& text, int& index, int& count) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return false;
    const auto read = [](std::string_view digits, int& out) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
               digits[0] != '-' && digits[0] != '+';
    };
    const std::string_view all(text);
    int i = 0, n = 0;
    if (!read(all.substr(0, slash), i) || !read(all.substr(slash + 1), n) || n < 1 || i >= n)
        return false;
    index = i;
    count = n;
    return true;
}

RunResult RunGames(const RunOptions& o) {
    RunResult result;
    const auto start = Clock::now();
    // Named variables, not a structured binding: clang 14 cannot capture a binding in a lambda.
    const auto range = ShardRange(o.games, o.shardIndex, o.shardCount);
    const std::uint64_t first = range.first, end = range.second;
    const std::uint64_t total = end - first;
    result.records.resize(total);
    Progress progress(o.progress, total);
    std::uint64_t done = 0;
    const int jobs =
        static_cast<int>(std::min<std::uint64_t>(std::max(o.jobs, 1), std::max<std::uint64_t>(total, 1)));

    if (jobs == 1) {
        PlayShare(o, first, end, 1, [&](const GameRecord& r) {
            // Through the table's text, as from a worker, so that one job and many give the same summary.
            std::string why;
            result.records[r.game - first] = *ParseCsv(ToCsv(r), why);
            progress.Update(++done);
        });
    } else {
        // Worker processes rather than threads: the game's controllers and services are one per process.
        std::fflush(nullptr);
        std::vector<Worker> workers;
        for (int w = 0; w < jobs; ++w) {
            std::variant<Worker, std::string> spawned = Worker::Spawn(
                o, first + static_cast<std::uint64_t>(w), end, static_cast<std::uint64_t>(jobs), workers);
            if (std::string* error = std::get_if<std::string>(&spawned)) {
                result.error = *error;
                break;
            }
            workers.push_back(std::move(std::get<Worker>(spawned)));
        }
        const std::string readError = ReadAll(workers, [&](std::string_view line) {
            std::string why;
            const std::optional<GameRecord> r = ParseCsv(std::string(line), why);
            if (!r || r->game < first || r->game >= end) {
                result.error = "a worker sent a line that is no game of this run";
                return;
            }
            result.records[r->game - first] = *r;
            progress.Update(++done);
        });
        if (!readError.empty())
            result.error = readError;
        for (const Worker& w : workers)
            if (!w.Reap())
                result.error = "a worker process failed";
        if (result.error.empty() && done != total)
            result.error =
                "the workers played " + std::to_string(done) + " of " + std::to_string(total) + " games";
    }
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

}  // namespace hexfuse::sim
