#include "platform/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    bool infoKept = true;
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

// One call is one line: a line break in a text that came from outside (a settings file, a stored value,
// a server's answer) would forge a line of its own, a NUL would end the echoed one early, a terminal
// escape would rewrite the screen. Control characters are written as C escapes instead.
std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            line += ch;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            line += escape;
        }
    }
    return line;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& raw) {
    auto& s = State();
    if (level == LogLevel::Info && !s.infoKept)
        return;
    const std::string text = OneLine(raw);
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
void Log::SetInfoKept(bool on) {
    State().infoKept = on;
}
bool Log::InfoKept() {
    return State().infoKept;
}

bool Log::Contains(LogLevel level, const std::string& fragment) {
    for (const auto& line : State().lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace engine
