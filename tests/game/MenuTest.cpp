// The menu framework and the in-game header on the real battle UI layout: the start step, the drop-down
// and pull-up timelines, the camera fit, the record rules of the score and the state guard of the pause
// and shop buttons. Clicks go through the engine's input and the UI raycast, as a finger's would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "scenes/AudioScene.h"
#include "scenes/BattleUi.h"
#include "screens/MenuCtrl.h"
#include "screens/ScreenSettingCtrl.h"
#include "services/AdCtrl.h"
#include "services/EventCtrl.h"
#include "services/Setting.h"

using namespace hexfuse;

namespace {

// A small battle scene is built by hand, with the menus live and the battle controller switched
// off, and is then driven in steps of one sixtieth of a second. A test queues a tap or calls the
// header directly, runs enough frames for the animation, and reads back what is shown, where it
// stands and what was stored. Settings go to a store in memory, so records kept on the machine
// play no part. The last test needs no menus and makes its own engine for each screen size.
constexpr float kFrame = 1 / 60.f;

class BattleMenus : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine.SetScreenSize({540, 960});
        engine.Sprites().LoadFolder(std::string(HEXFUSE_ASSET_DIR) + "/sprites");
        // The builder fills ui and battle, so neither may be used before the scene is loaded
        // below.
        engine.RegisterScene("Battle", [this](engine::Engine& e) {
            e.CreateObject("Main Camera").AddComponent<engine::Camera>();
            // The boot scene's services that the menus use: the bus, the sounds and the videos (none
            // loads without a provider, as on a machine with no ad network).
            e.CreateObject("EventCtrl").AddComponent<EventCtrl>();
            e.Instantiate(AudioCtrlTemplate);
            e.CreateObject("AdCtrl").AddComponent<AdCtrl>();
            ui = BuildBattleUi(e);
            // Inactive, so that its start sequence (which needs the pools) never runs: the menus only
            // read its state.
            engine::GameObject& controller = e.CreateObject("Battle");
            controller.SetActive(false);
            battle = &controller.AddComponent<BattleCtrl>();
        });
        engine.LoadSceneNow("Battle");
        // This frame lets the menus take their start step, so a test begins with the dialogs
        // already hidden.
        engine.Frame(kFrame);
        menus = MenuCtrl::Instance();
    }
    // The echo is a static switch that outlives the fixture, so it is turned back on for the tests
    // that follow.
    void TearDown() override { engine::Log::SetEcho(true); }

    void Advance(float seconds) {
        // Rounds up to whole frames: 0.71 s is 42.6 frames and runs 43. The small amount taken off
        // stops a product that float error leaves just above a whole number from costing an extra
        // frame.
        for (int i = static_cast<int>(std::ceil(seconds * 60 - 1e-3f)); i > 0; --i)
            engine.Frame(kFrame);
    }
    // Taps the centre of the active button that calls owner.handler and runs the frames until the click
    // is reported.
    void Click(const std::string& owner, const std::string& handler) {
        for (engine::Button* button : engine.FindComponents<engine::Button>()) {
            // A button inside a hidden dialog may call the same handler, but a finger could not
            // reach it.
            if (!button->gameObject().ActiveInHierarchy() || !button->Calls(owner, handler))
                continue;
            const engine::Vec2 centre = engine::Ui::ScreenCenterOf(button->gameObject());
            engine.GetInput().QueuePointerDown(centre);
            engine.GetInput().QueuePointerUp();
            engine.Frame(kFrame);
            // A zoom button reports its click once its animation is over.
            const engine::Handle<engine::Button> tapped = button->gameObject().HandleOf(button);
            // The handle is tested before each use because the click may destroy its own button,
            // which a raw pointer would not show. The limit of 120 frames, two seconds, ends the
            // wait if the click stays pending.
            for (int frame = 0; frame < 120 && tapped && tapped->ClickPending(); ++frame)
                engine.Frame(kFrame);
            return;
        }
        // This records a failure without stopping the test, so the checks after the click still
        // run.
        ADD_FAILURE() << "no active button calls " << owner << "." << handler;
    }
    static bool Shown(const MenuBaseCtrl* menu) { return menu->gameObject().ActiveSelf(); }

    // The order of these members matters. They are destroyed from the bottom up, so the engine and
    // its scene go first, then the binding, and the store last.
    engine::MemoryPreferencesStore store;
    Setting::StoreBinding binding = Setting::UseStore(store);
    engine::Engine engine;
    BattleUi ui;
    BattleCtrl* battle = nullptr;
    MenuCtrl* menus = nullptr;
};

