// The rewarded video, the end of a game and the daily game through the script driver on the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/BattleCtrl.h"
#include "tests/support/DriverBot.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/StateBoard.h"

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using hexfuse::testing::DriverBot;
using hexfuse::testing::DriverProcess;
using hexfuse::testing::RunScript;
using hexfuse::testing::SlotFree;
using nlohmann::json;

namespace {

// Removes what an earlier call with the same name left but does not create the folder: a test that
// writes prefs.json into it has to create it first. The process id keeps test processes that run
// side by side apart.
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
        // Compares the whole object, so a further member under "ad" would fail here too.
        EXPECT_EQ(json::parse(before)["ad"], json::parse(R"({"loaded":false,"showing":false})"));
        EXPECT_EQ(json::parse(after)["ad"]["loaded"], std::string(mode) == "ready") << mode;
    }
}

TEST(DriverAds, EndingAVideoWhenNoneIsShowingIsAnError) {
    // One script ends a video right at the start, the other closes one after 90 frames: both
    // commands need a video that is showing, not just time for one to load.
    for (const char* script : {"ad finish\n", "frames 90\nad close\n"}) {
        const auto ended =
            RunScript({"--headless", "--data-dir", FreshDataDir("noad"), "--script", "-"}, script);
        EXPECT_EQ(ended.status, 2) << script;
        EXPECT_NE(ended.err.find("no rewarded video is showing"), std::string::npos) << ended.err;
    }
}

TEST(DriverGameOver, ABotContinuesOnceByVideoThenEndsAndRestarts) {
    // Past the tutorial of the first start.
    const std::string dir = FreshDataDir("bot");
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / "prefs.json") << R"({"Setting_KeyPlayCount":4})";
    DriverProcess game({"--headless", "--seed", "5", "--data-dir", dir, "--script", "-"});
    game.Send("frames 40");
    json state = game.State();
    DriverBot bot(game, DriverBot::Input::Pointer);
    // The bot plays on from the state it is given and leaves the last one it saw there, so the
    // next check needs no new state line.
    EXPECT_GT(bot.UntilGameOver(state), 5);
    ASSERT_EQ(state["state"], "GameOver");
    game.Send("wait 2");
    state = game.State();
    EXPECT_TRUE(state["menus"]["menuContinue"].get<bool>());
    EXPECT_FALSE(state["didUseContinue"].get<bool>());
    // Kept to show below that continuing adds no cells to the board.
    const std::size_t before = state["board"].size();

    game.Send("click menuContinue.OnTouchBtn_WatchAds");
    EXPECT_TRUE(game.State()["ad"]["showing"].get<bool>());
    game.Send("ad finish");
    game.Send("wait 1.5");
    state = game.State();
    EXPECT_EQ(state["state"], "WaittingInput");
    EXPECT_TRUE(state["didUseContinue"].get<bool>());
    EXPECT_FALSE(state["menus"]["menuContinue"].get<bool>());
    // The seven slots of an inner hexagon are empty.
    int centres = 0;
    for (Coor c : BattleCtrl::AllSlots()) {
        const auto n = BattleCtrl::GetNeighbourCoors(c);
        // Counts a slot when it and all its neighbours are free. Slots that were free before can
        // complete a second such hexagon, so the test asks for at least one and not for exactly
        // one.
        centres +=
            SlotFree(state, c) && std::all_of(n.begin(), n.end(), [&](Coor x) { return SlotFree(state, x); });
    }
    EXPECT_GE(centres, 1) << state["board"].dump();
    EXPECT_LE(state["board"].size(), before);

    // The same bot plays the continued game to its second end, where the continue must not be
    // offered again.
    bot.UntilGameOver(state);
    ASSERT_EQ(state["state"], "GameOver");
    game.Send("frames 1");
    EXPECT_FALSE(game.State()["menus"]["menuContinue"].get<bool>()) << "one continue per game";
    game.Send("wait 4");
    state = game.State();
    EXPECT_TRUE(state["menus"]["menuGameOver"].get<bool>());
    // Read before the restart, which must raise it by exactly one.
    const int playCount = state["playCount"];

    game.Send("click menuGameOver.OnTouchBtnRestart");
    game.Send("frames 30");
    state = game.State();
    EXPECT_EQ(state["state"], "WaittingInput");
    EXPECT_EQ(state["playCount"], playCount + 1);
    EXPECT_EQ(state["score"], 0);
    EXPECT_TRUE(state["board"].empty());
    EXPECT_FALSE(state["didUseContinue"].get<bool>());
    EXPECT_FALSE(state["menus"]["menuGameOver"].get<bool>());
    EXPECT_EQ(game.Finish().status, 0);
}

// A run whose clock stands on a UTC date, as the variable tells the game.
class OnDate {
public:
    // The game gets the date from its environment, so this object has to exist before the process
    // is started.
    explicit OnDate(const std::string& date) { setenv("HEXFUSE_UTC_DATE", date.c_str(), 1); }
    // Removes the variable instead of putting an older value back, so two of these must not
    // overlap: the end of one would take the date from the other.
    ~OnDate() { unsetenv("HEXFUSE_UTC_DATE"); }
    // A copy would unset the variable at its own end while the first object still counts on it.
    OnDate(const OnDate&) = delete;
    OnDate& operator=(const OnDate&) = delete;
};

