// The statistics through the script driver of the real binary: games played to their end, one process
// after another on one data folder, the merges, explosions and chains of known moves, the time of play,
// the continue, and the dialog reached from the pause dialog by pointer and by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "tests/support/DriverBot.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/support/LastSlotGame.h"

using hexfuse::testing::DriverBot;
using hexfuse::testing::DriverProcess;
using hexfuse::testing::LastSlotGame;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// The loops below pass the same name for each of their cases, so a case's folder takes the place
// of the one before it. The prefix keeps the names of these tests apart from other suites'
// folders.
fs::path DataDir(const std::string& name) {
    return hexfuse::testing::FreshFolder("stats-" + name);
}

// Call this after Finish, as each test here does: until the process has ended, the file may not
// hold its last values. json::parse throws on a file that is missing or cut short, which fails the
// test.
json Prefs(const fs::path& dir) {
    std::ifstream in(dir / "prefs.json");
    return json::parse(in);
}

// Past the tutorial of the first start, with these values and a game to restore.
void WritePrefs(const fs::path& dir, json values, const std::string& savedGame) {
    // A play count already among the values is kept, so preferences read back from an earlier run
    // go in again unchanged. The default of 4 applies when the caller gives none.
    values["Setting_KeyPlayCount"] = values.value("Setting_KeyPlayCount", 4);
    // This is set whatever the values hold, so a saved game left over from an earlier run gives
    // way to the one asked for.
    values["Setting_KeySavedGameData"] = savedGame;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a process is started on it.
    std::ofstream(dir / "prefs.json") << values.dump();
}

// The seed is the same for each start, so two runs differ only by what the folder holds and by the
// commands sent. The script comes through Send, one command at a time.
DriverProcess Start(const fs::path& dir) {
    return DriverProcess({"--headless", "--seed", "7", "--data-dir", dir.string(), "--script", "-"});
}

// Drops the first offered block, a one-cell one, with its cell on the slot at world (x, y).
void DropFirstBlock(DriverProcess& game, float x, float y) {
    // The frame after the press lets the game see it by itself, before the pointer moves. The
    // short move of half a unit to the right then comes as a step of its own, ahead of the long
    // one to the target.
    game.Send("down -2.8 -9");
    game.Send("frames 1");
    game.Send("move -2.3 -9");
    game.Send("frames 3");
    // The held block hangs 4.8 above the pointer, so the pointer goes that much lower than the
    // slot: for the centre (0, 0) it moves to (0, -4.8). The frames after it let the block arrive
    // before the release.
    game.Send("move " + std::to_string(x) + " " + std::to_string(y - 4.8f));
    game.Send("frames 2");
    game.Send("up");
}

// What LastSlotGame needs to make a stored game that one drop ends. That drop scores nothing, so
// the stored score is also the final one.
struct Game {
    std::int64_t score;
    int biggestNumber;
};

