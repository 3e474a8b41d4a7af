// Refused data kept beside the preferences: numbered copies, never one over another.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/FilePreferencesStore.h"
#include "tests/support/Files.h"

namespace fs = std::filesystem;

namespace {

using hexfuse::testing::ReadFile;

TEST(KeptCopy, EachTextGetsItsOwnNumberedFileAndAKeptTextIsNotKeptTwice) {
    const fs::path dir = fs::temp_directory_path() / ("hexfuse-kept-" + std::to_string(getpid()));
    fs::remove_all(dir);
    engine::FilePreferencesStore store(dir);
    const std::string key = "Setting_KeySavedGameData";
    // A file the player left there (or an earlier run wrote) stays as it is.
    std::ofstream(dir / (key + ".kept-1.txt")) << "from before";

    const fs::path first = store.KeepAside(key, "{\"score\":");
    const fs::path second = store.KeepAside(key, "null");
    const fs::path again = store.KeepAside(key, "{\"score\":");
    EXPECT_EQ(first, dir / (key + ".kept-2.txt"));
    EXPECT_EQ(second, dir / (key + ".kept-3.txt"));
    EXPECT_EQ(again, first);
    EXPECT_EQ(ReadFile(dir / (key + ".kept-1.txt")), "from before");
    EXPECT_EQ(ReadFile(first), "{\"score\":");
    EXPECT_EQ(ReadFile(second), "null");
    EXPECT_EQ(store.KeepAside("../escape", "x"), "") << "a key never names a path";
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.kept-1.txt"));
    fs::remove_all(dir);
}

}  // namespace
