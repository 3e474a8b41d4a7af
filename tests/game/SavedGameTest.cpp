// The saved game: the snapshot taken at the quiet points of play, written at a pause and erased at a
// resume, the game rebuilt from it at the next start, and stored documents that cannot be restored.
#include <gtest/gtest.h>

#include "platform/Json.h"
#include "platform/Log.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using engine::JsonValue;
using hexfuse::testing::GameFixture;

namespace {

constexpr const char* kKey = "Setting_KeySavedGameData";

// What the game writes: every member, in its order.
const char* kGoodDocument =
    R"({"score":3000000000,"didUseContinue":true,"priceRemoveCell":400,"priceChangeBlocks":800,)"
    R"("biggestNumber":5,"windowGenMN":12,"countForGenList":5,"listCheckingGenMN":[0,1,0],)"
    R"("board":[{"r":0,"c":1,"n":3},{"r":2,"c":2,"n":1},{"r":4,"c":2,"n":8}],)"
    R"("blocks":[{"id":0,"t":2,"nn":[4,2]},{"id":1,"t":1,"nn":[5]}]})";

class SavedGame : public GameFixture {
public:
    std::string Stored() { return preferences.GetString(kKey, ""); }
    void Store(const std::string& text) { preferences.SetString(kKey, text); }
    JsonValue StoredDocument() { return JsonValue::Parse(Stored()).value; }
    void Pause() { Engine().SendAppPause(true); }
    void Resume() { Engine().SendAppPause(false); }
    // Two 1s with a gap between them, and a 1 offered in slot 0: dropping it on [2, 2] merges.
    void SetUpMerge() {
        PutCell({2, 1}, 1);
        PutCell({2, 3}, 1);
        OfferBlock(0, {1});
    }
};

TEST_F(SavedGame, AStoredGameComesBackWhole) {
    Store(kGoodDocument);
    StartGame();
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{0, 1, 3}, {2, 2, 1}, {4, 2, 8}}));
    BlockCtrl* two = Battle().OfferedBlocks()[0];
    BlockCtrl* one = Battle().OfferedBlocks()[1];
    ASSERT_TRUE(two && one);
    EXPECT_EQ(two->Type(), BlockType::Two);
    EXPECT_EQ(two->Cells()[0]->Number(), 4);
    EXPECT_EQ(two->Cells()[1]->Number(), 2);
    EXPECT_EQ(two->RotationId(), 0);
    EXPECT_EQ(one->Cells()[0]->Number(), 5);
    EXPECT_EQ(Score(), 3000000000) << "the score keeps its bits above 32";
    EXPECT_TRUE(Battle().DidUseContinue());
    EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 400);
    EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 800);
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->priceRemoveCellTxt->GetText(), "400");
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->priceChangeBlocksTxt->GetText(), "800");
    EXPECT_EQ(Battle().BiggestNumber(), 5);
    EXPECT_EQ(Battle().WindowGenMN(), 12);
    EXPECT_EQ(Battle().CountForGenList(), 5);
    EXPECT_EQ(Battle().ListCheckingGenMN(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
    EXPECT_EQ(Stored(), kGoodDocument) << "the stored text stays until the next pause or resume";

    // A pause without a move stores the restored document unchanged; the fields give the same one.
    Pause();
    EXPECT_EQ(Stored(), kGoodDocument);
    Battle().UpdateCurGameData();
    EXPECT_EQ(Battle().CurGameData()->Dump(), kGoodDocument);
    Resume();
    EXPECT_EQ(Stored(), "");
}

TEST_F(SavedGame, MissingMembersReadAsTheirDefaults) {
    Store(R"({"blocks":[{"id":1,"t":1,"nn":[2]}],"windowGenMN":0})");
    StartGame();
    EXPECT_EQ(Battle().BiggestNumber(), 2);
    EXPECT_EQ(Battle().WindowGenMN(), 10);
    EXPECT_EQ(Score(), 0);
    // A price of 0 would double to 0: the item would be free for the rest of the game.
    EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 100);
    EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 100);
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->priceRemoveCellTxt->GetText(), "100");
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->priceChangeBlocksTxt->GetText(), "100");
    EXPECT_EQ(Battle().OfferedBlocks()[0], nullptr) << "the restore generates nothing";
    ASSERT_NE(Battle().OfferedBlocks()[1], nullptr);
}

