// Playing with keys only through the script driver on the real binary: the board's target, turning and
// dropping, a block that does not fit, the dialogs' focus, and a bot that plays a whole game, continue
// dialog and game-over screen included, without the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "tests/support/DriverBot.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/support/StateBoard.h"

using hexfuse::Coor;
using hexfuse::testing::DriverBot;
using hexfuse::testing::DriverProcess;
using hexfuse::testing::RunScript;
using hexfuse::testing::SecondCellSlot;
using hexfuse::testing::SlotFree;
using hexfuse::testing::TargetOf;
using nlohmann::json;

namespace {

// Past the tutorial of the first start.
std::string DataDirPastTutorial(const std::string& name) {
    const auto dir = hexfuse::testing::FreshFolder("keys-" + name);
    std::ofstream(dir / "prefs.json") << R"({"Setting_KeyPlayCount":4})";
    return dir.string();
}

TEST(DriverKeys, TheTargetMovesOverTheSlotsAndComesBack) {
    DriverProcess game(
        {"--headless", "--seed", "5", "--data-dir", DataDirPastTutorial("move"), "--script", "-"});
    game.Send("frames 40");
    EXPECT_EQ(game.State()["keys"]["marks"], false) << "no marks before a key";
    struct Step {
        const char* key;
        Coor target;
    };
    // Row 0 is at the bottom; a move off the board stays; up and down zigzag about the column of the last
    // sideways move (the right one of two equally near), so down then up comes back to the same slot.
    const Step steps[] = {{"right", {2, 3}}, {"right", {2, 4}}, {"right", {2, 4}}, {"up", {3, 3}},
                          {"up", {4, 2}},    {"up", {4, 2}},    {"down", {3, 3}},  {"down", {2, 4}},
                          {"left", {2, 3}},  {"down", {1, 3}},  {"down", {0, 2}},  {"up", {1, 3}},
                          {"up", {2, 3}},    {"left", {2, 2}},  {"up", {3, 2}},    {"down", {2, 2}}};
    for (const Step& s : steps) {
        game.Send(std::string("key ") + s.key);
        game.Send("frames 1");
        const json state = game.State();
        EXPECT_EQ(TargetOf(state), s.target) << s.key << " to " << s.target.ToString();
        EXPECT_EQ(state["keys"]["marks"], true);
    }
    EXPECT_EQ(game.Finish().status, 0);
}

TEST(DriverKeys, ADropLandsOnTheTargetAndAMisfitShakesInItsSlot) {
    DriverProcess game(
        {"--headless", "--seed", "5", "--data-dir", DataDirPastTutorial("drop"), "--script", "-"});
    game.Send("frames 40");
    json state = game.State();
    // Seed 5 offers a two-cell block first and a one-cell block second.
    ASSERT_EQ(state["blocks"][0]["t"], 2);
    ASSERT_EQ(state["blocks"][1]["t"], 1);
    const int second = state["blocks"][1]["nn"][0];
    // The two-cell block turned once: its second cell below right of the first.
    for (const char* key : {"1", "up", "r"}) {
        game.Send(std::string("key ") + key);
        game.Send("frames 1");
    }
    game.Send("key enter");
    game.Send("frames 60");
    state = game.State();
    EXPECT_EQ(state["board"].size(), 2u);
    EXPECT_FALSE(SlotFree(state, {3, 2}));
    EXPECT_FALSE(SlotFree(state, SecondCellSlot({3, 2}, 1)));
    EXPECT_EQ(state["keys"]["picked"], 0) << "the keys stay with the refilled slot";

    // The one-cell block on the taken slot: nothing is placed, the block stays offered where it was.
    game.Send("key 2");
    game.Send("frames 1");
    game.Send("key enter");
    game.Send("frames 5");
    state = game.State();
    EXPECT_EQ(state["state"], "WaittingInput");
    EXPECT_EQ(state["board"].size(), 2u);
    EXPECT_NE(state["blocks"][1]["x"].get<double>(), 2.8) << "shaking";
    game.Send("frames 30");
    state = game.State();
    EXPECT_EQ(state["blocks"][1]["nn"][0], second);
    EXPECT_DOUBLE_EQ(state["blocks"][1]["x"].get<double>(), 2.8);
    EXPECT_DOUBLE_EQ(state["blocks"][1]["y"].get<double>(), -9.0);

    // The pointer takes over at any moment: a press hides the keys' marks, a key brings them back.
    game.Send("down 0 5");
    game.Send("up");
    game.Send("frames 1");
    EXPECT_EQ(game.State()["keys"]["marks"], false);
    game.Send("key left");
    game.Send("frames 1");
    state = game.State();
    EXPECT_EQ(state["keys"]["marks"], true);
    EXPECT_EQ(TargetOf(state), Coor(3, 1));
    game.Send("key enter");
    game.Send("frames 60");
    EXPECT_FALSE(SlotFree(game.State(), {3, 1}));
    EXPECT_EQ(game.Finish().status, 0);
}

// H, C and S press the header's buttons; the armed hammer takes its cell from the target and Enter.
TEST(DriverKeys, TheHeaderButtonsAndTheHammerWithKeys) {
    const std::string dir = DataDirPastTutorial("items");
    std::ofstream(std::filesystem::path(dir) / "prefs.json")
        << R"({"Setting_KeyPlayCount":4,"Setting_KeyCoin":500})";
    DriverProcess game({"--headless", "--seed", "5", "--data-dir", dir, "--script", "-"});
    game.Send("frames 40");
    // Seed 5's second block has one cell: it goes on the centre, where the target starts.
    for (const char* key : {"2", "enter"}) {
        game.Send(std::string("key ") + key);
        game.Send("frames 1");
    }
    game.Send("frames 60");
    ASSERT_FALSE(SlotFree(game.State(), {2, 2}));

    game.Send("key h");
    game.Send("wait 1");
    json state = game.State();
    EXPECT_EQ(state["state"], "UsingItem");
    EXPECT_EQ(state["keys"]["marks"], true) << "the target shows over the cells";
    game.Send("key enter");
    game.Send("frames 5");
    state = game.State();
    EXPECT_EQ(state["state"], "WaittingInput");
    EXPECT_TRUE(SlotFree(state, {2, 2}));
    EXPECT_EQ(state["coins"], 400);
    EXPECT_EQ(state["priceRemoveCell"], 200);

    game.Send("key c");
    game.Send("wait 1");
    state = game.State();
    EXPECT_EQ(state["coins"], 300);
    EXPECT_EQ(state["priceChangeBlocks"], 200);

    // While the pointer drags a block the header's keys wait: the drag goes on, no shop opens.
    const json offer = game.State();
    const double x = offer["blocks"][1]["x"], y = offer["blocks"][1]["y"];
    game.Send("down " + std::to_string(x) + " " + std::to_string(y));
    game.Send("move " + std::to_string(x + 0.5) + " " + std::to_string(y + 1));
    game.Send("frames 3");
    game.Send("key s");
    game.Send("wait 1");
    EXPECT_EQ(game.State()["menus"]["menuShop"], false);
    game.Send("move " + std::to_string(x) + " " + std::to_string(y));
    game.Send("up");
    game.Send("wait 1");

    game.Send("key s");
    game.Send("wait 1");
    state = game.State();
    EXPECT_EQ(state["menus"]["menuShop"], true);
    EXPECT_NE(state["keys"]["focus"], "") << "the shop opens with the keys' focus ring on";
    EXPECT_EQ(game.Finish().status, 0);
}

TEST(DriverKeys, AnUnknownKeyNameStopsTheRunListingEveryKey) {
    // The names of the README's table of keys.
    const std::set<std::string> names = {"1",     "2",     "tab",  "left",   "right", "up", "down", "r",
                                         "space", "enter", "back", "escape", "h",     "c",  "s"};
    for (const char* script : {"key f13\n", "key\n", "key left right\n"}) {
        const auto ended =
            RunScript({"--headless", "--data-dir", DataDirPastTutorial("bad"), "--script", "-"}, script);
        EXPECT_EQ(ended.status, 2) << script;
        const std::string lead = "key needs one of: ";
        const auto start = ended.err.find(lead);
        ASSERT_NE(start, std::string::npos) << ended.err;
        const auto end = ended.err.find('\n', start);
        std::istringstream listed(ended.err.substr(start + lead.size(), end - start - lead.size()));
        const std::set<std::string> got{std::istream_iterator<std::string>(listed),
                                        std::istream_iterator<std::string>()};
        EXPECT_EQ(got, names) << ended.err;
    }
    std::string every;
    for (const std::string& name : names)
        every += "key " + name + "\nframes 1\n";
    const auto ended =
        RunScript({"--headless", "--data-dir", DataDirPastTutorial("every"), "--script", "-"}, every);
    EXPECT_EQ(ended.status, 0) << "every listed key is taken: " << ended.err;
}

TEST(DriverKeys, ArrowsMoveTheFocusOfADialogAndEnterPressesIt) {
    DriverProcess game(
        {"--headless", "--seed", "5", "--data-dir", DataDirPastTutorial("focus"), "--script", "-"});
    game.Send("frames 40");
    game.Send("key escape");
    game.Send("frames 60");
    json state = game.State();
    ASSERT_TRUE(state["menus"]["menuPause"].get<bool>());
    EXPECT_EQ(state["keys"]["focus"], "") << "no ring before a key";
    struct Step {
        const char* key;
        const char* focus;
    };
    // The first key only shows the ring; the arrows then move it, and stay at the last button.
    // Resume, Restart and the daily game one above the other, Sound, Calm, Stats and Help side by side
    // below them; down from the daily game, Calm and Stats are as near, and the first built of the two
    // wins.
    const Step steps[] = {{"down", "menuPause.OnClickResume"},      {"down", "menuPause.OnClickRestart"},
                          {"down", "menuPause.OnClickDaily"},       {"down", "menuPause.OnClickStatistics"},
                          {"down", "menuPause.OnClickStatistics"},  {"left", "menuPause.OnClickCalmMotion"},
                          {"left", "menuPause.OnClickSound"},       {"right", "menuPause.OnClickCalmMotion"},
                          {"right", "menuPause.OnClickStatistics"}, {"right", "menuPause.OnClickTutorial"},
                          {"up", "menuPause.OnClickDaily"},         {"up", "menuPause.OnClickRestart"},
                          {"up", "menuPause.OnClickResume"},        {"up", "menuPause.OnClickResume"},
                          {"tab", "menuPause.OnClickRestart"},      {"tab", "menuPause.OnClickDaily"},
                          {"tab", "menuPause.OnClickSound"},        {"tab", "menuPause.OnClickCalmMotion"},
                          {"tab", "menuPause.OnClickStatistics"},   {"tab", "menuPause.OnClickTutorial"},
                          {"tab", "menuPause.OnClickResume"}};
    for (const Step& s : steps) {
        game.Send(std::string("key ") + s.key);
        game.Send("frames 1");
        EXPECT_EQ(game.State()["keys"]["focus"], s.focus) << s.key;
    }
    game.Send("key enter");
    game.Send("frames 61");
    state = game.State();
    EXPECT_FALSE(state["menus"]["menuPause"].get<bool>());
    EXPECT_EQ(state["keys"]["focus"], "");
    // Enter's tap is the keys', not the pointer's: the next dialog opens with its ring already on.
    game.Send("key escape");
    game.Send("frames 60");
    EXPECT_EQ(game.State()["keys"]["focus"], "menuPause.OnClickResume");
    EXPECT_EQ(game.Finish().status, 0);
}

TEST(DriverKeys, ABotPlaysAWholeGameWithKeysOnly) {
    DriverProcess game(
        {"--headless", "--seed", "5", "--data-dir", DataDirPastTutorial("bot"), "--script", "-"});
    game.Send("frames 40");
    json state = game.State();
    DriverBot bot(game, DriverBot::Input::Keys);
    EXPECT_GT(bot.UntilGameOver(state), 5);
    ASSERT_EQ(state["state"], "GameOver");
    game.Send("wait 2");
    state = game.State();
    ASSERT_TRUE(state["menus"]["menuContinue"].get<bool>());
    // The keys were in use on the board: the dialog opens with its ring on the video button.
    EXPECT_EQ(state["keys"]["focus"], "menuContinue.OnTouchBtn_WatchAds");
    // Enter presses through the pointer, as a tap: the button zooms, then clicks.
    bot.Key("enter");
    game.Send("frames 30");
    EXPECT_TRUE(game.State()["ad"]["showing"].get<bool>());
    // The simulated video ends by itself.
    game.Send("wait 4.5");
    state = game.State();
    EXPECT_EQ(state["state"], "WaittingInput");
    EXPECT_TRUE(state["didUseContinue"].get<bool>());

    bot.UntilGameOver(state);
    ASSERT_EQ(state["state"], "GameOver");
    game.Send("wait 5");
    state = game.State();
    ASSERT_TRUE(state["menus"]["menuGameOver"].get<bool>());
    EXPECT_EQ(state["keys"]["focus"], "menuGameOver.OnTouchBtnRestart");
    const int playCount = state["playCount"];
    bot.Key("enter");
    game.Send("frames 60");
    state = game.State();
    EXPECT_EQ(state["state"], "WaittingInput");
    EXPECT_EQ(state["playCount"], playCount + 1);
    EXPECT_TRUE(state["board"].empty());
    EXPECT_EQ(game.Finish().status, 0);
}

}  // namespace
