// The battle controller's start and its per-frame dispatch: the beginner fill by play count, and the
// back key opening the pause dialog only when it should.
#include <gtest/gtest.h>

#include "screens/MenuCtrl.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;

namespace {

class BattleLifecycle : public GameFixture {};

TEST_F(BattleLifecycle, TheBeginnerFillFollowsThePlayCount) {
    struct Case {
        int playCountBefore;
        std::size_t checkListSize;
    };
    // The start raises the stored count by one, and the raised count decides. Stored 1 and 2
    // become 2 and 3 and get a check list of seven entries; stored 3 becomes 4 and gets none, and
    // 10 shows that it stays that way.
    for (const Case& c : {Case{1, 7}, Case{2, 7}, Case{3, 0}, Case{10, 0}}) {
        preferences.SetInt("Setting_KeyPlayCount", c.playCountBefore);
        StartGame();
        EXPECT_EQ(preferences.GetInt("Setting_KeyPlayCount", 0), c.playCountBefore + 1);
        const auto& list = Battle().ListCheckingGenMN();
        EXPECT_EQ(list.size(), c.checkListSize) << "play count " << c.playCountBefore + 1;
        if (!list.empty()) {
            EXPECT_EQ(std::count(list.begin(), list.end(), true), 1) << "one true entry at a random place";
        }
        // Both offers must be filled and the biggest number must start at 2, with or without the
        // beginner fill.
        EXPECT_NE(Battle().OfferedBlocks()[0], nullptr);
        EXPECT_NE(Battle().OfferedBlocks()[1], nullptr);
        EXPECT_EQ(Battle().BiggestNumber(), 2);
    }
}

TEST_F(BattleLifecycle, TheBackKeyOpensThePauseDialog) {
    struct Case {
        const char* what;
        GameState state;
        bool shopOpen;
        bool pauseShows;
    };
    // A move in progress does not block the back key. Only a finished game or another open dialog
    // does, and each is tested alone so that one cannot hide the other.
    const std::vector<Case> cases = {
        {"waiting for a move", GameState::WaittingInput, false, true},
        {"in the middle of a move", GameState::ProcessingInput, false, true},
        {"after game over", GameState::GameOver, false, false},
        {"over another dialog", GameState::WaittingInput, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame();
        MenuCtrl& menus = *MenuCtrl::Instance();
        if (c.shopOpen)
            menus.menuShop->Show();
        // Set after StartGame, which would otherwise decide the state itself.
        Battle().Arrange({.state = c.state});
        // The key is only queued here; the frames that follow deliver it to the controller.
        Engine().GetInput().QueueBack();
        Frames(2);
        EXPECT_EQ(menus.menuPause->gameObject().ActiveSelf(), c.pauseShows);
    }
}

}  // namespace