TEST_F(BattleMenus, TheStartStepShowsTheHeaderAndHidesEveryDialog) {
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(Shown(menus->menuBattle));
    for (const auto& [name, menu] : menus->Menus()) {
        if (name != "menuBattle") {
            EXPECT_FALSE(Shown(menu)) << name;
        }
    }
    // The header is on screen at this point, so it does not count as a showing menu.
    EXPECT_TRUE(menus->IsNoMenuShowing());
    for (engine::Image* bg : menus->menuPause->bgsToChangeColor)
        EXPECT_EQ(bg->GetColor(), Setting::BgColor);
}

TEST_F(BattleMenus, APulledUpDialogCountsAsShowingUntilItsAnimationEnds) {
    Click("menuBattle", "OnClickPause");
    MenuPauseCtrl* pause = menus->menuPause;
    ASSERT_TRUE(Shown(pause));
    Advance(0.71f);
    EXPECT_EQ(pause->dialogContainerRt->AnchoredPosition(), (engine::Vec2{0, 0}))
        << "the punch ends where it began";
    EXPECT_FLOAT_EQ(pause->dialogBg->Alpha(), 0.8f);

    // The click's own frame is the first of the pull-up's 0.678 s.
    Click("menuPause", "OnClickResume");
    // With the click's frame this makes 40 frames, or 0.667 s, just short of the 0.678 s. The
    // three frames of the next Advance bring it to 0.717 s, past the end.
    Advance(0.65f);
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(menus->IsNoMenuShowing());
    Advance(0.05f);
    EXPECT_FALSE(Shown(pause));
    EXPECT_TRUE(menus->IsNoMenuShowing());
    EXPECT_FLOAT_EQ(pause->dialogContainerRt->AnchoredPosition().y, MenuBaseCtrl::dialogHidenPosY);
}

TEST_F(BattleMenus, PauseAndShopOpenOnlyWhileWaitingForInput) {
    struct Case {
        GameState state;
        bool opens;
    };
    const std::vector<Case> cases = {{GameState::WaittingInput, true},
                                     {GameState::ProcessingInput, false},
                                     {GameState::UsingItem, false},
                                     {GameState::GameOver, false}};
    for (const char* handler : {"OnClickPause", "OnClickShop"}) {
        // Both branches of the conditional need one type, so the first is cast to the base and the
        // second converts to it.
        MenuBaseCtrl* dialog = std::string(handler) == "OnClickPause"
                                   ? static_cast<MenuBaseCtrl*>(menus->menuPause)
                                   : menus->menuShop;
        for (const Case& c : cases) {
            // The state is set directly, with no move played to reach it.
            battle->Arrange({.state = c.state});
            Click("menuBattle", handler);
            EXPECT_EQ(Shown(dialog), c.opens) << handler << " in state " << static_cast<int>(c.state);
            // Hide is also called when the dialog stayed shut. The 0.7 s outlast the pull-up, so
            // the next case starts from a hidden dialog.
            dialog->Hide();
            Advance(0.7f);
            ASSERT_FALSE(Shown(dialog));
        }
    }
}

