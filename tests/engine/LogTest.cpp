// The log: one call is one line, whatever the text carries. Texts often hold what came from outside
// (a settings file, a stored value, a server's answer); a line break in one must not forge a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

TEST(Log, ControlCharactersAreWrittenAsEscapes) {
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    using namespace std::string_literals;
    const std::vector<Case> cases = {
        {"plain text", "Saved game not restored: \"score\" is -5",
         "Saved game not restored: \"score\" is -5"},
        {"a forged line", "x\n[error] forged", "x\\n[error] forged"},
        {"a carriage return", "shown\rhidden", "shown\\rhidden"},
        {"a NUL, which would end the echoed line", "before\0after"s, "before\\x00after"},
        {"a terminal escape", "\x1b[2J", "\\x1b[2J"},
        {"a tab and a delete", "a\tb\x7f", "a\\tb\\x7f"},
        {"letters beyond ASCII stay", "Français", "Français"},
    };
    engine::Log::SetEcho(false);
    for (const Case& c : cases) {
        engine::Log::Clear();
        engine::Log::Warning(c.text);
        ASSERT_EQ(engine::Log::Lines().size(), 1u) << c.what;
        EXPECT_EQ(engine::Log::Lines()[0].text, c.line) << c.what;
    }
    engine::Log::SetEcho(true);
}

TEST(Log, InformationLinesCanBeTurnedOffWarningsAndErrorsStay) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Log::SetInfoKept(false);
    EXPECT_FALSE(engine::Log::InfoKept());
    engine::Log::Info("dropped");
    engine::Log::Warning("warned");
    engine::Log::Error("failed");
    engine::Log::SetInfoKept(true);
    engine::Log::Info("kept");
    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Log::Lines())
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"warned", "failed", "kept"}));
    engine::Log::SetEcho(true);
}

}  // namespace
