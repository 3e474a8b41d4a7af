// Every screen as a player sees it, at a phone's size and at a desktop's: the game-over screen with and
// without a record and a video, the continue dialog and the video over it, the help page, the shop, the
// keys' marks and the battle. Pixels sampled at flat areas and cell centres prove what would look broken;
// the pictures are kept under HEXFUSE_SHOTS (when set) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/BattleCtrl.h"
#include "battle/KeyPlayCtrl.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "scenes/Palette.h"
#include "scenes/UiKit.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "services/Setting.h"
#include "tests/support/GameFixture.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using hexfuse::BattleCtrl;
using hexfuse::Coor;
using hexfuse::MenuCtrl;
using windowtest::Picture;
using windowtest::Rgb;

using Size = windowtest::WindowSize;

class ScreenLook : public hexfuse::testing::GameFixture, public ::testing::WithParamInterface<Size> {
protected:
    void StartInWindow() {
        engine::SdlBackendOptions options;
        options.windowWidth = GetParam().width;
        options.windowHeight = GetParam().height;
        options.vsync = false;
        options.audio = false;
        // Past the first play, which would be the tutorial.
        if (!preferences.HasKey(hexfuse::Setting::KeyPlayCount))
            preferences.SetInt(hexfuse::Setting::KeyPlayCount, 4);
        preferences.SetInt(hexfuse::Setting::KeyCoin, 240);
        StartGame(3, std::make_unique<engine::SdlBackend>(options));
    }
    std::string Shot(const std::string& name) {
        return windowtest::SaveShot(
            *backend, Engine(),
            name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png");
    }
    // The game ends for good with this score, a record or not; then the board clears, the screen
    // fades in, counts the score and grows its laurels and light to the end.
    void EndTheGame(std::int64_t score, bool record) {
        hexfuse::MenuBattleCtrl& header = *MenuCtrl::Instance()->menuBattle;
        header.scoreVal = score;
        header.didGetNewRecord = record;
        hexfuse::Setting::SetRecord(record ? score : score * 3);
        Battle().Arrange({.state = hexfuse::GameState::GameOver});
        Battle().GameOver();
        Seconds(9);
    }
    // A widget's box in canvas units, found by its name under a screen.
    static engine::UiBox BoxOf(engine::GameObject& screen, const std::string& name) {
        engine::GameObject* widget = screen.Find(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->GetComponent<engine::RectTransform>()->WorldBox() : engine::UiBox{};
    }
    Rgb AtCanvas(const Picture& picture, engine::Vec2 canvasPoint) {
        const engine::Vec2 p = Canvas().CanvasToScreen(canvasPoint);
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Rgb AtWorld(const Picture& picture, engine::Vec3 world) {
        const engine::Vec2 p = Engine().MainCamera()->WorldToScreenPoint(world);
        return picture.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    const engine::Canvas& Canvas() {
        return *MenuCtrl::Instance()
                    ->menuBattle->gameObject()
                    .GetComponent<engine::RectTransform>()
                    ->GetCanvas();
    }
    static MenuCtrl& Menus() { return *MenuCtrl::Instance(); }
    static hexfuse::KeyPlayCtrl& Keys() { return *hexfuse::KeyPlayCtrl::Instance(); }
    void MoveTargetTo(Coor slot);
    int MarkedPixelsOn(const Picture& picture, Coor slot, Rgb cell);
};

TEST_P(ScreenLook, GameOverWithARecord) {
    REQUIRE_DISPLAY();
    StartInWindow();
    EndTheGame(1234, true);
    Picture screen(Shot("game-over-record"));
    ASSERT_TRUE(screen.Loaded());
    engine::GameObject& gameOver = Menus().menuGameOver->gameObject();
    // The banner says it in words, in gold beside its caption.
    const engine::UiBox ribbon = BoxOf(gameOver, "newRecord");
    const Rgb banner = AtCanvas(screen, {ribbon.min.x + 16, ribbon.Center().y});
    EXPECT_TRUE(banner.Near(windowtest::ToRgb(hexfuse::ui::palette::Gold), 30)) << banner;
    // The title stands clear of the top bar's buttons and of the light's rays above the laurels.
    const engine::UiBox title = BoxOf(gameOver, "title"), sound = BoxOf(gameOver, "soundBtn");
    EXPECT_GT(sound.min.y - title.max.y, 40) << "canvas units between the buttons and the title";
    EXPECT_GE(title.min.y, BoxOf(gameOver, "lightImg").max.y);
    // The laurel's foot is drawn whole: gold where its lowest leaves lie, beside the banner.
    const engine::UiBox laurel = BoxOf(gameOver, "rightLeaf");
    int gold = 0;
    for (float y = ribbon.min.y - 30; y < ribbon.min.y; y += 2)
        for (float x = laurel.Center().x + 40; x < laurel.Center().x + 140; x += 4)
            gold += AtCanvas(screen, {x, y}).r > 180 && AtCanvas(screen, {x, y}).b < 120;
    EXPECT_GT(gold, 10) << "leaves just above the banner";
}

TEST_P(ScreenLook, GameOverWithoutARecordOrAVideo) {
    REQUIRE_DISPLAY();
    adsMode = engine::SimulatedRewardedVideo::Mode::None;
    StartInWindow();
    EndTheGame(321, false);
    Picture screen(Shot("game-over-no-record-no-video"));
    ASSERT_TRUE(screen.Loaded());
    engine::GameObject& gameOver = Menus().menuGameOver->gameObject();
    ASSERT_FALSE(Menus().menuGameOver->rewardBtnContainer->ActiveSelf());
    // No slot is kept for the video: the restart button follows the bonus at the gap of the others.
    const engine::UiBox bonus = BoxOf(gameOver, "bonus");
    const Rgb below = AtCanvas(screen, {bonus.Center().x, bonus.min.y - 90});
    EXPECT_TRUE(below.Near(windowtest::ToRgb(hexfuse::ui::palette::Amber), 30)) << below;
    // Nor room for laurels that do not come: the disc follows the title closely.
    const engine::UiBox title = BoxOf(gameOver, "title"), disc = BoxOf(gameOver, "disc");
    EXPECT_LT(title.min.y - disc.max.y, 80);
    const engine::GameObject* ribbon = gameOver.Find("newRecord");
    EXPECT_TRUE(ribbon && !ribbon->ActiveSelf()) << "a banner, hidden without a record";
}

TEST_P(ScreenLook, GameOverWithoutARecord) {
    REQUIRE_DISPLAY();
    StartInWindow();
    EndTheGame(321, false);
    Picture screen(Shot("game-over-no-record"));
    ASSERT_TRUE(screen.Loaded());
}

TEST_P(ScreenLook, ContinueAndItsVideo) {
    REQUIRE_DISPLAY();
    StartInWindow();
    Seconds(1);
    Battle().Arrange({.state = hexfuse::GameState::GameOver});
    Menus().menuContinue->Show();
    Seconds(2);
    Picture dialog(Shot("continue"));
    ASSERT_TRUE(dialog.Loaded());
    engine::GameObject& menu = Menus().menuContinue->gameObject();
    // No empty band at the panel's foot: the revive button is its last row.
    const engine::UiBox panel = BoxOf(menu, "dialogContainer"), revive = BoxOf(menu, "withAdsBtn");
    EXPECT_LT(revive.min.y - panel.min.y, 130) << "canvas units under the revive button";
    ASSERT_TRUE(Click("menuContinue", "OnTouchBtn_WatchAds"));
    Seconds(1);
    Picture video(Shot("video"));
    ASSERT_TRUE(video.Loaded());
    // The video covers the game whole: where the dialog's coral close button lies under it, the
    // overlay's shade shows alone.
    const engine::Vec2 close = engine::Ui::ScreenCenterOf(*menu.Find("closeBtn"));
    const Rgb shade =
        video.At(static_cast<int>(close.x), static_cast<int>(close.y - 20 * Canvas().ScaleFactor()));
    EXPECT_TRUE(shade.Near({10, 6, 6}, 2)) << shade;
    // The title stands clear under the play sign's glow.
    engine::GameObject& overlay = *Engine().Find("VideoOverlay");
    EXPECT_GT(BoxOf(overlay, "glow").min.y - BoxOf(overlay, "title").max.y, 20);
    session->Ads().Close();
    Seconds(0.5);
    Picture after(Shot("continue-video-closed"));
    ASSERT_TRUE(after.Loaded());
    // While the video plays (it stays so after an early close) one card fills the dial's and the
    // button's room: its face is where the button was.
    const Rgb card = AtCanvas(after, {revive.Center().x, revive.Center().y});
    EXPECT_TRUE(card.Near(windowtest::ToRgb(hexfuse::ui::palette::Lip), 12)) << card;
}

TEST_P(ScreenLook, HelpAndShop) {
    REQUIRE_DISPLAY();
    StartInWindow();
    Seconds(0.5);
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    Picture pause(Shot("pause"));
    ASSERT_TRUE(Click("menuPause", "OnClickTutorial"));
    Seconds(1);
    Picture help(Shot("help"));
    ASSERT_TRUE(help.Loaded());
    {
        // The pictures' little cells stand apart as the board's do, clear of the text column.
        engine::GameObject& panel = *Menus().menuTutorial->gameObject().Find("dialogContainer");
        std::vector<engine::UiBox> cells;
        float textLeft = 1e9f;
        for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
            const engine::GameObject& child = panel.Child(i);
            const engine::UiBox box = child.GetComponent<engine::RectTransform>()->WorldBox();
            if (child.Name() == "cell")
                cells.push_back(box);
            else if (child.Name() == "text")
                textLeft = std::min(textLeft, box.min.x);
        }
        ASSERT_GE(cells.size(), 9u);
        // The panel's face, at its left edge beside the rows.
        const engine::UiBox frame = panel.GetComponent<engine::RectTransform>()->WorldBox();
        const Rgb face = AtCanvas(help, {frame.min.x + 30, cells.front().Center().y});
        for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
            EXPECT_LT(cells[i].max.x, textLeft - 20) << "cell " << i;
            // Neighbours in a row, not the two sides of the arrow.
            if (std::abs(cells[i].Center().y - cells[i + 1].Center().y) > 1 ||
                cells[i + 1].min.x - cells[i].max.x > 20)
                continue;
            const Rgb gap = AtCanvas(help, {(cells[i].max.x + cells[i + 1].min.x) / 2, cells[i].Center().y});
            EXPECT_TRUE(gap.Near(face, 16)) << "between cells " << i << " and " << i + 1 << ": " << gap;
        }
        // The keys are explained on a computer.
        EXPECT_TRUE(panel.Find("keys") && panel.Find("keys")->ActiveSelf());
    }
    ASSERT_TRUE(Click("menuTutorial", "OnClickClose"));
    Seconds(1);
    // A player on a touch screen is shown the touches instead.
    Engine().GetInput().NoteTouchScreen(true);
    ASSERT_TRUE(Click("menuPause", "OnClickTutorial"));
    Seconds(1);
    Picture touchHelp(Shot("help-touch"));
    ASSERT_TRUE(touchHelp.Loaded());
    engine::GameObject& page = *Menus().menuTutorial->gameObject().Find("dialogContainer");
    EXPECT_TRUE(page.Find("touches")->ActiveSelf() && !page.Find("keys")->ActiveSelf());
    Engine().GetInput().NoteTouchScreen(false);
    ASSERT_TRUE(Click("menuTutorial", "OnClickClose"));
    Seconds(1);
    ASSERT_TRUE(Click("menuPause", "OnClickResume"));
    Seconds(1);
    ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
    Seconds(1.5);
    Picture shop(Shot("shop"));
    ASSERT_TRUE(shop.Loaded());
    engine::GameObject& shopPanel = *Menus().menuShop->gameObject().Find("dialogContainer");
    {
        // The count stands in the middle of the pill's room right of the coin: as much gold ink on
        // either side of that room's centre.
        const engine::UiBox pill = BoxOf(shopPanel, "coins"), coin = BoxOf(*shopPanel.Find("coins"), "icon");
        const float centre = (coin.max.x + pill.max.x - pill.Size().y / 4) / 2;
        int left = 0, right = 0;
        for (float x = coin.max.x; x < pill.max.x; x += 1) {
            const Rgb p = AtCanvas(shop, {x, pill.Center().y});
            if (p.r > 180 && p.g > 140)
                ++(x < centre ? left : right);
        }
        EXPECT_GT(left, 0);
        EXPECT_LT(std::abs(left - right), (left + right) / 3 + 2) << left << " left, " << right << " right";
    }
    // With no video to show (the one loaded is watched, and no other comes), the line over the dimmed
    // button says why, in coral.
    ASSERT_TRUE(Click("menuShop", "OnClickBtnWatchAds"));
    session->Ads().SetMode(engine::SimulatedRewardedVideo::Mode::None);
    session->Ads().Close();
    Seconds(0.2);
    ASSERT_TRUE(Click("menuShop", "Hide"));
    Seconds(1);
    ASSERT_TRUE(Click("menuBattle", "OnClickShop"));
    Seconds(1.5);
    Picture dimmed(Shot("shop-no-video"));
    ASSERT_TRUE(dimmed.Loaded());
    const engine::UiBox offer = BoxOf(shopPanel, "offer");
    int coral = 0;
    for (float x = offer.min.x; x < offer.max.x; x += 1)
        coral +=
            AtCanvas(dimmed, {x, offer.Center().y}).Near(windowtest::ToRgb(hexfuse::ui::palette::Coral), 40);
    EXPECT_GT(coral, 10) << "the reason, drawn";
    // Escape presses a dialog's close button, as on every desktop.
    Engine().GetInput().QueueAction(engine::InputAction::Close);
    Seconds(1);
    EXPECT_FALSE(Menus().menuShop->gameObject().ActiveSelf()) << "Escape closed the shop";
}

// Walks the keys' target to a slot, a step at a time.
void ScreenLook::MoveTargetTo(Coor slot) {
    engine::Input& input = Engine().GetInput();
    for (int step = 0; step < 12 && !(Keys().Target() == slot); ++step) {
        const Coor at = Keys().Target();
        input.QueueAction(at.Row < slot.Row   ? engine::InputAction::Up
                          : at.Row > slot.Row ? engine::InputAction::Down
                          : at.Col < slot.Col ? engine::InputAction::Right
                                              : engine::InputAction::Left);
        Frames(2);
    }
    ASSERT_TRUE(Keys().Target() == slot);
    Frames(20);
}

// Pixels along a line from a cell's centre to its flat side, clear of its digit, that stand out from
// the cell's own colour.
int ScreenLook::MarkedPixelsOn(const Picture& picture, Coor slot, Rgb cell) {
    const engine::Vec3 centre = BattleCtrl::GetCellPos(slot.Row, slot.Col);
    int marked = 0;
    for (float dx = 0.55f; dx < 1.3f; dx += 0.005f)
        marked += !AtWorld(picture, centre + engine::Vec3(dx, 0, 0)).Near(cell, 70);
    return marked;
}

TEST_P(ScreenLook, KeyMarksOnCellsOfTheirOwnColour) {
    REQUIRE_DISPLAY();
    StartInWindow();
    for (int n = 1; n <= 7; ++n)
        PutCell({n <= 4 ? 1 : 3, n <= 4 ? n - 1 : n - 4}, n);
    OfferBlock(0, {3});
    OfferBlock(1, {4, 5});
    Frames(2);
    Picture battle(Shot("battle"));
    ASSERT_TRUE(battle.Loaded());
    {
        // On a wide window the background's column continues in its mirror, with no edge where it
        // ends: the pixels on either side of that line match. The header's keys and the items stay
        // near the board, not in the far corners.
        const engine::GameObject* background = Engine().Find("Background");
        ASSERT_NE(background, nullptr);
        const float halfWidth = 10.8f / 2 * background->transform().LocalScale().x;
        const engine::Vec2 edge = Engine().MainCamera()->WorldToScreenPoint({halfWidth, 0, 0});
        if (edge.x < battle.Width() - 50) {
            int differing = 0;
            // Close to the line and under the top bar, clear of the keys and pills that stand near it.
            const int reach = std::max(8, battle.Height() / 40);
            for (int y = battle.Height() / 8; y < battle.Height() - 10; y += 7)
                for (int d = 2; d < reach; d += 3)
                    differing += !battle.At(static_cast<int>(edge.x) - d, y)
                                      .Near(battle.At(static_cast<int>(edge.x) + d, y), 8);
            EXPECT_EQ(differing, 0) << "pixels unlike their mirror across the column's edge";
        }
        engine::GameObject& header = Menus().menuBattle->gameObject();
        const float middle = Canvas().Size().x / 2;
        for (const char* name : {"pauseBtn", "shopBtn", "btnRemoveCell", "btnChangeBlocks"})
            EXPECT_LT(std::abs(BoxOf(header, name).Center().x - middle), 960) << name;
    }
    {
        // The pause key stands out from the background beside it, as the other keys of the bar do.
        engine::GameObject& header = Menus().menuBattle->gameObject();
        const engine::UiBox pause = BoxOf(header, "pauseBtn");
        const Rgb key = AtCanvas(battle, {pause.min.x + 14, pause.Center().y});
        const Rgb beside = AtCanvas(battle, {pause.Center().x, pause.min.y - 40});
        EXPECT_GT(std::abs(key.r - beside.r) + std::abs(key.g - beside.g) + std::abs(key.b - beside.b), 40)
            << key << " on " << beside;
    }
    const hexfuse::CellPalette& palette = hexfuse::BoardPalette();
    const auto face = [&](int n) { return windowtest::ToRgb(palette.colors[n - 1].colorAbove); };
    const Coor red5{3, 1}, magenta6{3, 2}, yellow3{1, 2};
    // Where a cell is only a few dozen pixels across (a landscape phone), a mark's edge is a pixel or
    // two, and which of the sprite's rasters draws it this frame moves the count by as much: the marks
    // are checked where a world unit is 20 pixels or more (every window but the landscape phone), and
    // pictured everywhere.
    const float pixelsPerUnit = Engine().MainCamera()->WorldToScreenPoint({1, 0, 0}).x -
                                Engine().MainCamera()->WorldToScreenPoint({0, 0, 0}).x;
    const bool marksCounted = pixelsPerUnit >= 20;
    // A bare cell's own edge stands out too: a mark must add to it.
    const int bareRed = MarkedPixelsOn(battle, red5, face(5)),
              bareMagenta = MarkedPixelsOn(battle, magenta6, face(6)),
              bareYellow = MarkedPixelsOn(battle, yellow3, face(3));

    engine::Input& input = Engine().GetInput();
    input.QueueAction(engine::InputAction::PickBlock1);
    Frames(2);
    MoveTargetTo(red5);
    Picture noFit(Shot("keys-no-fit-on-red"));
    ASSERT_TRUE(noFit.Loaded());
    if (marksCounted) {
        EXPECT_GT(MarkedPixelsOn(noFit, red5, face(5)), bareRed + 12) << "the red no-fit mark on a red 5";
    }
    // The chevron sits just under the picked block, not a cell's height below it.
    const engine::Vec3 chevron = Keys().pickMark->transform().Position();
    const engine::Vec3 block = Battle().startingPos[0];
    EXPECT_LT(block.y - chevron.y, 1.8f);
    MoveTargetTo(magenta6);
    Picture onMagenta(Shot("keys-no-fit-on-magenta"));
    if (marksCounted) {
        EXPECT_GT(MarkedPixelsOn(onMagenta, magenta6, face(6)), bareMagenta + 12)
            << "the red no-fit mark on a magenta 6";
    }

    input.QueueAction(engine::InputAction::RemoveCellItem);
    Seconds(1);
    ASSERT_EQ(Battle().GetCurGameState(), hexfuse::GameState::UsingItem);
    MoveTargetTo(yellow3);
    Picture hammer(Shot("keys-hammer-on-yellow"));
    ASSERT_TRUE(hammer.Loaded());
    if (marksCounted) {
        EXPECT_GT(MarkedPixelsOn(hammer, yellow3, face(3)), bareYellow + 12)
            << "the gold hammer target on a yellow 3";
    }
    // The armed hammer's button wears a ring.
    engine::GameObject& header = Menus().menuBattle->gameObject();
    const engine::UiBox button = BoxOf(header, "btnRemoveCell");
    const Rgb ring = AtCanvas(hammer, {button.Center().x, button.max.y + 10});
    EXPECT_TRUE(ring.Near(windowtest::ToRgb(hexfuse::ui::palette::Cream), 40)) << ring;
}

TEST_P(ScreenLook, TheFirstStartSaysWhatTheHandShows) {
    REQUIRE_DISPLAY();
    preferences.SetInt(hexfuse::Setting::KeyPlayCount, 0);
    StartInWindow();
    ASSERT_TRUE(Battle().IsTutorial());
    Seconds(3);
    Picture first(Shot("tutorial"));
    ASSERT_TRUE(first.Loaded());
    engine::GameObject& header = Menus().menuBattle->gameObject();
    engine::GameObject* caption = header.Find("tutorialCaption");
    ASSERT_TRUE(caption && caption->ActiveSelf());
    EXPECT_EQ(caption->Find("text")->GetComponent<engine::Text>()->GetText(),
              "Drag the block onto the board");
    // Drawn as a pill under the blocks, with its words on it.
    const engine::UiBox pill = caption->GetComponent<engine::RectTransform>()->WorldBox();
    const Rgb end = AtCanvas(first, {pill.min.x + pill.Size().y / 3, pill.Center().y});
    EXPECT_TRUE(end.Near(windowtest::ToRgb(hexfuse::ui::palette::Panel), 12)) << end;
    int inked = 0;
    for (float x = pill.min.x; x < pill.max.x; x += 1)
        inked += AtCanvas(first, {x, pill.Center().y}).r > 200;
    EXPECT_GT(inked, 20) << "the words are drawn";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLook,
                         ::testing::Values(Size{540, 960}, Size{1280, 720}, Size{1920, 1080}, Size{844, 390}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