TEST_F(BattleMenus, ScoreAndRecord) {
    MenuBattleCtrl* header = menus->menuBattle;
    struct Case {
        const char* what;
        const char* storedRecord;  // nullptr: none stored yet
        std::vector<std::int64_t> points;
        bool newRecord;
        std::string record;
    };
    const std::vector<Case> cases = {
        {"a score equal to the record is no record", "10", {4, 6}, false, "10"},
        {"the first points of the first game beat a record of 0", nullptr, {3}, true, "3"},
        {"passing the record stores every point at once", "5", {4, 2, 3}, true, "9"},
        {"a score past 32 bits is shown and stored in full", nullptr, {2147483647, 10}, true, "2147483657"},
    };
    for (const Case& c : cases) {
        engine::MemoryPreferencesStore fresh;
        // Takes the place of the fixture's store for this case only. It is declared after fresh
        // and so ends before it.
        Setting::StoreBinding scoped = Setting::UseStore(fresh);
        // With nullptr the key stays absent, which is how a first game finds the store.
        if (c.storedRecord)
            fresh.SetString(Setting::KeyRecord, c.storedRecord);
        // The cases share one header, so the score and the record flag of the previous case are
        // cleared here.
        header->SetScoreVal(0);
        header->didGetNewRecord = false;
        // With a record of 5 and the points 4, 2, 3 the score runs 4, 6, 9: it passes the record
        // at 6, and the stored value must still follow to 9. With 10 stored, 4 and 6 only equal
        // it, and the flag stays false.
        for (std::int64_t point : c.points)
            header->AddPoint(point);
        std::int64_t total = 0;
        for (std::int64_t point : c.points)
            total += point;
        EXPECT_EQ(header->scoreVal, total) << c.what;
        EXPECT_EQ(header->scoreTxt->GetText(), std::to_string(total)) << c.what;
        EXPECT_EQ(header->didGetNewRecord, c.newRecord) << c.what;
        // "absent" is no number, so a record that was never written cannot pass for a stored one.
        EXPECT_EQ(fresh.GetString(Setting::KeyRecord, "absent"), c.record) << c.what;
        EXPECT_EQ(header->recordTxt->GetText(), c.record) << c.what;
    }
}

TEST_F(BattleMenus, ItemButtonsSlideInFromTheirScreenEdges) {
    MenuBattleCtrl* header = menus->menuBattle;
    auto* remove = ui.removeCellBtn->gameObject().GetComponent<engine::RectTransform>();
    auto* change = ui.changeBlocksBtn->gameObject().GetComponent<engine::RectTransform>();
    // Only x slides; the heights are noted first so that the later checks can show y unchanged.
    const float removeY = remove->AnchoredPosition().y, changeY = change->AnchoredPosition().y;
    header->HideItems();
    EXPECT_FALSE(ui.removeCellBtn->gameObject().ActiveSelf());
    EXPECT_FALSE(ui.changeBlocksBtn->gameObject().ActiveSelf());

    header->ShowItems();
    // No frame has run since ShowItems, so the buttons must be put at their hidden places at once
    // and not by the first step of the slide.
    EXPECT_EQ(remove->AnchoredPosition(), (engine::Vec2{MenuBattleCtrl::BtnRemoveCellHidePosX, removeY}));
    EXPECT_EQ(change->AnchoredPosition(), (engine::Vec2{MenuBattleCtrl::BtnChangeBlockHidePosX, changeY}));
    EXPECT_TRUE(ui.removeCellBtn->gameObject().ActiveSelf());
    Advance(0.5f);
    EXPECT_EQ(remove->AnchoredPosition(), (engine::Vec2{MenuBattleCtrl::BtnRemoveCellShowPosX, removeY}));
    EXPECT_EQ(change->AnchoredPosition(), (engine::Vec2{MenuBattleCtrl::BtnChangeBlockShowPosX, changeY}));

    header->UpdateItemPrices(200, 400);
    EXPECT_EQ(header->priceRemoveCellTxt->GetText(), "200");
    EXPECT_EQ(header->priceChangeBlocksTxt->GetText(), "400");
}

TEST(ScreenSetting, TallScreensKeepTheWidthOthersTheHeight) {
    struct Case {
        engine::Vec2 screen;
        float halfHeight;
    };
    // At 16:9 a half height of 12.8 gives a half width of 12.8 x 9 / 16 = 7.2. Taller screens keep
    // that width: 900 x 1950 needs 7.2 x 1950 / 900 = 15.6. Wider ones keep 12.8 and see more at
    // the sides.
    const std::vector<Case> cases = {
        {{1080, 1920}, 12.8f},                        // exactly 16:9 is not taller than 16:9
        {{540, 960}, 12.8f},   {{900, 1950}, 15.6f},  // 9:19.5
        {{1080, 2340}, 15.6f}, {{1920, 1080}, 12.8f},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        engine.SetScreenSize(c.screen);
        engine::GameObject& camera = engine.CreateObject("Main Camera");
        camera.AddComponent<engine::Camera>();
        // The screen size is set before this and no frame runs after it, so the fit has to happen
        // as the component is added.
        camera.AddComponent<ScreenSettingCtrl>();
        EXPECT_FLOAT_EQ(engine.MainCamera()->OrthographicSize(), c.halfHeight)
            << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
