// A player who starts the game in a window while another run holds its data folder is told so in a box
// of its own, and the folder is left alone; the box waits for the player, and a signal still ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/window/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;
using hexfuse::testing::DriverProcess;
using hexfuse::testing::ReadFile;

TEST(FolderInUse, AWindowSaysSoAndLeavesTheFolderAlone) {
    REQUIRE_DISPLAY();
    const fs::path dir = fs::temp_directory_path() / ("hexfuse-in-use-" + std::to_string(getpid()));
    fs::remove_all(dir);
    DriverProcess first({"--headless", "--data-dir", dir.string(), "--script", "-"});
    first.Send("frames 5");
    // A pause waits until the count is on disk.
    first.Send("pause");
    ASSERT_EQ(first.State()["playCount"], 1);
    const std::string prefs = ReadFile(dir / "prefs.json");

    // Played as a player plays: no script, so the box is shown and waits for a click.
    DriverProcess second({"--data-dir", dir.string()});
    bool said = false;
    for (int i = 0; i < 1000 && !said; ++i) {
        said = second.ErrorsSoFar().find(dir.string()) != std::string::npos;
        if (!said)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(said) << second.ErrorsSoFar();
    // The box waits for the player, and a signal ends it like any run. SDL draws its box with the X
    // server's own fonts, else with zenity: where neither is installed (a bare Xvfb) there is no box,
    // and the run ends at once with the words on standard error alone.
    const auto ended = second.Signal(SIGTERM);
    EXPECT_TRUE(ended.status == -1 || ended.status == 1) << ended.status << ": " << ended.err;
    EXPECT_EQ(ended.out, "");

    EXPECT_FALSE(fs::exists(dir / "window.json")) << "no window was opened";
    EXPECT_EQ(ReadFile(dir / "prefs.json"), prefs);
    EXPECT_EQ(first.Finish().status, 0);
    fs::remove_all(dir);
}

}  // namespace
