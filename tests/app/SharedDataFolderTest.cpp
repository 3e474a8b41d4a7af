// Two runs of the real binary on one data folder: the second would save what it holds over what the first
// earned, so it does not start, and says why; the folder is free again once the first has ended, however
// it ended.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

using hexfuse::testing::DriverProcess;
using hexfuse::testing::ReadFile;
using hexfuse::testing::RunScript;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

fs::path FreshDataDir(const std::string& name) {
    const auto dir = fs::temp_directory_path() / ("hexfuse-shared-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

int StoredPlayCount(const fs::path& dir) {
    const json stored = json::parse(ReadFile(dir / "prefs.json"), nullptr, false);
    return stored.is_object() ? stored.value("Setting_KeyPlayCount", -1) : -1;
}

TEST(SharedDataFolder, ASecondRunIsRefusedAndTheFirstKeepsItsValues) {
    const fs::path dir = FreshDataDir("second");
    const std::vector<std::string> arguments = {"--headless", "--data-dir", dir.string(), "--script", "-"};
    DriverProcess first(arguments);
    first.Send("frames 5");
    ASSERT_EQ(first.State()["playCount"], 1);

    const auto second = RunScript(arguments, "frames 5\nstate\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find(dir.string()), std::string::npos) << "names the folder: " << second.err;
    EXPECT_NE(second.err.find("another"), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "") << "the second run played nothing";

    first.Send("frames 5");
    EXPECT_EQ(first.State()["playCount"], 1);
    EXPECT_EQ(first.Finish().status, 0);
    EXPECT_EQ(StoredPlayCount(dir), 1) << "only the first run counted, and its count is on disk";
    fs::remove_all(dir);
}

TEST(SharedDataFolder, TheFolderIsFreeOnceTheFirstRunHasEnded) {
    struct Case {
        const char* what;
        int signal;  // 0: the script ends, as a player quits
    };
    const fs::path dir = FreshDataDir("free");
    const std::vector<std::string> arguments = {"--headless", "--data-dir", dir.string(), "--script", "-"};
    int runs = 0;
    for (const Case& c : {Case{"a quit", 0}, Case{"a kill", SIGKILL}, Case{"a terminate", SIGTERM}}) {
        SCOPED_TRACE(c.what);
        {
            DriverProcess first(arguments);
            first.Send("frames 5");
            ASSERT_EQ(first.State()["playCount"], ++runs);
            // A pause waits until the count is on disk, so that a kill cannot take it.
            first.Send("pause");
            first.State();
            if (c.signal)
                first.Signal(c.signal);
            else
                EXPECT_EQ(first.Finish().status, 0);
        }
        const auto next = RunScript(arguments, "frames 5\nstate\n");
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(json::parse(next.out)["playCount"], ++runs);
    }
    fs::remove_all(dir);
}

}  // namespace
