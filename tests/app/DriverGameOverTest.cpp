// The rewarded video and the end of a game through the script driver on the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/DriverProcess.h"

using hexfuse::testing::RunScript;
using nlohmann::json;

namespace {

std::string FreshDataDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hexfuse-gameover-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(DriverAds, TheStateSaysWhetherAVideoIsLoaded) {
    for (const char* mode : {"ready", "none"}) {
        const auto ended =
            RunScript({"--headless", "--ads", mode, "--data-dir", FreshDataDir("ads"), "--script", "-"},
                      "frames 2\nstate\nwait 1\nstate\n");
        ASSERT_EQ(ended.status, 0) << ended.err;
        std::istringstream lines(ended.out);
        std::string before, after;
        std::getline(lines, before);
        std::getline(lines, after);
        EXPECT_EQ(json::parse(before)["ad"], json::parse(R"({"loaded":false,"showing":false})"));
        EXPECT_EQ(json::parse(after)["ad"]["loaded"], std::string(mode) == "ready") << mode;
    }
}

TEST(DriverAds, EndingAVideoWhenNoneIsShowingIsAnError) {
    for (const char* script : {"ad finish\n", "frames 90\nad close\n"}) {
        const auto ended =
            RunScript({"--headless", "--data-dir", FreshDataDir("noad"), "--script", "-"}, script);
        EXPECT_EQ(ended.status, 2) << script;
        EXPECT_NE(ended.err.find("no rewarded video is showing"), std::string::npos) << ended.err;
    }
}

}  // namespace
