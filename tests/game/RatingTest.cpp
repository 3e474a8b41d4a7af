// The rating prompt's bookkeeping, the store links it builds from the package name, the link openers and
// the desktop's scheme handlers read from real XDG folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Log.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "platform/services/SchemeHandlers.h"
#include "services/Setting.h"
#include "services/SocialUtil.h"

using hexfuse::Setting;
using hexfuse::SocialUtil;

namespace {

// Runs the rating prompt's static functions against a preferences store in memory and a link
// opener that only records. The fixture binds both before a test body starts, so what SocialUtil
// writes can be read back from the store by key, and the links it opens from the recorder. The
// package name is shared static state that a settings file can change, so it is reset after each
// test. The last two tests use no fixture and check the link opener and the scheme lookup alone.
class Rating : public ::testing::Test {
protected:
    void TearDown() override {
        Setting::ResetDeploymentSettings();
        engine::Log::SetEcho(true);
    }
    std::string WriteSettings(const std::string& json) {
        // The process id keeps test processes that run side by side from writing the same file.
        const auto path =
            std::filesystem::temp_directory_path() / ("hexfuse-rating-" + std::to_string(getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned for loading.
        std::ofstream(path) << json;
        return path.string();
    }

    engine::MemoryPreferencesStore store;
    // Declared after the store, and linkBinding after links, so each binding is destroyed before
    // the object it refers to.
    Setting::StoreBinding binding = Setting::UseStore(store);
    engine::RecordingLinkOpener links;
    SocialUtil::LinkBinding linkBinding = SocialUtil::UseLinkOpener(links);
};

TEST_F(Rating, AFreshInstallationHasNeitherRatedNorRefused) {
    EXPECT_FALSE(SocialUtil::IsRated());
    EXPECT_FALSE(SocialUtil::IsNeverRate());
    EXPECT_EQ(SocialUtil::GetRateDialogDisplayNum(), 0);
    EXPECT_EQ(SocialUtil::LastLink(), "");
}

TEST_F(Rating, TheNeverButtonComesOnEveryThirdShowing) {
    std::vector<bool> shown;
    for (int i = 1; i <= 9; ++i) {
        SocialUtil::IncreaseRateDialogDisplayNum();
        // The default of -1 tells a key that was never written from a real count.
        EXPECT_EQ(store.GetInt(SocialUtil::KeyRateDialogDisplayNum, -1), i);
        shown.push_back(SocialUtil::ShouldDisplayNeverRateBtn());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
}

TEST_F(Rating, RateOpensTheStorePageOfThePackageAndRemembers) {
    // Must come before Rate(), which builds the link from the package name in force at that
    // moment.
    ASSERT_TRUE(Setting::LoadDeploymentSettings(WriteSettings(R"({"PackageName":"com.example.hex_fuse2"})")));
    SocialUtil::Rate();
    EXPECT_EQ(links.LastLink(), "market://details?id=com.example.hex_fuse2");
    EXPECT_EQ(SocialUtil::LastLink(), links.LastLink());
    EXPECT_EQ(store.GetInt(SocialUtil::KeyRated, 0), 1);
    EXPECT_TRUE(SocialUtil::IsRated());
    SocialUtil::NeverRate();
    EXPECT_EQ(store.GetInt(SocialUtil::KeyNeverRate, 0), 1);
}

TEST_F(Rating, OnlyExactlyOneReadsAsTrue) {
    for (int stored : {0, 2, -1, 1}) {
        store.SetInt(SocialUtil::KeyRated, stored);
        store.SetInt(SocialUtil::KeyNeverRate, stored);
        EXPECT_EQ(SocialUtil::IsRated(), stored == 1) << stored;
        EXPECT_EQ(SocialUtil::IsNeverRate(), stored == 1) << stored;
    }
}

TEST_F(Rating, TheCountStopsAtTheTopOfItsRange) {
    // 2147483647 is the largest 32-bit int; adding 1 would overflow, so the count has to stay
    // where it is.
    store.SetInt(SocialUtil::KeyRateDialogDisplayNum, 2147483647);
    SocialUtil::IncreaseRateDialogDisplayNum();
    EXPECT_EQ(SocialUtil::GetRateDialogDisplayNum(), 2147483647);
}

TEST_F(Rating, PackageNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // Parts are split by dots; each needs at least one character, starts with a letter and goes on
    // with ASCII letters, digits or underscores. One part is enough. The name is put into a link
    // after "id=", where "&x=1" would add a second parameter.
    const std::vector<Case> cases = {
        {"org.hexfuse.game", true},
        {"com.example.hex_fuse2", true},
        {"a", true},
        {"", false},
        {".org.game", false},
        {"org..game", false},
        {"org.game.", false},
        {"org.2game", false},
        {"org._game", false},
        {"org.game;rm -rf", false},
        {"org.game&x=1", false},
        {"-org.game", false},
        {"org.gäme", false},
        {"org game", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Setting::IsPackageName(c.name), c.valid) << c.name;
}

TEST_F(Rating, ASettingsFileWithABadPackageNameChangesNothing) {
    engine::Log::SetEcho(false);
    const std::string before = Setting::PackageName();
    // The raw string needs its own delimiter because the JSON contains )" itself. The JSON is well
    // formed, so the refusal comes from the name x";$(reboot) and not from parsing.
    EXPECT_FALSE(Setting::LoadDeploymentSettings(WriteSettings(R"j({"PackageName":"x\";$(reboot)"})j")));
    EXPECT_EQ(Setting::PackageName(), before);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "is not a package name"));
    SocialUtil::Rate();
    EXPECT_EQ(links.LastLink(), "market://details?id=" + before);
}

TEST(LinkOpeners, TheRecorderTakesTheFirstPlainLinkAndStartsNothing) {
    engine::RecordingLinkOpener links;
    EXPECT_EQ(links.Open({"market://details?id=a.b", "https://example.org/a.b"}), "market://details?id=a.b");
    // The space rules out the first link, so the second is taken.
    EXPECT_EQ(links.Open({"market://x y", "https://example.org/?id=a.b"}), "https://example.org/?id=a.b");
    EXPECT_EQ(links.LastLink(), "https://example.org/?id=a.b");
    // One entry starts with a dash and the other has no scheme, so nothing is left to open and the
    // result is empty.
    EXPECT_EQ(links.Open({"-market://x", "no scheme"}), "");
    EXPECT_EQ(links.LastLink(), "https://example.org/?id=a.b") << "a refused list leaves the last link";
}

TEST(SchemeHandlers, FoundInMimeappsCachesAndDesktopEntries) {
    const auto root = std::filesystem::temp_directory_path() / ("hexfuse-xdg-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "data" / "applications");
    // An entry under the removed associations does not count as a handler, so market stays
    // unhandled although it is named here.
    std::ofstream(root / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/https=browser.desktop\n"
           "[Removed Associations]\nx-scheme-handler/market=store.desktop\n";
    std::ofstream(root / "data" / "applications" / "mimeinfo.cache")
        << "[MIME Cache]\nx-scheme-handler/mailto=mail.desktop;\n";
    std::ofstream(root / "data" / "applications" / "viewer.desktop")
        << "[Desktop Entry]\nName=Viewer\nMimeType=image/png;x-scheme-handler/steam;\n";
    // The second data folder does not exist; the lookup has to pass over it and still find the
    // entries in the first.
    const engine::XdgFolders folders{{root / "config"}, {root / "data", root / "missing"}};
    struct Case {
        const char* scheme;
        bool handled;
    };
    // The first three are found in mimeapps.list, the cache and a desktop entry, in that order.
    // Scheme names must match whole: http is not found through https, nor stea through steam.
    for (const Case& c : {Case{"https", true}, Case{"mailto", true}, Case{"steam", true},
                          Case{"market", false}, Case{"http", false}, Case{"stea", false}})
        EXPECT_EQ(engine::DesktopHandlesScheme(c.scheme, folders), c.handled) << c.scheme;
    std::filesystem::remove_all(root);
}

}  // namespace
