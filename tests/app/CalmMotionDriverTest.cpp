// Calm motion through the script driver of the real binary: the same script plays to the same state
// lines, frame by frame, with calm motion on as with it off, but for where things are drawn (the
// merges, the game over, the continue's countdown, the game-over screen's coins, the shop and the pause
// dialog keep their timing), and a block that does not fit stays in its slot rather than shaking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/DriverProcess.h"
#include "tests/support/LastSlotGame.h"

using hexfuse::testing::DriverProcess;
using hexfuse::testing::LastSlotGame;
using hexfuse::testing::RunScript;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

fs::path DataDir(const std::string& name, const std::string& savedGame, bool calm) {
    const fs::path dir = fs::temp_directory_path() /
                         ("hexfuse-calm-" + name + (calm ? "-on-" : "-off-") + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    json prefs = {{"Setting_KeyPlayCount", 4}, {"Setting_KeySavedGameData", savedGame}};
    // Off is the default where the system asks for nothing.
    if (calm)
        prefs["Setting_KeyCalmMotion"] = 1;
    std::ofstream(dir / "prefs.json") << prefs.dump();
    return dir;
}

// A state line every other frame for that long.
std::string Watch(double seconds) {
    std::string script;
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
        script += "frames 2\nstate\n";
    return script;
}

const std::string kDropOnCentre =
    "down -2.8 -9\nframes 1\nmove -2.3 -9\nframes 3\nmove 0 -4.8\nframes 2\nup\n";

// The state lines without what only says where things are drawn: the boxes a finger can press, which
// a pulsing button's zoom changes.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        json state = json::parse(line);
        state.erase("targets");
        lines.push_back(state.dump());
    }
    return lines;
}

TEST(CalmMotionDriver, TheStateLinesAreTheSameWithCalmMotionOnAsOff) {
    json chain = json::parse(LastSlotGame(0, 4));
    chain["board"] = json::array();
    for (const auto& [r, c, n] : {std::array{2, 1, 1}, {2, 3, 1}, {1, 1, 2}, {1, 2, 2}, {3, 1, 3}, {3, 2, 3}})
        chain["board"].push_back({{"r", r}, {"c", c}, {"n", n}});
    chain["blocks"] = {{{"id", 0}, {"t", 1}, {"nn", {1}}}};
    struct Case {
        const char* name;
        std::string savedGame;
        std::string script;
        const char* counted;  // a member of the last line's statistics that the script must have raised
        int least;
    };
    const Case cases[] = {
        {"a chain of merges, the shop and the pause dialog", chain.dump(),
         "wait 1\n" + kDropOnCentre + Watch(3) + "click menuBattle.OnClickShop\n" + Watch(3) +
             "click menuShop.Hide\n" + Watch(1) + "click menuBattle.OnClickPause\n" + Watch(2) +
             "click menuPause.OnClickResume\n" + Watch(1),
         "merges", 3},
        {"the game over, the continue's countdown and the video's coins", LastSlotGame(300, 6, false),
         "wait 1\n" + kDropOnCentre + Watch(18) + "click menuGameOver.OnTouchBtnReward\n" + Watch(1) +
             "ad finish\n" + Watch(3),
         "played", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> runs[2];
        for (const bool calm : {false, true}) {
            const fs::path dir = DataDir("lines", c.savedGame, calm);
            const auto ended = RunScript(
                {"--headless", "--seed", "9", "--data-dir", dir.string(), "--script", "-"}, c.script);
            ASSERT_EQ(ended.status, 0)
                << ended.err.substr(ended.err.size() > 600 ? ended.err.size() - 600 : 0);
            runs[calm] = Lines(ended.out);
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        ASSERT_GT(runs[0].size(), 100u);
        for (std::size_t i = 0; i < runs[0].size(); ++i)
            ASSERT_EQ(runs[0][i], runs[1][i]) << "line " << i;
        const json last = json::parse(runs[1].back());
        EXPECT_GE(last["stats"][c.counted], c.least) << "the script played what it meant to";
    }
}

TEST(CalmMotionDriver, ABlockThatDoesNotFitStaysInItsSlot) {
    // Seed 5 offers a one-cell block second; once the first is on the centre, the second does not fit
    // there.
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "full motion");
        DriverProcess game({"--headless", "--seed", "5", "--data-dir", DataDir("misfit", "", calm).string(),
                            "--script", "-"});
        game.Send("frames 40");
        game.Send("key enter");
        game.Send("frames 60");
        game.Send("key 2");
        game.Send("frames 1");
        game.Send("key enter");
        double most = 0;
        for (int i = 0; i < 30; ++i) {
            game.Send("frames 1");
            const json state = game.State();
            most = std::max(most, std::fabs(state["blocks"][1]["x"].get<double>() - 2.8));
        }
        EXPECT_EQ(most > 0.05, !calm) << most;
        EXPECT_EQ(game.Finish().status, 0);
    }
}

}  // namespace
