// The dialogs in a window at the phone's half and full size: the pause dialog with both states of its
// sound switch, the help page over it, the shop with and without its waiting panel, the rate dialog, the
// game-over screen, and the daily game's entry in the pause dialog and its result. Pixels prove the switch's
// two faces and the dimmed video button; the pictures are kept under HEXFUSE_SHOTS (when set) to be looked
// at.
#include <gtest/gtest.h>

#include "battle/BattleCtrl.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/UiRaycast.h"
#include "scenes/UiKit.h"
#include "screens/MenuCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "services/DailyGame.h"
#include "services/Setting.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LastSlotGame.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using hexfuse::MenuCtrl;
using windowtest::Picture;
using windowtest::Rgb;

using Size = windowtest::WindowSize;

// Each test runs once per window size, given as its parameter. A test writes the preferences it
// needs first, then starts the game, clicks through the dialogs and reads colours from saved
// pictures.
class DialogScreens : public hexfuse::testing::GameFixture, public ::testing::WithParamInterface<Size> {
protected:
    // Call it after setting a test's own preferences, since the game starts in here. The play
    // count and the coins are written on each call and replace whatever the test had set for them.
    void StartInWindow() {
        engine::SdlBackendOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        options.vsync = false;
        options.audio = false;
        // Past the first play, which would be the tutorial.
        preferences.SetInt(hexfuse::Setting::KeyPlayCount, 4);
        preferences.SetInt(hexfuse::Setting::KeyCoin, 240);
        StartGame(3, std::make_unique<engine::SdlBackend>(options));
    }
    // The width in the name keeps the pictures of the two sizes apart, as in pause-540.png and
    // pause-1080.png. The result is the path that Picture loads.
    std::string Shot(const std::string& name) {
        return windowtest::SaveShot(*backend, Engine(),
                                    name + "-" + std::to_string(GetParam().width) + ".png");
    }
    // The pixel a little inside a widget's left edge, clear of its icon or caption.
    static Rgb EdgeOf(const Picture& picture, const engine::GameObject& widget) {
        const engine::Vec2 centre = engine::Ui::ScreenCenterOf(widget);
        // The step to the left is a share of the picture's width, 30 pixels at 540 and 60 at 1080,
        // so the same spot of the widget is read at both sizes.
        return picture.At(static_cast<int>(centre.x) - picture.Width() / 18, static_cast<int>(centre.y));
    }
    // Asked for again at each call, because a test may start more than one game.
    static MenuCtrl& Menus() { return *MenuCtrl::Instance(); }
};

TEST_P(DialogScreens, PauseWithBothSoundStatesAndHelp) {
    REQUIRE_DISPLAY();
    StartInWindow();
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    {
        Picture on(Shot("pause"));
        ASSERT_TRUE(on.Loaded());
        EXPECT_TRUE(EdgeOf(on, Menus().menuPause->soundOnImg->gameObject())
                        .Near(windowtest::ToRgb(hexfuse::ui::palette::Amber), 24));
    }
    // The switch's two faces are separate images. The second picture is therefore read at
    // soundOffImg, in the rim's colour instead of amber.
    ASSERT_TRUE(Click("menuPause", "OnClickSound"));
    {
        Picture off(Shot("pause-sound-off"));
        ASSERT_TRUE(off.Loaded());
        EXPECT_TRUE(EdgeOf(off, Menus().menuPause->soundOffImg->gameObject())
                        .Near(windowtest::ToRgb(hexfuse::ui::palette::PanelRim), 24));
    }
    // The pause dialog is not closed first: the help page opens over it.
    ASSERT_TRUE(Click("menuPause", "OnClickTutorial"));
    Frames(2);
    Picture help(Shot("help"));
    ASSERT_TRUE(help.Loaded());
}