TEST(StatisticsDriver, EveryGameCountsAtItsEndAndTheCountsOutliveTheProcess) {
    const fs::path dir = DataDir("games");
    // The second 300 with a 7 ties both the best score and the highest number, the 8 comes with a
    // low score, and the last game shows that a score of 0 still counts as a game.
    const Game games[] = {{120, 5}, {300, 7}, {90, 6}, {300, 7}, {45, 8}, {0, 2}};
    // The expected statistics are worked out here alongside the real ones. Scores are kept in the
    // order of play, the order in which lastScores is compared.
    std::vector<std::int64_t> scores;
    int highest = 0, highestGames = 0;
    json values = json::object();
    for (const Game& g : games) {
        SCOPED_TRACE("the game of score " + std::to_string(g.score));
        // The values are those the previous process stored, so each game builds on the counts of
        // the ones before it. The first starts from an empty object.
        WritePrefs(dir, values, LastSlotGame(g.score, g.biggestNumber));
        DriverProcess game = Start(dir);
        game.Send("wait 1");
        const json before = game.State();
        ASSERT_EQ(before["score"], g.score) << "the stored game is restored";
        // The score of this game joins the list only after the drop, so the size still counts just
        // the ended games.
        EXPECT_EQ(before["stats"]["played"], scores.size()) << "a game in progress is no game played yet";
        DropFirstBlock(game, 0, 0);
        game.Send("wait 4");
        const json state = game.State();
        ASSERT_TRUE(state["menus"]["menuGameOver"].get<bool>());

        scores.push_back(g.score);
        // This must run before highest is raised, since it compares with the old one. A tie adds a
        // game, a new highest starts again at 1, and a lower number changes nothing: the six games
        // give 1, 1, 1, 2, 1, 1.
        highestGames = g.biggestNumber == highest  ? highestGames + 1
                       : g.biggestNumber > highest ? 1
                                                   : highestGames;
        highest = std::max(highest, g.biggestNumber);
        // The 64-bit start value makes the whole sum 64-bit. The average drops its fraction: after
        // four games 810 / 4 gives 202, after all six 855 / 6 gives 142.
        const auto total = std::accumulate(scores.begin(), scores.end(), std::int64_t{0});
        const json& stats = state["stats"];
        EXPECT_EQ(stats["played"], scores.size());
        EXPECT_EQ(stats["best"], *std::max_element(scores.begin(), scores.end()));
        EXPECT_EQ(stats["average"], total / static_cast<std::int64_t>(scores.size()));
        EXPECT_EQ(stats["highestNumber"], highest);
        EXPECT_EQ(stats["highestNumberGames"], highestGames);
        EXPECT_EQ(stats["lastScores"], json(scores));
        // The dropped block fills the last slot without merging, so no game here adds to these two
        // counts.
        EXPECT_EQ(stats["merges"], 0);
        EXPECT_EQ(stats["explosions"], 0);
        // The record keeps its own meaning: only points scored raise it.
        EXPECT_EQ(state["record"], 0);
        // The process has to end before its preferences are read, as the next game starts from
        // that file.
        const auto ended = game.Finish();
        ASSERT_EQ(ended.status, 0) << ended.err;
        values = Prefs(dir);
    }
    EXPECT_EQ(values["Statistics_KeyPlayed"], std::size(games));
    // The list is stored as text within the preferences, hence the comparison with a string and
    // not with a JSON array.
    EXPECT_EQ(values["Statistics_KeyLastScores"], "[120,300,90,300,45,0]");
}