TEST_F(SavedGame, WhatAPauseStores) {
    struct Case {
        const char* what;
        std::function<void(SavedGame&)> act;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"before the first move of a new game: nothing", [](SavedGame&) {}, false},
        {"after a move",
         [](SavedGame& t) {
             t.SetUpMerge();
             t.DragBlockTo(0, {2, 2});
             t.UntilWaitingInput();
         },
         true},
        {"after game over: nothing",
         [](SavedGame& t) {
             t.SetUpMerge();
             t.DragBlockTo(0, {2, 2});
             t.UntilWaitingInput();
             t.Battle().Arrange({.state = GameState::GameOver});
         },
         false},
        {"in the tutorial: nothing",
         [](SavedGame& t) {
             t.SetUpMerge();
             t.DragBlockTo(0, {2, 2});
             t.UntilWaitingInput();
             t.Battle().Arrange({.isTutorial = true});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store("");
        preferences.SetInt("Setting_KeyPlayCount", 5);
        StartGame();
        c.act(*this);
        Pause();
        EXPECT_EQ(!Stored().empty(), c.stored) << Stored();
        if (c.stored) {
            EXPECT_EQ(StoredDocument()["board"].Dump(), R"([{"r":2,"c":2,"n":2}])");
            Resume();
            EXPECT_EQ(Stored(), "") << "a resume erases the stored game";
        }
    }
}

// 2^53: past it a JSON number no longer holds every whole number, so the score stops there.
TEST_F(SavedGame, TheLargestScoreTakesMorePointsAndStaysRestorable) {
    constexpr std::int64_t kLargest = std::int64_t{1} << 53;
    Store(R"({"score":)" + std::to_string(kLargest - 1) +
          R"(,"priceRemoveCell":100,"priceChangeBlocks":100,"blocks":[{"id":1,"t":1,"nn":[5]}]})");
    StartGame();
    ASSERT_EQ(Score(), kLargest - 1);
    SetUpMerge();
    DragBlockTo(0, {2, 2});
    UntilWaitingInput();
    EXPECT_EQ(Score(), kLargest);
    EXPECT_EQ(preferences.GetString("Setting_KeyRecord", ""), std::to_string(kLargest));
    Pause();
    EXPECT_EQ(StoredDocument()["score"].AsInt(), kLargest);

    engine::Log::Clear();
    StartGame();
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "Saved game not restored"));
    EXPECT_EQ(Score(), kLargest) << "the game's own document comes back";
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{2, 2, 2}}));
}

TEST_F(SavedGame, APauseDuringTheMergesStoresThePositionBeforeTheMove) {
    StartGame();
    SetUpMerge();
    const int other = Battle().OfferedBlocks()[1]->Cells()[0]->Number();
    DragBlockTo(0, {2, 2});
    Frames(6);  // the 1s are sliding together
    ASSERT_EQ(Battle().GetCurGameState(), GameState::ProcessingInput);
    Pause();
    const JsonValue doc = StoredDocument();
    EXPECT_EQ(doc["board"].Dump(), R"([{"r":2,"c":1,"n":1},{"r":2,"c":3,"n":1}])");
    EXPECT_EQ(doc["blocks"].At(0).Dump(), R"({"id":0,"t":1,"nn":[1]})") << "the block back in its slot";
    EXPECT_EQ(doc["blocks"].At(1)["nn"].At(0).AsInt(), other);
    EXPECT_EQ(doc["score"].AsInt(), 0);

    // The next start plays the position again.
    StartGame();
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{2, 1, 1}, {2, 3, 1}}));
    DragBlockTo(0, {2, 2});
    UntilWaitingInput();
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{{2, 2, 2}}));
    EXPECT_EQ(Score(), 3);
}

TEST_F(SavedGame, ATurnedBlockComesBackUnturnedWithItsCellsInOrder) {
    StartGame();
    OfferBlock(0, {3, 1});
    PutCell({0, 0}, 2);
    for (int i = 0; i < 4; ++i) {
        TapBlock(0);
        Seconds(0.2);
    }
    ASSERT_EQ(Battle().OfferedBlocks()[0]->RotationId(), 4);
    // A move elsewhere takes the snapshot with the turned block still offered.
    OfferBlock(1, {2});
    DragBlockTo(1, {4, 2});
    UntilWaitingInput();
    Pause();
    StartGame();
    BlockCtrl* block = Battle().OfferedBlocks()[0];
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->RotationId(), 0);
    EXPECT_EQ(block->Cells()[0]->Number(), 3);
    EXPECT_EQ(block->Cells()[1]->Number(), 1);
}

TEST_F(SavedGame, AFullBoardIsNineteenElementsInRowOrder) {
    StartGame();
    int n = 0;
    for (Coor c : BattleCtrl::AllSlots())
        PutCell(c, 1 + (n++ % 7));
    Battle().UpdateCurGameData();
    const JsonValue doc = *Battle().CurGameData();
    const JsonValue& board = doc["board"];
    ASSERT_EQ(board.Size(), 19u);
    EXPECT_EQ(board.At(0).Dump(), R"({"r":0,"c":0,"n":1})");
    EXPECT_EQ(board.At(18).Dump(), R"({"r":4,"c":2,"n":5})");
}

