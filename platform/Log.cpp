#include "platform/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = State();
    // A long session would otherwise keep every board dump; tests only look at recent lines.
    constexpr std::size_t kKeptLines = 4096;
    if (s.lines.size() >= kKeptLines)
        s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 2);
    s.lines.push_back({level, text});
    // Board dumps and other information lines stay in memory.
    if (s.echo && level >= LogLevel::Warning)
        std::fprintf(stderr, "[%s] %s\n", Prefix(level), text.c_str());
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}
void Log::Clear() {
    State().lines.clear();
}
void Log::SetEcho(bool on) {
    State().echo = on;
}

bool Log::Contains(LogLevel level, const std::string& fragment) {
    for (const auto& line : State().lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace engine