TEST_P(DialogScreens, ShopReadyDimmedAndWaiting) {
    REQUIRE_DISPLAY();
    StartInWindow();
    Seconds(0.5);
    ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
    Seconds(1.5);
    Picture ready(Shot("shop"));
    ASSERT_TRUE(ready.Loaded());
    // The same button is read in the first and the last picture, so its lit and dimmed colours can
    // be compared.
    const auto& video = Menus().menuShop->rewardVideoBtnCg->gameObject();
    const Rgb lit = EdgeOf(ready, video);
    EXPECT_TRUE(lit.Near(windowtest::ToRgb(hexfuse::ui::palette::Amber), 30)) << lit;
    ASSERT_TRUE(Click("menuShop", "OnClickBtnWatchAds"));
    Frames(10);
    Picture waiting(Shot("shop-waiting"));
    ASSERT_TRUE(waiting.Loaded());
    // The simulated video is ended before the shop is hidden, so the next opening does not start
    // with the waiting panel's video still running.
    session->Ads().Close();
    Seconds(0.2);

    // Closed and opened again with no video ready: the button is dimmed.
    session->Ads().SetMode(engine::SimulatedRewardedVideo::Mode::None);
    ASSERT_TRUE(Click("menuShop", "Hide"));
    Seconds(1);
    // A video loaded earlier would keep the button lit after the reopening, so the test goes on
    // only once there is none.
    ASSERT_FALSE(session->Ads().IsLoaded());
    ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
    Seconds(1.5);
    Picture dimmed(Shot("shop-no-video"));
    ASSERT_TRUE(dimmed.Loaded());
    const Rgb dim = EdgeOf(dimmed, video);
    // The dimmed colour is measured against the lit one, as the sum of the three channels. A lit
    // (255, 180, 60) adds up to 495, and the dimmed button would have to stay below 435.
    EXPECT_LT(dim.r + dim.g + dim.b, lit.r + lit.g + lit.b - 60)
        << "dimmed to 0.6: " << dim << " from " << lit;
}

TEST_P(DialogScreens, RateWithItsNeverButton) {
    REQUIRE_DISPLAY();
    // Set before the start; with a count of 2 the dialog must offer its never button, which is
    // checked below.
    preferences.SetInt(hexfuse::Setting::SocialUtil_KeyRateDialogDisplayNum, 2);
    StartInWindow();
    Menus().menuRate->Show();
    Seconds(1);
    ASSERT_TRUE(Menus().menuRate->neverRateBtn->ActiveSelf());
    Picture rate(Shot("rate"));
    ASSERT_TRUE(rate.Loaded());
}

TEST_P(DialogScreens, GameOverWithItsRateButton) {
    REQUIRE_DISPLAY();
    StartInWindow();
    // Arrange puts the battle into its final state without a game being played, and GameOver then
    // brings up the screen, which is looked at four seconds later.
    Battle().Arrange({.state = hexfuse::GameState::GameOver});
    Battle().GameOver();
    Seconds(4);
    hexfuse::MenuGameOverCtrl& gameOver = *Menus().menuGameOver;
    ASSERT_TRUE(gameOver.gameObject().ActiveSelf());
    Picture screen(Shot("game-over"));
    ASSERT_TRUE(screen.Loaded());
    // The rate button beside the sound switch, its star drawn in gold.
    const engine::GameObject* rate = gameOver.gameObject().Find("rateBtn");
    ASSERT_NE(rate, nullptr);
    const engine::Vec2 centre = engine::Ui::ScreenCenterOf(*rate);
    // Read at the very centre, where the star is, and not with EdgeOf, which steps aside to miss a
    // button's icon.
    const Rgb star = screen.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_TRUE(star.Near(windowtest::ToRgb(hexfuse::ui::palette::Gold), 40)) << star;
}