TEST_F(SavedGame, ADocumentThatCannotBeRestoredIsRefusedWholeAndKept) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;  // a fragment of the warning
    };
    const std::string blocks = R"("blocks":[{"id":0,"t":1,"nn":[1]}])";
    const std::vector<Case> cases = {
        {"truncated", std::string(kGoodDocument).substr(0, 80), "not JSON"},
        {"null", "null", "not a JSON object"},
        {"an array", "[1,2]", "not a JSON object"},
        {"a score of text", R"({"score":"12",)" + blocks + "}", "\"score\""},
        {"a negative score", R"({"score":-5,)" + blocks + "}", "\"score\" is -5"},
        {"a score past 2^53", R"({"score":9007199254740993,)" + blocks + "}",
         "\"score\" is 9007199254740993"},
        {"the largest 64-bit score", R"({"score":9223372036854775807,)" + blocks + "}",
         "\"score\" is 9223372036854775807"},
        {"a fractional price", R"({"priceRemoveCell":2.5,)" + blocks + "}", "\"priceRemoveCell\""},
        {"a price of 0", R"({"priceChangeBlocks":0,)" + blocks + "}", "\"priceChangeBlocks\" is 0"},
        {"a huge price", R"({"priceRemoveCell":1e300,)" + blocks + "}", "\"priceRemoveCell\""},
        {"a price past 32 bits", R"({"priceRemoveCell":4294967296,)" + blocks + "}", "\"priceRemoveCell\""},
        {"didUseContinue as a number", R"({"didUseContinue":1,)" + blocks + "}", "\"didUseContinue\""},
        {"biggestNumber 9", R"({"biggestNumber":9,)" + blocks + "}", "\"biggestNumber\" is 9"},
        {"a huge window", R"({"windowGenMN":100000000,)" + blocks + "}", "\"windowGenMN\""},
        {"a check list of text", R"({"listCheckingGenMN":[0,"x"],)" + blocks + "}",
         "\"listCheckingGenMN\" entry 1"},
        {"a row off the board", R"({"board":[{"r":5,"c":0,"n":1}],)" + blocks + "}",
         "\"board\" element 0 \"r\""},
        {"a slot outside the hexagon", R"({"board":[{"r":0,"c":3,"n":1}],)" + blocks + "}", "off the board"},
        {"two cells on one slot", R"({"board":[{"r":1,"c":1,"n":1},{"r":1,"c":1,"n":2}],)" + blocks + "}",
         "\"board\" element 1 lies at [1, 1], where an earlier cell lies"},
        {"a cell of 0", R"({"board":[{"r":1,"c":1,"n":0}],)" + blocks + "}", "\"n\" is 0"},
        {"a cell of 9", R"({"board":[{"r":1,"c":1,"n":9}],)" + blocks + "}", "\"n\" is 9"},
        {"a cell without its number", R"({"board":[{"r":1,"c":1}],)" + blocks + "}", "has no \"n\""},
        {"no blocks", R"({"score":5})", "no \"blocks\""},
        {"no block in blocks", R"({"blocks":[]})", "\"blocks\" is empty"},
        {"an id of 2", R"({"blocks":[{"id":2,"t":1,"nn":[1]}]})", "\"id\" is 2"},
        {"two blocks of one id", R"({"blocks":[{"id":0,"t":1,"nn":[1]},{"id":0,"t":1,"nn":[2]}]})",
         "the \"id\" of an earlier block"},
        {"a kind of 3", R"({"blocks":[{"id":0,"t":3,"nn":[1,2,3]}]})", "\"t\" is 3"},
        {"nn too long for t", R"({"blocks":[{"id":0,"t":1,"nn":[1,2]}]})", "2 numbers in \"nn\" for \"t\" 1"},
        {"nn too short for t", R"({"blocks":[{"id":0,"t":2,"nn":[1]}]})", "1 numbers in \"nn\" for \"t\" 2"},
        {"a block number of 9", R"({"blocks":[{"id":0,"t":1,"nn":[9]}]})", "\"nn\" entry 0 is 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.text);
        preferences.SetInt("Setting_KeyPlayCount", 5);
        engine::Log::Clear();
        StartGame();
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Saved game not restored: "));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.logged));
        EXPECT_TRUE(BoardCells().empty()) << "nothing of it is restored";
        EXPECT_EQ(Score(), 0);
        EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 100);
        EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 100);
        EXPECT_FALSE(Battle().DidUseContinue());
        EXPECT_TRUE(Battle().OfferedBlocks()[0] && Battle().OfferedBlocks()[1]) << "a new game starts";
        ASSERT_FALSE(preferences.Kept().empty());
        EXPECT_EQ(preferences.Kept().back(), std::make_pair(std::string(kKey), c.text));
        EXPECT_EQ(Stored(), c.text) << "the stored text stays until the next pause or resume";
    }
    EXPECT_EQ(preferences.Kept().size(), cases.size());
}

}  // namespace
