// The rate offer at the end of a game, through the script driver of the real binary: the game starts
// from a stored game with one free slot and no merge left, so one drop ends it; the game-over screen
// then offers the rate dialog on every tenth play, until the player rated or refused.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "battle/BattleCtrl.h"
#include "tests/support/DriverBot.h"
#include "tests/support/DriverProcess.h"

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using hexfuse::testing::DriverBot;
using hexfuse::testing::DriverProcess;
using nlohmann::json;

namespace {

// Every slot but the last, no two neighbours equal (so nothing merges), and a one-cell block that fits
// the last slot without merging either. The continue is used up: the drop goes straight to game over.
json NearlyFullGame() {
    const std::vector<Coor>& slots = BattleCtrl::AllSlots();
    std::map<std::pair<int, int>, int> numbers;
    const auto unlike = [&](Coor c) {
        for (int n = 1; n <= 7; ++n) {
            const auto near = BattleCtrl::GetNeighbourCoors(c);
            if (std::none_of(near.begin(), near.end(), [&](Coor o) {
                    auto it = numbers.find({o.Row, o.Col});
                    return it != numbers.end() && it->second == n;
                }))
                return n;
        }
        return 1;
    };
    json board = json::array();
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
        const int n = unlike(slots[i]);
        numbers[{slots[i].Row, slots[i].Col}] = n;
        board.push_back({{"r", slots[i].Row}, {"c", slots[i].Col}, {"n", n}});
    }
    const int last = unlike(slots.back());
    return {{"score", 120},
            {"didUseContinue", true},
            {"priceRemoveCell", 100},
            {"priceChangeBlocks", 100},
            {"biggestNumber", 7},
            {"board", board},
            {"blocks",
             json::array({{{"id", 0}, {"t", 1}, {"nn", {last}}}, {{"id", 1}, {"t", 1}, {"nn", {last}}}})}};
}

std::string DataDir(const std::string& name, const json& prefs) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hexfuse-rateoffer-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << prefs.dump();
    return dir.string();
}

// Drops the block of offer slot 0 on the free slot and waits for the game-over screen.
json EndTheGame(DriverProcess& game) {
    game.Send("frames 40");
    DriverBot(game, DriverBot::Input::Pointer)
        .Drop(game.State()["blocks"][0], BattleCtrl::AllSlots().back(), 0);
    game.Send("wait 4.5");
    return game.State();
}

TEST(RateOfferDriver, TheTenthPlaysGameOverOffersTheRateDialog) {
    struct Case {
        const char* what;
        int playCountBefore;  // the start adds one
        json answers;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"the 10th play", 9, json::object(), true},
        {"the 11th play", 10, json::object(), false},
        {"the 20th play after a later", 19, {{"SocialUtil_KeyRateDialogDisplayNum", 1}}, true},
        {"never asked again after rating", 19, {{"SocialUtil_KeyRated", 1}}, false},
        {"nor after never", 29, {{"SocialUtil_KeyNeverRate", 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json prefs = {{"Setting_KeyPlayCount", c.playCountBefore},
                      {"Setting_KeySavedGameData", NearlyFullGame().dump()},
                      {"Key_EnableEffect", 0}};
        prefs.update(c.answers);
        const std::string dir = DataDir("offer", prefs);
        DriverProcess game({"--headless", "--data-dir", dir, "--seed", "2", "--script", "-"});
        const json state = EndTheGame(game);
        ASSERT_EQ(state["state"], "GameOver") << state.dump();
        EXPECT_TRUE(state["menus"]["menuGameOver"].get<bool>());
        EXPECT_EQ(state["menus"]["menuRate"].get<bool>(), c.offered);
        if (c.offered) {
            game.Send("click menuRate.OnClickRate");
            const json after = game.State();
            EXPECT_FALSE(after["menus"]["menuRate"].get<bool>());
            EXPECT_TRUE(after["menus"]["menuGameOver"].get<bool>()) << "the rate dialog only closes itself";
            EXPECT_EQ(after["link"], "market://details?id=org.hexfuse.game");
        }
        ASSERT_EQ(game.Finish().status, 0);
        std::ifstream in(std::filesystem::path(dir) / "prefs.json");
        const json stored = json::parse(in);
        EXPECT_EQ(stored["Key_EnableEffect"], 0) << "the stored sound switch is kept";
        if (c.offered) {
            EXPECT_EQ(stored["SocialUtil_KeyRated"], 1);
            EXPECT_EQ(stored["SocialUtil_KeyRateDialogDisplayNum"],
                      c.answers.value("SocialUtil_KeyRateDialogDisplayNum", 0) + 1);
        }
    }
}

}  // namespace