TEST_P(DialogScreens, TheDailyGamesEntryAndItsResult) {
    REQUIRE_DISPLAY();
    // The last daily game lies one day before the clock's 2027-02-01, across the end of a month. A
    // streak that compared day numbers alone would break here.
    preferences.SetString(hexfuse::Setting::DailyGame_KeyLastDate, "2027-01-31");
    preferences.SetInt(hexfuse::Setting::DailyGame_KeyStreak, 6);
    preferences.SetString(hexfuse::Setting::DailyGame_KeyBest, "480");
    StartInWindow();
    session->StandClockAt(*hexfuse::DailyGame::ParseDate("2027-02-01"));
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    Picture entry(Shot("daily-entry"));
    ASSERT_TRUE(entry.Loaded());
    const engine::GameObject* button = Menus().menuPause->gameObject().Find("dailyBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(EdgeOf(entry, *button).Near(windowtest::ToRgb(hexfuse::ui::palette::PanelRim), 24));

    ASSERT_TRUE(Click("menuPause", "OnClickDaily"));
    Seconds(1);
    // Makes sure that the click began the daily game before it is ended; an ordinary game's end
    // would not prove the streak.
    ASSERT_TRUE(Battle().IsDailyGame());
    Battle().Arrange({.state = hexfuse::GameState::GameOver});
    Battle().GameOver();
    Seconds(4);
    hexfuse::MenuGameOverCtrl& result = *Menus().menuGameOver;
    ASSERT_TRUE(result.gameObject().ActiveSelf());
    // The stored 6 and today's game make 7. The best score stays at the stored 480.
    EXPECT_EQ(result.streakTxt->GetText(), "7-day streak");
    EXPECT_EQ(result.recordTxt->GetText(), "480");
    Picture screen(Shot("daily-result"));
    ASSERT_TRUE(screen.Loaded());
    // The streak's pill is drawn beside the best score's, inside the window.
    const engine::Vec2 pill = engine::Ui::ScreenCenterOf(*result.streak);
    const engine::Vec2 best = engine::Ui::ScreenCenterOf(result.recordTxt->gameObject());
    EXPECT_GT(pill.x, best.x);
    EXPECT_LT(pill.x, static_cast<float>(screen.Width()));
}

TEST_P(DialogScreens, PauseAndShopWithCalmMotion) {
    REQUIRE_DISPLAY();
    preferences.SetInt(hexfuse::Setting::KeyCalmMotion, 1);
    StartInWindow();
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    {
        Picture pause(Shot("pause-calm"));
        ASSERT_TRUE(pause.Loaded());
        EXPECT_TRUE(EdgeOf(pause, Menus().menuPause->calmOnImg->gameObject())
                        .Near(windowtest::ToRgb(hexfuse::ui::palette::Amber), 24));
    }
    // The pause dialog is closed before the shop is opened from the battle's own menu.
    ASSERT_TRUE(Click("menuPause", "OnClickResume"));
    Seconds(1);
    ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
    Seconds(1.5);
    Picture shop(Shot("shop-calm"));
    ASSERT_TRUE(shop.Loaded());
    engine::GameObject& panel = Menus().menuShop->gameObject();
    // The angle is compared with exactly 0 after a second and a half: rays that turned at all
    // would have left it.
    EXPECT_EQ(panel.Find("rays")->transform().LocalEulerAngles().z, 0) << "the rays stand still";
    EXPECT_EQ(panel.Find("coinStack")->transform().LocalEulerAngles().z, 0) << "the coin stack fades instead";
}

TEST_P(DialogScreens, StatisticsAfterThirtyGames) {
    REQUIRE_DISPLAY();
    // Thirty games played to their end, headless, each one move from it.
    preferences.SetInt(hexfuse::Setting::KeyPlayCount, 4);
    for (int i = 0; i < 30; ++i) {
        // The saved game is written anew each round and picked up by the start that follows. The
        // first number jumps about: 60, then 60 + 280 + 10 = 350, then 60 + 40 + 20 = 120. The
        // second runs through 3 to 7 again and again.
        preferences.SetString(hexfuse::Setting::KeySavedGameData,
                              hexfuse::testing::LastSlotGame(60 + (i * 7) % 13 * 40 + i * 10, 3 + i % 5));
        StartGame(static_cast<std::uint64_t>(i) + 1);
        // The one move left, into the last slot, ends the game.
        DragBlockTo(0, hexfuse::testing::kLastSlot);
        Seconds(4);
        ASSERT_TRUE(Menus().menuGameOver->gameObject().ActiveSelf()) << "game " << i;
    }
    // This sets the play count back to 4, so the 30 expected below is not that preference.
    StartInWindow();
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    ASSERT_TRUE(Click("menuPause", "OnClickStatistics"));
    Frames(2);
    const hexfuse::MenuStatisticsCtrl& stats = *Menus().menuStatistics;
    EXPECT_EQ(stats.playedTxt->GetText(), "30");
    // The second number is 7 when i % 5 is 4: at 4, 9, 14, 19, 24 and 29, six games in all.
    EXPECT_EQ(stats.highestTxt->GetText(), "7, in 6 games");
    Picture picture(Shot("statistics"));
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(stats.bars.size(), 30u);
    for (std::size_t i = 0; i < stats.bars.size(); ++i) {
        const engine::Vec2 centre = engine::Ui::ScreenCenterOf(stats.bars[i]->gameObject());
        // The newest game's bar, the last of the thirty, stands out in amber; the others are
        // muted. The centre is read because it lies inside a bar however short it is.
        const Rgb want = windowtest::ToRgb(i + 1 == stats.bars.size() ? hexfuse::ui::palette::Amber
                                                                      : hexfuse::ui::palette::Muted);
        EXPECT_TRUE(picture.At(static_cast<int>(centre.x), static_cast<int>(centre.y)).Near(want, 24))
            << "bar " << i;
    }
}

// The width alone names each run, and googletest needs these names to be unique: another size of
// the same width would need a different name.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, DialogScreens, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
