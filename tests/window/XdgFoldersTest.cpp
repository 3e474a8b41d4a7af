// Where a player's data and cache go by default: the freedesktop.org base directory rules, the same for
// every folder the game looks up, and a warning naming the place when no home is known.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/RasterCache.h"
#include "platform/services/DataFolder.h"
#include "platform/services/SchemeHandlers.h"
#include "tests/window/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;
using windowtest::ScopedEnv;

TEST(XdgFolders, RelativeVariablesAreIgnoredAndAMissingHomeIsSaid) {
    struct Case {
        const char* what;
        const char* home;
        const char* dataHome;
        const char* cacheHome;
        fs::path data;
        fs::path cache;
        bool warned;
    };
    const fs::path here = fs::current_path();
    const std::vector<Case> cases = {
        {"absolute variables", "/home/p", "/x/data", "/x/cache", "/x/data/hexfuse", "/x/cache/hexfuse",
         false},
        {"unset variables", "/home/p", nullptr, nullptr, "/home/p/.local/share/hexfuse",
         "/home/p/.cache/hexfuse", false},
        {"relative variables", "/home/p", "rel/data", "rel/cache", "/home/p/.local/share/hexfuse",
         "/home/p/.cache/hexfuse", false},
        {"no home", nullptr, nullptr, nullptr, here / "hexfuse-data", "", true},
        {"an empty home and relative variables", "", "rel/data", "rel/cache", here / "hexfuse-data", "",
         true},
    };
    engine::Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv home("HOME", c.home), data("XDG_DATA_HOME", c.dataHome),
            cache("XDG_CACHE_HOME", c.cacheHome);
        engine::Log::Clear();
        EXPECT_EQ(engine::DefaultDataFolder("hexfuse"), c.data);
        EXPECT_EQ(engine::RasterCache::DefaultFolder("hexfuse"), c.cache);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Warning, c.data.string()), c.warned);
        // The desktop's applications are looked up by the same rule.
        const auto folders = engine::XdgFolders::FromEnvironment();
        const bool dataHomeFirst = !folders.data.empty() && folders.data.front() == c.data.parent_path();
        EXPECT_EQ(dataHomeFirst, !c.warned);
    }
    engine::Log::SetEcho(true);
}

}  // namespace
