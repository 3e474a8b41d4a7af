// The pause, shop, rate and help dialogs in the real game, played through the pointer: each row taps
// buttons (and ends videos, presses back, lets time pass) and then checks which dialogs are open, what
// is stored and which events the bus carried.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Graphic.h"
#include "screens/MenuCtrl.h"
#include "services/AdCtrl.h"
#include "services/AudioCtrl.h"
#include "services/EventCtrl.h"
#include "services/EventName.h"
#include "services/Setting.h"
#include "services/SocialUtil.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;

namespace {

// Plays the dialogs as small scripts: DialogFlows::Do turns each step's text into a tap, a back
// press, the end of a video or passing time, and table rows pair such scripts with the state
// expected afterwards. Start has to run before the first step, because it stores the play count
// and the coins, starts the game over them and subscribes EventLog to the bus. EventLog appends
// the two video events as they arrive, so a row can check their order too. Table rows empty the
// preferences before Start, so nothing stored by one row reaches the next.
struct EventLog {
    void OnRewarded(const void*, const void*) { seen.push_back("rewarded"); }
    void OnClosed(const void*, const void*) { seen.push_back("closed"); }
    std::vector<std::string> seen;
};

class DialogFlows : public hexfuse::testing::GameFixture {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    // The echo switch belongs to the log as a whole, not to the fixture, so it is turned on again
    // for the tests that follow in this process.
    void TearDown() override { engine::Log::SetEcho(true); }

    // Not the first play, which would be the tutorial.
    void Start(int playCountBefore, int coins) {
        // Starting the battle adds one play: 4 stored here reads as 5 once the game runs, and a
        // restart makes it 6.
        preferences.SetInt(Setting::KeyPlayCount, playCountBefore);
        preferences.SetInt(Setting::KeyCoin, coins);
        StartGame(7);
        // Table tests call Start once per row on the same fixture, so the events of the row before
        // are dropped here. The listeners are added after StartGame, which keeps events of the
        // start itself out of the log.
        events.seen.clear();
        EventCtrl* bus = EventCtrl::Instance();
        rewarded_ = bus->AddListener(EventName::VideoAdsRewarded,
                                     EventCtrl::Listener::Of<&EventLog::OnRewarded>(&events));
        closed_ = bus->AddListener(EventName::VideoAdsClosed,
                                   EventCtrl::Listener::Of<&EventLog::OnClosed>(&events));
    }
    // One step: "OWNER.HANDLER" clicks, "back" presses the back key, "finish" / "close" end the showing
    // video, "wait S" lets S seconds pass.
    void Do(const std::string& step) {
        // The first word selects the action; only "wait" reads a second one.
        std::istringstream words(step);
        std::string word;
        words >> word;
        if (word == "back") {
            Engine().GetInput().QueueBack();
            Frames(1);
        } else if (word == "finish" || word == "close") {
            // Both calls report whether they ended a video, so a script that ends one at the wrong
            // moment fails here instead of passing unnoticed.
            ASSERT_TRUE(word == "finish" ? session->Ads().Finish() : session->Ads().Close()) << step;
            Frames(1);
        } else if (word == "wait") {
            double seconds = 0;
            words >> seconds;
            Seconds(seconds);
        } else {
            // "menuPause.OnClickSound" splits at the dot into the owner "menuPause" and the
            // handler "OnClickSound". A failed ASSERT leaves Do only, so the remaining steps of
            // the script still run.
            const auto dot = word.find('.');
            ASSERT_TRUE(Click(word.substr(0, dot), word.substr(dot + 1))) << "no button for " << step;
        }
    }
    std::vector<std::string> OpenDialogs() {
        std::vector<std::string> open;
        // The battle screen is left out because it lies under the dialogs. Names come in the order
        // of Menus(), so a row with two open dialogs must list them in that order. A dialog that
        // is still sliding away is active and counts as open, which is why scripts wait 0.7 s
        // after closing one.
        for (const auto& [name, menu] : MenuCtrl::Instance()->Menus())
            if (name != "menuBattle" && menu->gameObject().ActiveSelf())
                open.emplace_back(name);
        return open;
    }