TEST(StatisticsDriver, MergesExplosionsAndChainsCountAsTheyHappen) {
    struct Case {
        const char* name;
        json stored;              // the statistics before the move
        std::vector<json> cells;  // [row, col, number] around the centre
        int dropped;              // the offered block's number, dropped on the centre
        // These are totals after the move, stored counts included: 10 stored merges and one new
        // make 11, while a stored longest chain of 5 stays above a new one of 1.
        int merges, explosions, chain;
    };
    // A merge takes three equal numbers, the dropped one included. In the chain the three 1s
    // become a 2 beside two 2s, those become a 3 beside two 3s, and these merge once more: three
    // merges in one chain. Three 8s count as a merge and as an explosion. In the last case only
    // two 1s meet, so nothing happens.
    const Case cases[] = {
        {"three 1s", json::object(), {{2, 1, 1}, {2, 3, 1}}, 1, 1, 0, 1},
        {"a chain of three",
         json::object(),
         {{2, 1, 1}, {2, 3, 1}, {1, 1, 2}, {1, 2, 2}, {3, 1, 3}, {3, 2, 3}},
         1,
         3,
         0,
         3},
        {"three 8s", json::object(), {{2, 1, 8}, {2, 3, 8}}, 8, 1, 1, 1},
        {"on stored counts, a shorter chain",
         {{"Statistics_KeyMerges", 10}, {"Statistics_KeyExplosions", 2}, {"Statistics_KeyLongestChain", 5}},
         {{2, 1, 1}, {2, 3, 1}},
         1,
         11,
         2,
         5},
        {"no merge", json::object(), {{2, 1, 1}, {1, 1, 2}}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = DataDir("merges");
        json board = json::array();
        for (const json& cell : c.cells)
            board.push_back({{"r", cell[0]}, {"c", cell[1]}, {"n", cell[2]}});
        // LastSlotGame supplies the other fields of a valid saved game. The board and the blocks
        // are then replaced, which leaves room on the board, so the move does not end the game.
        // The 8 matches the largest number any case uses.
        json saved = json::parse(LastSlotGame(0, 8));
        saved["board"] = board;
        // Only one block is offered, with a single number, so DropFirstBlock is sure to pick up
        // the one the case describes.
        saved["blocks"] = {{{"id", 0}, {"t", 1}, {"nn", {c.dropped}}}};
        WritePrefs(dir, c.stored, saved.dump());
        DriverProcess game = Start(dir);
        game.Send("wait 1");
        DropFirstBlock(game, 0, 0);
        game.Send("wait 3");
        const json state = game.State();
        // Back at waiting for input, the whole chain has run and the counts below are final. If
        // the move were still going on, they could be too low.
        ASSERT_EQ(state["state"], "WaittingInput");
        EXPECT_EQ(state["stats"]["merges"], c.merges);
        EXPECT_EQ(state["stats"]["explosions"], c.explosions);
        EXPECT_EQ(state["stats"]["longestChain"], c.chain);
        EXPECT_EQ(state["stats"]["played"], 0);
        ASSERT_EQ(game.Finish().status, 0);
        const json stored = Prefs(dir);
        // The default of 0 lets a key that was never written pass as a zero, so the case without a
        // merge does not depend on zeros being stored.
        EXPECT_EQ(stored.value("Statistics_KeyMerges", 0), c.merges);
        EXPECT_EQ(stored.value("Statistics_KeyExplosions", 0), c.explosions);
        EXPECT_EQ(stored.value("Statistics_KeyLongestChain", 0), c.chain);
    }
}

TEST(StatisticsDriver, PlayTimeIsTheTimeOnTheBoardAndOutlivesTheProcess) {
    const fs::path dir = DataDir("time");
    WritePrefs(dir, json::object(), LastSlotGame(10, 4));
    {
        DriverProcess game = Start(dir);
        game.Send("wait 6");
        // Behind the pause dialog the clock stands still.
        game.Send("click menuBattle.OnClickPause");
        // Were the pause counted, these 30 seconds would carry the time far past the upper bound
        // of 10.
        game.Send("wait 30");
        game.Send("click menuPause.OnClickResume");
        game.Send("wait 4");
        // 6 s, the tap's zoom before the dialog opens, and 4 s less the 0.7 s of the dialog going up.
        const json state = game.State();
        // 6 + 4 - 0.7 makes 9.3 seconds, and the short zoom of the tap comes on top. The bounds
        // leave room for that and for the cut to whole seconds.
        EXPECT_GE(state["stats"]["playSeconds"], 9);
        EXPECT_LE(state["stats"]["playSeconds"], 10);
        // Quitting pauses the game first, which stores the game and its time.
        ASSERT_EQ(game.Finish().status, 0);
    }
    EXPECT_GE(Prefs(dir)["Statistics_KeyPlaySeconds"], 9);
    // The second process takes up both the stored game and its time, so its clock goes on from the
    // 9 or 10 seconds reached above.
    DriverProcess game = Start(dir);
    game.Send("wait 5");
    DropFirstBlock(game, 0, 0);
    // The game-over screen and its wait are no play.
    game.Send("wait 20");
    const json state = game.State();
    ASSERT_TRUE(state["menus"]["menuGameOver"].get<bool>());
    // At least 9 stored seconds and 5 more make 14, and the few frames of the drop fit below 16.
    // Counting the 20 seconds after the drop would give more than 30.
    EXPECT_GE(state["stats"]["playSeconds"], 14);
    EXPECT_LE(state["stats"]["playSeconds"], 16);
    EXPECT_EQ(state["stats"]["played"], 1);
    ASSERT_EQ(game.Finish().status, 0);
}

TEST(StatisticsDriver, AGameContinuedAfterItsGameOverIsOneGame) {
    const fs::path dir = DataDir("continue");
    // The false sets this stored game apart from the others: here the drop leads to the offer to
    // continue, not straight to the game-over screen.
    WritePrefs(dir, json::object(), LastSlotGame(500, 6, false));
    DriverProcess game = Start(dir);
    game.Send("wait 1");
    DropFirstBlock(game, 0, 0);
    game.Send("wait 2");
    json state = game.State();
    ASSERT_TRUE(state["menus"]["menuContinue"].get<bool>());
    EXPECT_EQ(state["stats"]["played"], 0) << "the continue is still on offer";
    // The button only starts the ad. The game goes on once the ad is reported as finished, so the
    // two commands must come in this order.
    game.Send("click menuContinue.OnTouchBtn_WatchAds");
    game.Send("ad finish");
    game.Send("wait 1.5");
    state = game.State();
    ASSERT_EQ(state["state"], "WaittingInput");
    DriverBot bot(game, DriverBot::Input::Pointer);
    // The bot plays on in the same process and keeps the state up to date, which the next check
    // relies on.
    bot.UntilGameOver(state);
    ASSERT_EQ(state["state"], "GameOver");
    game.Send("wait 4");
    state = game.State();
    ASSERT_TRUE(state["menus"]["menuGameOver"].get<bool>());
    const json& stats = state["stats"];
    EXPECT_EQ(stats["played"], 1);
    // A single entry with the final score shows that the first end, at 500, left none of its own.
    EXPECT_EQ(stats["lastScores"], json::array({state["score"]}));
    EXPECT_EQ(stats["best"], state["score"]);
    EXPECT_GT(state["score"], 500);
    EXPECT_GE(stats["merges"], 1) << "the bot's moves merged";
    EXPECT_EQ(game.Finish().status, 0);
}

TEST(StatisticsDriver, HostileStoredValuesAreRefusedAndReplacedByTheNextGame) {
    struct Case {
        const char* key;
        json value;
        // The name under which the state line shows the value stored under the key. It can differ
        // from the key: a refused total shows up in the average.
        const char* member;
        json read;          // what the state line shows for it
        json afterTheGame;  // once a game of score 70 and highest number 5 has ended
    };
    // Among the refused are negative numbers, text that is no number, a list cut short, one with a
    // fraction and one of 31 entries. 9007199254740993 is 2^53 + 1, the first whole number a
    // double cannot hold. With the total refused, the average after the game is 70 / 1. The braces
    // around 70 make a JSON array of one.
    const Case cases[] = {
        {"Statistics_KeyPlayed", -3, "played", 0, 1},
        {"Statistics_KeyBestScore", "12abc", "best", 0, 70},
        {"Statistics_KeyBestScore", "9007199254740993", "best", 0, 70},
        {"Statistics_KeyTotalScore", "-40", "average", 0, 70},
        {"Statistics_KeyHighestNumber", 9, "highestNumber", 0, 5},
        {"Statistics_KeyMerges", "many", "merges", 0, 0},
        {"Statistics_KeyPlaySeconds", -100, "playSeconds", 0, 1},
        {"Statistics_KeyLastScores", "[1,2", "lastScores", json::array(), {70}},
        {"Statistics_KeyLastScores", "[1.5]", "lastScores", json::array(), {70}},
        {"Statistics_KeyLastScores", "[-1]", "lastScores", json::array(), {70}},
        {"Statistics_KeyLastScores", json(std::vector<int>(31, 5)).dump(), "lastScores", json::array(), {70}},
        {"Statistics_KeyLastScores", "{\"a\":1}", "lastScores", json::array(), {70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        const fs::path dir = DataDir("hostile");
        WritePrefs(dir, {{c.key, c.value}}, LastSlotGame(70, 5));
        DriverProcess game = Start(dir);
        game.Send("wait 1");
        // Read before the game ends, so this shows what the start made of the stored value, not
        // what the game replaced it with.
        EXPECT_EQ(game.State()["stats"][c.member], c.read);
        // One game of 1 s and more on the board.
        game.Send("wait 1");
        DropFirstBlock(game, 0, 0);
        game.Send("wait 4");
        const json state = game.State();
        ASSERT_TRUE(state["menus"]["menuGameOver"].get<bool>());
        // The time on the board includes the frames of the drop, so it is checked as a lower
        // bound. The other members have exact values.
        if (std::string(c.member) == "playSeconds")
            EXPECT_GE(state["stats"][c.member], c.afterTheGame);
        else
            EXPECT_EQ(state["stats"][c.member], c.afterTheGame);
        const auto ended = game.Finish();
        EXPECT_EQ(ended.status, 0);
        // Refusing a value is not silent: the error output must name the key it was stored under.
        EXPECT_NE(ended.err.find(c.key), std::string::npos) << "a warning names it: " << ended.err;
    }
}

using Names = std::vector<std::string>;

TEST(StatisticsDriver, TheDialogOpensFromThePauseDialogByPointerAndByKeys) {
    const fs::path dir = DataDir("dialog");
    WritePrefs(dir, {{"Statistics_KeyPlayed", 2}, {"Statistics_KeyLastScores", "[30,50]"}}, "");
    DriverProcess game = Start(dir);
    game.Send("wait 1");
    game.Send("click menuBattle.OnClickPause");
    game.Send("wait 1");
    const json buttons = game.State()["buttons"];
    // The statistics button has to be on offer before it is clicked, so a missing button fails
    // here and not as a puzzling state later.
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "menuPause.OnClickStatistics"), buttons.end());
    game.Send("click menuPause.OnClickStatistics");
    json state = game.State();
    EXPECT_TRUE(state["menus"]["menuStatistics"].get<bool>());
    EXPECT_TRUE(state["menus"]["menuPause"].get<bool>()) << "it stays open under the statistics";
    // Both dialogs are open, yet only the upper one's button is listed, so the pause dialog's
    // buttons cannot be pressed through it.
    EXPECT_EQ(state["buttons"], Names{"menuStatistics.OnClickClose"});
    game.Send("click menuStatistics.OnClickClose");
    state = game.State();
    EXPECT_FALSE(state["menus"]["menuStatistics"].get<bool>());
    EXPECT_TRUE(state["menus"]["menuPause"].get<bool>());

    // The keys: the first one shows the ring on the main button, the arrows walk down past Restart and
    // the daily game to the statistics key, Enter presses it and Escape closes the statistics again.
    for (const char* key : {"down", "down", "down", "down"}) {
        // Four presses in all: one brings up the ring, three walk past two buttons to the third.
        // The frames between let each press be handled before the next.
        game.Send(std::string("key ") + key);
        game.Send("frames 2");
    }
    EXPECT_EQ(game.State()["keys"]["focus"], "menuPause.OnClickStatistics");
    game.Send("key enter");
    game.Send("wait 0.5");
    EXPECT_TRUE(game.State()["menus"]["menuStatistics"].get<bool>());
    game.Send("key escape");
    game.Send("wait 0.5");
    state = game.State();
    // Escape closes only the topmost dialog. If it reached the pause dialog as well, the next
    // check would fail.
    EXPECT_FALSE(state["menus"]["menuStatistics"].get<bool>());
    EXPECT_TRUE(state["menus"]["menuPause"].get<bool>());
    EXPECT_EQ(game.Finish().status, 0);
}

}  // namespace