// The offered blocks as [type, numbers], the positions left out.
json Offered(const json& state) {
    json offer = json::array();
    for (const auto& block : state["blocks"])
        offer.push_back(block.is_null() ? json() : json::array({block["t"], block["nn"]}));
    return offer;
}

// Goes through the pause dialog, so the header's pause button must be within reach: no other
// dialog may be open.
void EnterDaily(DriverProcess& game) {
    game.Send("click menuBattle.OnClickPause");
    game.Send("wait 1");
    game.Send("click menuPause.OnClickDaily");
    game.Send("frames 30");
}

// What a first-fit bot is offered, move by move, in the daily game of a fresh run on the date.
std::vector<json> DailyOffers(const std::string& date, const std::string& seed) {
    // Declared before the game, so the date is set when the process starts and is removed only
    // after the game object is gone.
    const OnDate on(date);
    const std::string dir = FreshDataDir("daily-" + date + "-" + seed);
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / "prefs.json") << R"({"Setting_KeyPlayCount":4})";
    DriverProcess game({"--headless", "--seed", seed, "--data-dir", dir, "--script", "-"});
    game.Send("frames 40");
    EnterDaily(game);
    json state = game.State();
    EXPECT_EQ(state["daily"]["playing"], true);
    EXPECT_EQ(state["daily"]["date"], date);
    std::vector<json> offers;
    DriverBot bot(game, DriverBot::Input::Pointer);
    // The offer is recorded before each move, so the list also holds the one the bot could not
    // place. The loop ends after 40 moves, at the game over or when the bot finds no move.
    for (int move = 0; move < 40 && state["state"] != "GameOver"; ++move) {
        offers.push_back(Offered(state));
        if (!bot.Move(state))
            break;
    }
    EXPECT_EQ(game.Finish().status, 0);
    return offers;
}

TEST(DriverDaily, TwoRunsOnOneDatePlayOneGameAndTwoDatesDiffer) {
    const std::vector<json> first = DailyOffers("2027-01-01", "5");
    // Makes sure the comparisons below rest on a real stretch of play and not on two empty lists.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(DailyOffers("2027-01-01", "77"), first) << "the date deals the blocks, not the run's seed";
    // Same seed as the first run, so only the date can make the difference.
    EXPECT_NE(DailyOffers("2027-01-02", "5"), first);
}

TEST(DriverDaily, TheNormalGameAndItsRecordOutlastADailyGame) {
    const OnDate on("2027-05-01");
    const std::string dir = FreshDataDir("daily-keeps");
    std::filesystem::create_directories(dir);
    // The last daily game was on the day before the run's date with a streak of 2, so finishing
    // one now must give 3.
    std::ofstream(std::filesystem::path(dir) / "prefs.json")
        << R"({"Setting_KeyPlayCount":4,"Setting_KeyRecord":"900","DailyGame_KeyStreak":2,)"
        << R"("DailyGame_KeyLastDate":"2027-04-30"})";
    DriverProcess game({"--headless", "--seed", "8", "--data-dir", dir, "--script", "-"});
    game.Send("frames 40");
    json state = game.State();
    DriverBot bot(game, DriverBot::Input::Pointer);
    for (int move = 0; move < 3; ++move)
        ASSERT_TRUE(bot.Move(state));
    // The normal game after three moves, against which the board, offer, score and play count are
    // compared at the end.
    const json normal = state;
    ASSERT_EQ(normal["savedGame"], "") << "nothing is stored while the game plays";

    EnterDaily(game);
    state = game.State();
    // Entering the daily game stores the normal one. This string must stay the same through the
    // daily game's move, pause and end.
    const std::string stored = state["savedGame"];
    EXPECT_NE(stored, "");
    EXPECT_TRUE(state["board"].empty());
    ASSERT_TRUE(bot.Move(state));
    game.Send("pause");
    EXPECT_EQ(game.State()["savedGame"], stored) << "the daily game is not stored";
    game.Send("resume");
    bot.UntilGameOver(state);
    ASSERT_EQ(state["state"], "GameOver");
    game.Send("wait 3");
    // Declines the continue, so the daily game ends here and its game-over screen follows.
    game.Send("click menuContinue.OnTouchBtn_Close");
    game.Send("wait 5");
    state = game.State();
    EXPECT_TRUE(state["menus"]["menuGameOver"].get<bool>());
    // The stored values held no daily best, so the first score of the date becomes it, while the
    // normal record stays at 900.
    EXPECT_EQ(state["daily"]["best"], state["score"]);
    EXPECT_EQ(state["daily"]["streak"], 3);
    EXPECT_EQ(state["daily"]["lastDate"], "2027-05-01");
    EXPECT_EQ(state["record"], 900);
    EXPECT_EQ(state["playCount"], normal["playCount"]);
    EXPECT_EQ(state["savedGame"], stored);

    // Leads back to the stored normal game instead of starting a new one, so the play count does
    // not rise.
    game.Send("click menuGameOver.OnTouchBtnDaily");
    game.Send("frames 30");
    state = game.State();
    EXPECT_EQ(state["daily"]["playing"], false);
    EXPECT_EQ(state["board"], normal["board"]);
    EXPECT_EQ(Offered(state), Offered(normal));
    EXPECT_EQ(state["score"], normal["score"]);
    EXPECT_EQ(state["playCount"], normal["playCount"]);
    EXPECT_EQ(game.Finish().status, 0);
}

}  // namespace