    EventLog events;
    engine::Subscription rewarded_, closed_;
};

using Names = std::vector<std::string>;

TEST_F(DialogFlows, PauseAndHelp) {
    struct Case {
        const char* what;
        Names steps;
        Names open;
        int soundKey;  // stored "Key_EnableEffect", -1 when absent
        int playCount;
    };
    const std::vector<Case> cases = {
        {"the back key opens the pause dialog", {"back", "wait 1"}, {"menuPause"}, -1, 5},
        {"the header's button opens it too", {"menuBattle.OnClickPause"}, {"menuPause"}, -1, 5},
        {"resume pulls it away", {"back", "wait 1", "menuPause.OnClickResume", "wait 0.7"}, {}, -1, 5},
        {"the sound switch is stored off", {"back", "wait 1", "menuPause.OnClickSound"}, {"menuPause"}, 0, 5},
        {"and on again",
         {"back", "wait 1", "menuPause.OnClickSound", "menuPause.OnClickSound"},
         {"menuPause"},
         1,
         5},
        {"help opens over the pause dialog",
         {"back", "wait 1", "menuPause.OnClickTutorial"},
         {"menuPause", "menuTutorial"},
         -1,
         5},
        {"help closes back to it",
         {"back", "wait 1", "menuPause.OnClickTutorial", "menuTutorial.OnClickClose"},
         {"menuPause"},
         -1,
         5},
        {"a second back press does not stack another",
         {"back", "wait 1", "back", "wait 1"},
         {"menuPause"},
         -1,
         5},
        {"restart reloads the battle: a new play",
         {"back", "wait 1", "menuPause.OnClickRestart", "wait 0.5"},
         {},
         -1,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preferences = {};
        Start(4, 0);
        for (const std::string& step : c.steps)
            Do(step);
        EXPECT_EQ(OpenDialogs(), c.open);
        // HasKey tells an absent key from a stored 0. The rows with -1 thus also show that opening
        // or closing the dialog stores nothing; only a tap on the switch does.
        EXPECT_EQ(preferences.HasKey(Setting::Key_EnableEffect)
                      ? preferences.GetInt(Setting::Key_EnableEffect, -1)
                      : -1,
                  c.soundKey);
        EXPECT_EQ(Setting::GetPlayCount(), c.playCount);
        EXPECT_TRUE(events.seen.empty());
    }
}

TEST_F(DialogFlows, TheSwitchShowsTheStoredValueEveryTimeTheDialogOpens) {
    preferences.SetInt(Setting::Key_EnableEffect, 0);
    Start(4, 0);
    MenuPauseCtrl* pause = MenuCtrl::Instance()->menuPause;
    // The images are checked one frame after the key press, before the dialog has settled: the
    // switch has to be right as the dialog opens.
    Do("back");
    EXPECT_FALSE(pause->soundOnImg->gameObject().ActiveSelf());
    EXPECT_TRUE(pause->soundOffImg->gameObject().ActiveSelf());
    Do("wait 1");
    Do("menuPause.OnClickSound");
    EXPECT_TRUE(pause->soundOnImg->gameObject().ActiveSelf());
    EXPECT_FALSE(pause->soundOffImg->gameObject().ActiveSelf());
    EXPECT_TRUE(AudioCtrl::Instance()->enableEffect());
    // Stored elsewhere meanwhile (the game-over screen's switch writes the same key).
    AudioCtrl::Instance()->SetEnableEffect(false);
    Do("menuPause.OnClickResume");
    Do("wait 1");
    Do("back");
    EXPECT_TRUE(pause->soundOffImg->gameObject().ActiveSelf());
}

TEST_F(DialogFlows, TheGameOverScreenShowsTheStoredSwitchAndRates) {
    Start(4, 0);
    Do("back");
    Do("wait 1");
    Do("menuPause.OnClickSound");
    Do("menuPause.OnClickResume");
    Do("wait 1");
    // Puts the battle into its final state directly, so the screen can be tested without playing
    // until no move is left.
    Battle().Arrange({.state = GameState::GameOver});
    Battle().GameOver();
    Do("wait 4");
    MenuGameOverCtrl* gameOver = MenuCtrl::Instance()->menuGameOver;
    ASSERT_TRUE(gameOver->gameObject().ActiveSelf());
    EXPECT_TRUE(gameOver->soundOffImg->gameObject().ActiveSelf());
    EXPECT_FALSE(gameOver->soundOnImg->gameObject().ActiveSelf());
    // Its rate button opens the store page and remembers it, as the rate dialog's does.
    Do("menuGameOver.OnTouchBtnRate");
    EXPECT_EQ(SocialUtil::LastLink(), "market://details?id=" + Setting::PackageName());
    EXPECT_EQ(preferences.GetInt(SocialUtil::KeyRated, 0), 1);
}

TEST_F(DialogFlows, Shop) {
    struct Case {
        const char* what;
        // Decides the mode of the simulated video, and with it whether the shop's button can be
        // used.
        bool videoReady;
        Names steps;
        Names open;
        int coins;
        Names events;
        bool waiting;  // the waiting panel is up
    };
    // Each row starts with 120 coins, so a watched video leaves 120 + 50 = 170. The reward event
    // comes before the closing one; a video closed early sends the closing one alone, and the
    // balance stays at 120.
    const std::vector<Case> cases = {
        {"a watched video pays 50 coins and closes the shop",
         true,
         {"menuBattle.OnClickShop", "wait 1", "menuShop.OnClickBtnWatchAds", "finish", "wait 0.7"},
         {},
         170,
         {"rewarded", "closed"},
         false},
        {"while it plays the waiting panel is up",
         true,
         {"menuBattle.OnClickShop", "wait 1", "menuShop.OnClickBtnWatchAds"},
         {"menuShop"},
         120,
         {},
         true},
        {"a video closed early pays nothing and leaves the shop open",
         true,
         {"menuBattle.OnClickShop", "wait 1", "menuShop.OnClickBtnWatchAds", "close", "wait 0.7"},
         {"menuShop"},
         120,
         {"closed"},
         false},
        {"the close button pulls the shop away",
         true,
         {"menuBattle.OnClickShop", "wait 1", "menuShop.Hide", "wait 0.7"},
         {},
         120,
         {},
         false},
        {"without a video the button takes no tap",
         false,
         {"menuBattle.OnClickShop", "wait 1", "menuShop.OnClickBtnWatchAds", "wait 4"},
         {"menuShop"},
         120,
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preferences = {};
        // Has to be set before Start, because the battle asks for its video while it starts.
        adsMode = c.videoReady ? engine::SimulatedRewardedVideo::Mode::Ready
                               : engine::SimulatedRewardedVideo::Mode::None;
        Start(4, 120);
        // The start of the battle asked for a video; the simulated one is ready half a second later.
        Do("wait 0.6");
        // Makes sure of the row's premise: with a video loaded, the tap that should do nothing
        // would start it.
        if (!c.videoReady) {
            ASSERT_FALSE(session->Ads().IsLoaded());
        }
        for (const std::string& step : c.steps)
            Do(step);
        MenuShopCtrl* shop = MenuCtrl::Instance()->menuShop;
        EXPECT_EQ(OpenDialogs(), c.open);
        EXPECT_EQ(Setting::GetCoin(), c.coins);
        // The header has to follow the stored balance without a reload of the battle.
        EXPECT_EQ(MenuCtrl::Instance()->menuBattle->coinTxt->GetText(), std::to_string(c.coins));
        EXPECT_EQ(events.seen, c.events);
        EXPECT_EQ(shop->waitPanel->ActiveSelf(), c.waiting);
        // The button is dimmed to 0.6 when no video was loaded as the shop opened, and has full
        // opacity otherwise.
        EXPECT_FLOAT_EQ(shop->rewardVideoBtnCg->Alpha(), c.videoReady ? 1.f : 0.6f);
        EXPECT_EQ(shop->rewardCoinTxt->GetText(), "50");
    }
}

TEST_F(DialogFlows, TheShopPaysBeforeItHasFinishedClosing) {
    Start(4, 10);
    Do("wait 0.6");
    Do("menuBattle.OnClickShop");
    Do("wait 1");
    Do("menuShop.OnClickBtnWatchAds");
    Do("finish");
    MenuShopCtrl* shop = MenuCtrl::Instance()->menuShop;
    // Only one frame has passed since the video ended. The shop is still active, yet both coin
    // texts already show 10 + 50 = 60, so the payment does not wait for the closing animation.
    EXPECT_TRUE(shop->gameObject().ActiveSelf()) << "still pulling up";
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->coinTxt->GetText(), "60");
    EXPECT_EQ(shop->coinTxt->GetText(), "60");
    // Five coin sounds, 0.1 s apart.
    Do("wait 0.5");
    std::vector<double> coinTimes;
    for (const auto& sound : Engine().Audio().History())
        if (sound.clip == "rewardCoin")
            coinTimes.push_back(sound.time);
    // Fatal, because the gaps below mean something only if exactly five sounds were played.
    ASSERT_EQ(coinTimes.size(), 5u);
    // A sound can start only on a frame, so a gap may be off by one frame, 1/60 s; the extra 1e-6
    // absorbs rounding.
    for (std::size_t i = 1; i < coinTimes.size(); ++i)
        EXPECT_NEAR(coinTimes[i] - coinTimes[i - 1], 0.1, 1 / 60.0 + 1e-6);
}

TEST_F(DialogFlows, AVideoReadyAfterTheShopOpenedStaysOutOfReach) {
    adsMode = engine::SimulatedRewardedVideo::Mode::None;
    Start(4, 0);
    Do("menuBattle.OnClickShop");
    ASSERT_FALSE(session->Ads().IsLoaded());
    // Changing the mode alone brings no video, so another one is asked for; the wait that follows
    // gives it time to load while the shop is open.
    session->Ads().SetMode(engine::SimulatedRewardedVideo::Mode::Ready);
    AdCtrl::Instance()->LoadRewarded();
    Do("wait 1");
    ASSERT_TRUE(session->Ads().IsLoaded());
    // Click succeeds as soon as it finds the button, so this step passes although the tap has no
    // effect. Whether a video started is checked separately.
    Do("menuShop.OnClickBtnWatchAds");
    EXPECT_FALSE(session->Ads().IsShowing());
    // The look of the button is settled when the shop opens: it stays dimmed although a video is
    // loaded by now.
    EXPECT_FLOAT_EQ(MenuCtrl::Instance()->menuShop->rewardVideoBtnCg->Alpha(), 0.6f);
}

TEST_F(DialogFlows, RateDialog) {
    struct Case {
        const char* what;
        int shownBefore;
        const char* button;
        bool neverShown;
        int rated, never;
        bool linkOpened;
    };
    // With 2 and 5 earlier showings this is the third and the sixth, which offer the never button;
    // the first and the fifth do not. OnClickNever can therefore be tapped only in a row whose
    // neverShown is true.
    const std::vector<Case> cases = {
        {"later changes nothing", 0, "menuRate.OnClickLater", false, 0, 0, false},
        {"never is stored", 2, "menuRate.OnClickNever", true, 0, 1, false},
        {"rate opens the store page and is stored", 4, "menuRate.OnClickRate", false, 1, 0, true},
        {"the sixth showing has the never button too", 5, "menuRate.OnClickLater", true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        preferences = {};
        // Written after the reset and before Start, so that Show finds the earlier showings and
        // counts on from them.
        preferences.SetInt(SocialUtil::KeyRateDialogDisplayNum, c.shownBefore);
        Start(9, 0);
        MenuCtrl::Instance()->menuRate->Show();
        Frames(1);
        EXPECT_EQ(OpenDialogs(), Names{"menuRate"});
        EXPECT_EQ(MenuCtrl::Instance()->menuRate->neverRateBtn->ActiveSelf(), c.neverShown);
        // The showing is counted when the dialog opens, whichever button is tapped later.
        EXPECT_EQ(SocialUtil::GetRateDialogDisplayNum(), c.shownBefore + 1);
        Do(c.button);
        EXPECT_EQ(OpenDialogs(), Names{}) << "every button closes it, at once";
        // With 0 as the default, an absent key and a stored 0 look the same here, so "later" may
        // do either.
        EXPECT_EQ(preferences.GetInt(SocialUtil::KeyRated, 0), c.rated);
        EXPECT_EQ(preferences.GetInt(SocialUtil::KeyNeverRate, 0), c.never);
        // The last row expects no link although the row before it opened one, so each new game has
        // to begin with the link forgotten.
        EXPECT_EQ(SocialUtil::LastLink(),
                  c.linkOpened ? "market://details?id=" + Setting::PackageName() : "");
    }
}

}  // namespace
