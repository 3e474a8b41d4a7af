// The script driver on the real binary: the state line, errors, the preferences file across runs, and
// bots that play through a pipe, reading each state before the next move.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleCtrl.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/StateBoard.h"

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using hexfuse::testing::DriverProcess;
using hexfuse::testing::RunScript;
using hexfuse::testing::SlotFree;
using nlohmann::json;

namespace {

// Gives a path that holds nothing yet: whatever an earlier run left there is removed, but the
// folder itself is not made, so a caller that needs it creates it. The process id keeps test
// processes running side by side apart. Within one process the same name gives the same path and
// empties it again, so call this once per folder whose contents must last.
std::string FreshDataDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hexfuse-driver-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(Driver, StateAfterSixtyFrames) {
    const auto ended =
        RunScript({"--headless", "--data-dir", FreshDataDir("state"), "--script", "-"}, "frames 60\nstate\n");
    EXPECT_EQ(ended.status, 0) << ended.err;
    // json::parse takes a single document, so a second line of output would fail there with a less
    // telling message; the count is checked first.
    ASSERT_EQ(std::count(ended.out.begin(), ended.out.end(), '\n'), 1) << ended.out;
    const json state = json::parse(ended.out);
    EXPECT_EQ(state["frame"], 60);
    // Sixty frames come to exactly one second, so a headless frame steps 1/60 s, however long the
    // run really takes.
    EXPECT_DOUBLE_EQ(state["time"].get<double>(), 1.0);
    EXPECT_EQ(state["scene"], "Battle");
}

TEST(Driver, ABadLineStopsTheRunNamingIt) {
    struct Case {
        const char* script;
        const char* line;
    };
    for (const Case& c :
         {Case{"frames 2\nbogus\n", "line 2"}, Case{"# comment\n\nframes x\n", "line 3"},
          Case{"down 1\n", "line 1"}, Case{"shot out.png\n", "line 1"},
          Case{"click menuBattle.NoSuchHandler\n", "line 1"},
          // Numbers past the range would overflow into zero frames or an infinite pointer.
          Case{"frames 9223372036854775807\n", "line 1"}, Case{"frames 1\nframes 1e19\n", "line 2"},
          Case{"wait 1e300\n", "line 1"}, Case{"frames 10000001\n", "line 1"},
          Case{"frames 40\ndown -2.8 -9\nmove 1e37 0\n", "line 3"}, Case{"down 0 -1e7\n", "line 1"}}) {
        const auto ended =
            RunScript({"--headless", "--data-dir", FreshDataDir("bad"), "--script", "-"}, c.script);
        // Status 2 means a script line that could not be carried out; a run that is refused its
        // data folder ends with 1 instead.
        EXPECT_EQ(ended.status, 2) << c.script;
        EXPECT_NE(ended.err.find(c.line), std::string::npos) << c.script << ended.err;
    }
}

// What a shell gives the game: the binary with stdin from a file of the test's choosing.
DriverProcess::Ended RunWithStdinFrom(const std::vector<std::string>& arguments, const std::string& input) {
    // Here the fresh path names a file, not a folder: the shell creates it when it redirects the
    // error output.
    const std::string err = FreshDataDir("stdin-err");
    // With exec the binary takes the shell's place, so the status that std::system returns is the
    // binary's own. The single quotes keep paths with spaces whole; no argument may contain a
    // single quote itself.
    std::string command = std::string("exec '") + HEXFUSE_BINARY + "'";
    for (const std::string& a : arguments)
        command += " '" + a + "'";
    command += " <'" + input + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    std::ifstream errors(err);
    std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    std::filesystem::remove(err);
    // A run ended by a signal gives -1, which matches no expected status. Standard output is not
    // captured on this path, so the out field is empty whatever the run printed.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", text};
}

TEST(Driver, AScriptThatCannotBeReadStopsTheRunSayingWhy) {
    const std::string folder = FreshDataDir("unreadable");
    std::filesystem::create_directories(folder);
    // Exactly at the bound of 4096. The case past it puts '#' before 4096 letters, which makes
    // 4097. The case at the bound uses this line twice, once ended by a newline and once by the
    // end of the input.
    const std::string longest(4096, '#');
    struct Case {
        const char* what;
        std::string script;  // the --script argument
        std::string input;   // the script on standard input, or the file standard input reads
        int status;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a folder", folder, "", 2, {"line 1", folder, "Is a directory"}},
        {"a folder on standard input", "-", folder, 2, {"line 1", "standard input", "Is a directory"}},
        {"a line past the bound",
         "-",
         "frames 1\n#" + std::string(4096, 'x') + "\nstate\n",
         2,
         {"line 2", "longer than 4096 characters"}},
        {"a line at the bound", "-", "frames 1\n" + longest + "\n" + longest, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> arguments = {"--headless", "--data-dir", FreshDataDir("unread-data"),
                                                    "--script", c.script};
        // The input field has two meanings: when it is the folder it is a path the shell opens as
        // standard input, otherwise it is script text sent to the process. The first case names
        // the folder in --script, so it goes through RunScript with empty text.
        const auto ended = c.script == "-" && c.input == folder ? RunWithStdinFrom(arguments, c.input)
                                                                : RunScript(arguments, c.input);
        EXPECT_EQ(ended.status, c.status) << ended.err;
        for (const std::string& words : c.said)
            EXPECT_NE(ended.err.find(words), std::string::npos) << words << " in: " << ended.err;
        EXPECT_EQ(ended.out, "") << "nothing after the line that stopped the run";
    }
}

TEST(Driver, ASettingsFileThatCannotBeUsedIsAWarningAndTheGamePlays) {
    const std::string folder = FreshDataDir("settings");
    // The order matters: the first run creates the data folder, so the second path is a folder
    // that exists and not just another missing file.
    for (const std::string& path : {folder + "/missing.json", folder, std::string()}) {
        SCOPED_TRACE(path);
        const auto ended = RunScript(
            {"--headless", "--data-dir", folder, "--settings", path, "--script", "-"}, "frames 60\nstate\n");
        EXPECT_EQ(ended.status, 0) << ended.err;
        EXPECT_NE(ended.err.find("keeping the built-in deployment settings"), std::string::npos) << ended.err;
        EXPECT_EQ(json::parse(ended.out)["scene"], "Battle");
    }
}

TEST(Driver, ThePlayCountSurvivesARestartOfTheProcess) {
    // Made once, outside the loop: a fresh folder for each run would wipe the count, and the
    // second run would report 1 again.
    const std::string dir = FreshDataDir("restart");
    for (int expected : {1, 2}) {
        const auto ended = RunScript({"--headless", "--data-dir", dir, "--script", "-"}, "frames 5\nstate\n");
        ASSERT_EQ(ended.status, 0) << ended.err;
        EXPECT_EQ(json::parse(ended.out)["playCount"], expected);
    }
    std::ifstream prefs(std::filesystem::path(dir) / "prefs.json");
    const json stored = json::parse(prefs);
    EXPECT_EQ(stored["Setting_KeyPlayCount"], 2);
}

// A data folder past the first start, whose tutorial a bot does not play.
std::string PlayedDataDir(const std::string& name) {
    const std::string dir = FreshDataDir(name);
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // game starts on the folder. The next start counts itself too, so such a game plays as number
    // 2.
    std::ofstream(std::filesystem::path(dir) / "prefs.json") << R"({"Setting_KeyPlayCount":1})";
    return dir;
}

// A bot's hands: drags offer slot k's block so that its first cell lands on the slot.
class Bot {
public:
    // The seed fixes the offers, so a test meets the same blocks on each run. The 40 frames take
    // the game past its start, so that the first State already lists blocks to drag. Bots share
    // one folder name, and building one empties that folder, so two must not be alive at once in a
    // process.
    explicit Bot(std::uint64_t seed)
        : game_({"--headless", "--seed", std::to_string(seed), "--data-dir", PlayedDataDir("bot"), "--script",
                 "-"}) {
        game_.Send("frames 40");
    }
    json State() { return game_.State(); }
    DriverProcess& Game() { return game_; }

    // The slot of a block's second cell when its first lies on c (a new block is not turned).
    static std::optional<Coor> Second(const json& block, Coor c) {
        if (block["t"] != 2)
            return std::nullopt;
        return BattleCtrl::GetRCoorOf(c);
    }
    // A one-cell block needs only c free; a two-cell block needs the neighbour as well, which for
    // a slot at the edge may lie off the board.
    static bool Fits(const json& state, const json& block, Coor c) {
        const auto second = Second(block, c);
        return SlotFree(state, c) && (!second || SlotFree(state, *second));
    }

    json Drop(const json& block, Coor c) {
        const float x0 = block["x"], y0 = block["y"];
        const engine::Vec3 slot = BattleCtrl::GetCellPos(c.Row, c.Col);
        // The block's x is its centre, and the first cell of a two lies half a hex to the left of
        // it. Subtracting this negative offset puts the centre half a hex right of the slot, so
        // the first cell is on it.
        const float offset = block["t"] == 2 ? -BattleCtrl::HexWidth / 2 : 0;
        Send("down " + Num(x0) + " " + Num(y0));
        Send("frames 1");
        // A press let go where it began turns the block, so this small move first makes the press
        // a drag.
        Send("move " + Num(x0 + 0.5f) + " " + Num(y0));
        Send("frames 3");
        // The dragged block rides 4.8 above the pointer, so the pointer stops that far below the
        // slot: for a slot at y 2 it goes to -2.8.
        Send("move " + Num(slot.x - offset) + " " + Num(slot.y - 4.8f));
        Send("frames 2");
        Send("up");
        // The move is over when the battle waits for input again.
        for (int i = 0; i < 100; ++i) {
            // At most 100 rounds of 6 frames, which is ten seconds of game time. Past that the
            // failure is recorded and the last state returned, since a fatal assertion cannot be
            // used in a function that returns a value.
            Send("frames 6");
            json state = State();
            if (state["state"] == "WaittingInput")
                return state;
        }
        ADD_FAILURE() << "the move never ended";
        return State();
    }

private:
    void Send(const std::string& command) { game_.Send(command); }
    static std::string Num(float v) { return std::to_string(v); }
    DriverProcess game_;
};

TEST(Driver, ABotDropsATwoBetweenTwoTwos) {
    // A seed whose offer brings three single 2s before the harmless places run out.
    Bot bot(7);
    // Single 2s go to the targets in turn; everything else where it cannot join them: no 2 beside a
    // target, no 3 beside the middle one.
    const std::vector<Coor> targets = {{2, 1}, {2, 3}, {2, 2}};
    // True when b is one of the slots next to a; a slot does not count as touching itself, which
    // is why harmless compares for equality separately.
    auto touches = [](Coor a, Coor b) {
        const auto n = BattleCtrl::GetNeighbourCoors(a);
        return std::find(n.begin(), n.end(), b) != n.end();
    };
    // Nothing may take a target's own slot. A 2 beside a target could merge too early, and a 3
    // beside the middle one could join the 3 that the last drop makes there.
    auto harmless = [&](Coor c, int number) {
        for (Coor t : targets)
            if (c == t || (number == 2 && touches(c, t)) || (number == 3 && touches(c, targets[2])))
                return false;
        return true;
    };
    // Both the index of the next target and the number of 2s already placed.
    std::size_t next = 0;
    json state = bot.State();
    for (int move = 0; move < 60 && next < targets.size(); ++move) {
        std::optional<json> chosen;
        Coor where;
        // No check that the target is free: harmless refuses all three targets to other blocks, so
        // each stays empty until its own 2 comes.
        for (const auto& block : state["blocks"]) {
            if (!block.is_null() && block["t"] == 1 && block["nn"][0] == 2) {
                chosen = block;
                where = targets[next];
                break;
            }
        }
        // Runs its course even when a single 2 was found, but a set chosen skips each remaining
        // pair, so the first harmless fit is the one kept.
        for (const auto& block : state["blocks"]) {
            for (Coor c : BattleCtrl::AllSlots()) {
                if (chosen || block.is_null() || !Bot::Fits(state, block, c) || !harmless(c, block["nn"][0]))
                    continue;
                const auto second = Bot::Second(block, c);
                // The second cell of a two must be harmless by its own number: a 1-2 block may
                // have its 1 beside a target but not its 2.
                if (second && !harmless(*second, block["nn"][1]))
                    continue;
                chosen = block;
                where = c;
            }
        }
        ASSERT_TRUE(chosen) << "no harmless place is left; try another seed: " << state.dump();
        const std::int64_t before = state["score"];
        state = bot.Drop(*chosen, where);
        // Only a single 2 can have been sent to a target, so the place alone tells that one was
        // laid.
        if (where == targets[next]) {
            ++next;
            if (next == targets.size()) {
                EXPECT_EQ(state["score"].get<std::int64_t>() - before, 6);
                // The two outer 2s are gone and their slots free again; the merged number stays
                // where the last block was dropped. A board entry is row, column, number, so a 3
                // in the middle reads 2, 2, 3.
                EXPECT_TRUE(SlotFree(state, {2, 1}) && SlotFree(state, {2, 3}));
                bool threeAtDrop = false;
                for (const auto& cell : state["board"])
                    threeAtDrop |= cell == json::array({2, 2, 3});
                EXPECT_TRUE(threeAtDrop) << state["board"].dump();
            }
        }
    }
    EXPECT_EQ(next, targets.size()) << "the bot never got its three 2s";
    EXPECT_EQ(bot.Game().Finish().status, 0);
}

TEST(Driver, ABotPlaysAWholeGameUntilNothingFits) {
    Bot bot(5);
    json state = bot.State();
    std::int64_t score = 0;
    int moves = 0;
    for (; moves < 200; ++moves) {
        std::optional<json> chosen;
        Coor where;
        // The loops do not break; the test on chosen keeps the first fit, by offer slot first and
        // then by the order of AllSlots.
        for (const auto& block : state["blocks"])
            for (Coor c : BattleCtrl::AllSlots())
                if (!chosen && !block.is_null() && Bot::Fits(state, block, c)) {
                    chosen = block;
                    where = c;
                }
        if (!chosen)
            break;
        state = bot.Drop(*chosen, where);
        // A full board has 19 cells, so more would mean a slot listed twice or one off the board.
        ASSERT_LE(state["board"].size(), 19u);
        for (const auto& cell : state["board"]) {
            EXPECT_TRUE(Coor(cell[0], cell[1]).IsValid(5, 5));
            EXPECT_GE(cell[2], 1);
            EXPECT_LE(cell[2], 8);
        }
        EXPECT_GE(state["score"].get<std::int64_t>(), score) << "the score never goes down";
        score = state["score"];
        // The bot's folder stores a play count but no record, so the record starts from nothing
        // and follows the score after each move.
        EXPECT_EQ(state["record"].get<std::int64_t>(), score) << "the first game's score is the record";
    }
    EXPECT_GT(moves, 10) << "a first-fit bot fills most of the board before nothing fits";
    EXPECT_GT(score, 0);
    EXPECT_EQ(bot.Game().Finish().status, 0);
}

}  // namespace
