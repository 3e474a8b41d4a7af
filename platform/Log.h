#pragma once
// The engine's debug log: information, warning and error lines. Lines go to standard error and are
// kept in memory so that tests can read what was logged. Every call is one line: control characters in
// the text (line breaks, NUL, terminal escapes) are written as C escapes ("\n", "\x1b").

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // What has been logged since the last Clear, oldest first.
    static const std::vector<LogLine>& Lines();
    static void Clear();
    // Warnings and errors are echoed to standard error unless this turns the echo off.
    static void SetEcho(bool on);
    // Information lines are kept unless this turns them off (the simulator, playing a million moves
    // that nobody reads the board dumps of); a caller that builds a long text asks InfoKept first.
    static void SetInfoKept(bool on);
    static bool InfoKept();
    static bool Contains(LogLevel level, const std::string& fragment);
};

}  // namespace engine
