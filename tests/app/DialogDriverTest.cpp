// The dialogs through the script driver of the real binary, as a bot plays them: each one opened, used
// and closed by name, its state in the state line and its stored values in prefs.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"

using hexfuse::testing::DriverProcess;
using nlohmann::json;

namespace {

// The prefix keeps these folders apart from those of other tests that name theirs through the same
// helper.
std::string FreshDataDir(const std::string& name) {
    return hexfuse::testing::FreshFolder("dialogs-" + name).string();
}

// A data folder past the first play, which would be the tutorial.
std::string PlayedBefore(const std::string& name, const json& values) {
    const std::string dir = FreshDataDir(name);
    json prefs = {{"Setting_KeyPlayCount", 3}};
    // The caller's values are merged over the play count, so a test adds keys such as the coins
    // and could also replace the count itself.
    prefs.update(values);
    std::ofstream(std::filesystem::path(dir) / "prefs.json") << prefs.dump();
    return dir;
}

// For use once the run has ended, so that what it stored can be compared. A missing or malformed
// file makes the parse throw, which fails the test.
json Prefs(const std::string& dir) {
    std::ifstream in(std::filesystem::path(dir) / "prefs.json");
    return json::parse(in);
}

// Collects the shown menus except menuBattle, the screen under the dialogs, so an empty list means
// that no dialog is open. The object's keys come sorted, so the names are in alphabetical order
// and not in the order of opening.
std::vector<std::string> Open(const json& state) {
    std::vector<std::string> open;
    for (const auto& [name, shown] : state["menus"].items())
        if (name != "menuBattle" && shown.get<bool>())
            open.push_back(name);
    return open;
}

using Names = std::vector<std::string>;

TEST(DialogDriver, TheBackKeyPausesAndTheSoundSwitchIsStored) {
    const std::string dir = PlayedBefore("pause", json::object());
    DriverProcess bot({"--headless", "--data-dir", dir, "--seed", "4", "--script", "-"});
    bot.Send("wait 1");
    bot.Send("key back");
    bot.Send("wait 1");
    const json paused = bot.State();
    EXPECT_EQ(Open(paused), Names{"menuPause"});
    // The state line names what a tap can reach: the dialog's buttons, not the header's under it.
    EXPECT_EQ(paused["buttons"],
              (Names{"menuPause.OnClickResume", "menuPause.OnClickRestart", "menuPause.OnClickDaily",
                     "menuPause.OnClickSound", "menuPause.OnClickTutorial", "menuPause.OnClickStatistics",
                     "menuPause.OnClickCalmMotion"}));
    bot.Send("click menuPause.OnClickSound");
    bot.Send("click menuPause.OnClickTutorial");
    // The tutorial opens over the pause dialog without closing it: both are shown, and each needs
    // its own click to close.
    EXPECT_EQ(Open(bot.State()), (Names{"menuPause", "menuTutorial"}));
    bot.Send("click menuTutorial.OnClickClose");
    bot.Send("click menuPause.OnClickResume");
    bot.Send("wait 0.7");
    const json state = bot.State();
    EXPECT_EQ(Open(state), Names{});
    EXPECT_EQ(state["state"], "WaittingInput");
    const auto ended = bot.Finish();
    ASSERT_EQ(ended.status, 0) << ended.err;
    // The folder started without this key, so the 0 can only come from the one click on the sound
    // button during the run.
    EXPECT_EQ(Prefs(dir)["Key_EnableEffect"], 0);
}

TEST(DialogDriver, TheShopPaysFiftyCoinsForAWatchedVideo) {
    const std::string dir = PlayedBefore("shop", {{"Setting_KeyCoin", 35}});
    DriverProcess bot({"--headless", "--data-dir", dir, "--seed", "4", "--script", "-"});
    bot.Send("wait 1");
    // The rest of the test needs a loaded video, so it stops here without one.
    ASSERT_TRUE(bot.State()["ad"]["loaded"].get<bool>());
    bot.Send("click menuBattle.OnClickShop");
    bot.Send("wait 1");
    bot.Send("click menuShop.OnClickBtnWatchAds");
    EXPECT_TRUE(bot.State()["ad"]["showing"].get<bool>());
    bot.Send("ad finish");
    bot.Send("wait 0.7");
    const json state = bot.State();
    // 35 coins from the stored values and 50 for the video make 85, first in the running game and
    // then in prefs.json.
    EXPECT_EQ(state["coins"], 85);
    // No click closed the shop: it goes away by itself after the reward.
    EXPECT_EQ(Open(state), Names{});
    ASSERT_EQ(bot.Finish().status, 0);
    EXPECT_EQ(Prefs(dir)["Setting_KeyCoin"], 85);
}

TEST(DialogDriver, AShopWithoutAVideoIsClosedByItsButton) {
    const std::string dir = PlayedBefore("noshop", json::object());
    DriverProcess bot({"--headless", "--ads", "none", "--data-dir", dir, "--script", "-"});
    bot.Send("wait 1");
    bot.Send("click menuBattle.OnClickShop");
    bot.Send("wait 1");
    // A click on the button without a video must do nothing and still be no script error: the run
    // ends with status 0 below.
    bot.Send("click menuShop.OnClickBtnWatchAds");
    EXPECT_FALSE(bot.State()["ad"]["showing"].get<bool>()) << "the dimmed button lets the tap through";
    bot.Send("click menuShop.Hide");
    bot.Send("wait 0.7");
    EXPECT_EQ(Open(bot.State()), Names{});
    EXPECT_EQ(bot.Finish().status, 0);
}

TEST(DialogDriver, TheStateLineStartsWithNoLink) {
    const std::string dir = PlayedBefore("link", json::object());
    DriverProcess bot({"--headless", "--data-dir", dir, "--script", "-"});
    bot.Send("frames 5");
    EXPECT_EQ(bot.State()["link"], "");
    EXPECT_EQ(bot.Finish().status, 0);
}

}  // namespace
