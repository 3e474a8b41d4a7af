// The saved game across processes of the real binary: a game paused and quit comes back in the next
// run, and a system shutting the game down (SIGTERM) stores it too.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "battle/BattleCtrl.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/Files.h"
#include "tests/support/StateBoard.h"

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using hexfuse::testing::DriverProcess;
using hexfuse::testing::SlotFree;
using nlohmann::json;

namespace {

// A data folder whose preferences are already past the first start, so no tutorial runs.
std::string DataDir(const std::string& name, const json& more = json::object()) {
    const auto dir = hexfuse::testing::FreshFolder("saved-" + name);
    json prefs = {{"Setting_KeyPlayCount", 4}};
    prefs.update(more);
    std::ofstream(dir / "prefs.json") << prefs.dump();
    return dir.string();
}

json StoredPrefs(const std::string& dir) {
    std::ifstream in(std::filesystem::path(dir) / "prefs.json");
    return json::parse(in);
}

DriverProcess Start(const std::string& dir, int seed) {
    return DriverProcess({"--headless", "--seed", std::to_string(seed), "--data-dir", dir, "--script", "-"});
}

// Drops the first offered block that fits on the first slot where it fits (an unturned block's second
// cell is the right neighbour) and waits for the move to end.
json PlayFirstFit(DriverProcess& game, const json& state) {
    for (const auto& block : state["blocks"]) {
        if (block.is_null() || block["rot"] != 0)
            continue;
        for (Coor c : BattleCtrl::AllSlots()) {
            const bool two = block["t"] == 2;
            if (!SlotFree(state, c) || (two && !SlotFree(state, BattleCtrl::GetRCoorOf(c))))
                continue;
            const float x0 = block["x"], y0 = block["y"];
            const engine::Vec3 slot = BattleCtrl::GetCellPos(c.Row, c.Col);
            const float offset = two ? -BattleCtrl::HexWidth / 2 : 0;
            game.Send("down " + std::to_string(x0) + " " + std::to_string(y0));
            game.Send("frames 1");
            game.Send("move " + std::to_string(x0 + 0.5f) + " " + std::to_string(y0));
            game.Send("frames 3");
            game.Send("move " + std::to_string(slot.x - offset) + " " + std::to_string(slot.y - 4.8f));
            game.Send("frames 2");
            game.Send("up");
            for (int i = 0; i < 100; ++i) {
                game.Send("frames 6");
                json next = game.State();
                if (next["state"] == "WaittingInput")
                    return next;
            }
            ADD_FAILURE() << "the move never ended";
            return game.State();
        }
    }
    ADD_FAILURE() << "nothing fits: " << state.dump();
    return state;
}

// The parts of the state line that a saved game carries.
json Game(const json& state) {
    json blocks = json::array();
    for (const auto& b : state["blocks"])
        blocks.push_back(b.is_null() ? json() : json{{"id", b["id"]}, {"t", b["t"]}, {"nn", b["nn"]}});
    return {{"board", state["board"]},
            {"blocks", blocks},
            {"score", state["score"]},
            {"priceRemoveCell", state["priceRemoveCell"]},
            {"priceChangeBlocks", state["priceChangeBlocks"]},
            {"didUseContinue", state["didUseContinue"]},
            {"biggestNumber", state["biggestNumber"]}};
}

TEST(SavedGameDriver, APausedAndQuitGameComesBackInTheNextProcess) {
    const std::string dir = DataDir("roundtrip");
    json before;
    std::string stored;
    {
        DriverProcess game = Start(dir, 11);
        game.Send("frames 40");
        json state = game.State();
        for (int move = 0; move < 4; ++move)
            state = PlayFirstFit(game, state);
        // A turned block is stored unturned, its numbers in the same order.
        for (int k = 0; k < 2; ++k) {
            if (state["blocks"][k]["t"] == 2) {
                game.Send("down " + std::to_string(state["blocks"][k]["x"].get<float>()) + " -9");
                game.Send("frames 1");
                game.Send("up");
                game.Send("frames 12");
            }
        }
        game.Send("pause");
        state = game.State();
        before = Game(state);
        stored = state["savedGame"];
        ASSERT_FALSE(stored.empty());
        EXPECT_FALSE(state["board"].empty());
        game.Send("quit");
        EXPECT_EQ(game.Finish().status, 0);
    }
    EXPECT_EQ(StoredPrefs(dir)["Setting_KeySavedGameData"], stored);
    const json doc = json::parse(stored);
    EXPECT_EQ(doc["board"].size(), before["board"].size());

    DriverProcess game = Start(dir, 99);
    game.Send("frames 40");
    json state = game.State();
    EXPECT_EQ(Game(state), before) << "board, blocks in their cell order, score, prices";
    for (const auto& b : state["blocks"])
        EXPECT_EQ(b["rot"], 0);
    EXPECT_EQ(state["savedGame"], stored) << "kept until the next pause or resume";
    game.Send("resume");
    EXPECT_EQ(game.State()["savedGame"], "");
    EXPECT_EQ(game.Finish().status, 0);
}

TEST(SavedGameDriver, EveryStoredValueIsPlayedOnInTheNextProcess) {
    const json doc = {
        {"score", 120},
        {"didUseContinue", true},
        {"priceRemoveCell", 400},
        {"priceChangeBlocks", 200},
        {"biggestNumber", 4},
        {"windowGenMN", 12},
        {"countForGenList", 5},
        {"listCheckingGenMN", {0, 1, 0, 0}},
        {"board", {{{"r", 0}, {"c", 0}, {"n", 4}}, {{"r", 4}, {"c", 2}, {"n", 3}}}},
        {"blocks", {{{"id", 0}, {"t", 1}, {"nn", {1}}}, {{"id", 1}, {"t", 2}, {"nn", {3, 2}}}}}};
    const std::string dir = DataDir("values", {{"Setting_KeySavedGameData", doc.dump()}});
    DriverProcess game = Start(dir, 3);
    game.Send("frames 40");
    json state = game.State();
    EXPECT_EQ(state["score"], 120);
    EXPECT_EQ(state["priceRemoveCell"], 400);
    EXPECT_EQ(state["didUseContinue"], true);
    PlayFirstFit(game, state);
    // The new snapshot is made from the controller's fields, so each value went through them.
    game.Send("pause");
    const json after = json::parse(game.State()["savedGame"].get<std::string>());
    for (const char* key : {"score", "didUseContinue", "priceRemoveCell", "priceChangeBlocks",
                            "biggestNumber", "windowGenMN", "countForGenList", "listCheckingGenMN"})
        EXPECT_EQ(after[key], doc[key]) << key;
    EXPECT_EQ(after["board"].size(), 3u);
    EXPECT_EQ(game.Finish().status, 0);
}

TEST(SavedGameDriver, AReaderThatClosesTheStateLinesEndsTheRunWithTheGameStored) {
    const std::string dir = DataDir("closed-output");
    DriverProcess game = Start(dir, 5);
    game.Send("frames 40");
    const json state = PlayFirstFit(game, game.State());
    game.CloseOutput();
    game.Send("state");
    const auto ended = game.Finish();
    // Not killed on the way: the run says why it ended, with the status of a line it could not carry out.
    EXPECT_EQ(ended.status, 2) << ended.err;
    EXPECT_NE(ended.err.find("cannot write the state line"), std::string::npos) << ended.err;
    const std::string stored = StoredPrefs(dir).value("Setting_KeySavedGameData", "");
    ASSERT_FALSE(stored.empty()) << "paused before it ended";
    EXPECT_EQ(json::parse(stored)["board"].size(), state["board"].size());
}

TEST(SavedGameDriver, ASystemShutdownDuringAGameStoresIt) {
    const std::string dir = DataDir("sigterm");
    DriverProcess game = Start(dir, 5);
    game.Send("frames 40");
    const json state = PlayFirstFit(game, game.State());
    // The game waits for its next command when the signal comes.
    const auto ended = game.Signal(SIGTERM);
    EXPECT_EQ(ended.status, 0) << ended.err;
    const std::string stored = StoredPrefs(dir)["Setting_KeySavedGameData"];
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(json::parse(stored)["board"].size(), state["board"].size());

    DriverProcess next = Start(dir, 6);
    next.Send("frames 40");
    EXPECT_EQ(next.State()["board"], state["board"]);
}

}  // namespace
