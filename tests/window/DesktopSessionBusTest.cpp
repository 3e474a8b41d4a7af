// A desktop without a session bus: SDL's video start has libdbus fork to launch one. A fork while another
// thread holds a lock (the allocator's, under the address sanitizer) leaves the child hung for good, and
// the game's start with it; so no thread of the start runs while the video starts.
//
// In the desktop tests' binary, whose processes start SDL's video only in their test: SDL tries the bus
// once per process, and the window tests' binary has already tried it before its tests (PointerAside).

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>

#include "platform/sdl/SdlBackend.h"
#include "tests/window/WindowTestSupport.h"

namespace {

std::atomic<bool> countingForks{false};
std::atomic<int> forks{0}, mostThreadsAtFork{0};

void CountThreadsAtFork() {
    if (!countingForks)
        return;
    ++forks;
    std::error_code error;
    const auto threads =
        static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task", error),
                                       std::filesystem::directory_iterator()));
    mostThreadsAtFork = std::max(mostThreadsAtFork.load(), threads);
}

TEST(DesktopSessionBusTest, NoOtherThreadRunsWhenTheVideoStartForks) {
    REQUIRE_DISPLAY();
    if (std::filesystem::exists("/usr/bin/dbus-launch"))
        GTEST_SKIP() << "dbus-launch is installed: the start would launch a bus that outlives the test";
    // No bus anywhere: no address, and a runtime folder without one. A PATH of that folder alone keeps
    // libdbus from finding a dbus-launch elsewhere.
    const auto runtime = std::filesystem::path(::testing::TempDir()) / "no-session-bus";
    std::filesystem::create_directories(runtime);
    windowtest::ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr),
        noRuntimeBus("XDG_RUNTIME_DIR", runtime.c_str()), noLauncher("PATH", runtime.c_str());
    pthread_atfork(CountThreadsAtFork, nullptr, nullptr);
    countingForks = true;
    {
        engine::SdlBackend backend({.vsync = false, .audio = false});
        countingForks = false;
    }
    if (forks == 0)
        GTEST_SKIP() << "this SDL started without launching a session bus: no fork to look at";
    EXPECT_EQ(mostThreadsAtFork, 1) << "threads of this process at the start's fork";
}

}  // namespace
