// The game-over screen's layout: a cover over the board, then the score inside its record laurels and
// light, the record, the coin bonus, the one-shot video offer with its flying coins, the sound switch,
// the rate button and the restart.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/DialogUi.h"
#include "scenes/UiKit.h"
#include "screens/MenuGameOverCtrl.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

using namespace ui::palette;

constexpr float kTopY = -100;
constexpr float kScoreY = 330;
constexpr float kWreath = 660;
constexpr int kFlyingCoins = 10;
constexpr engine::Vec2 kRewardSize{640, 170};
constexpr float kRewardY = -330;

void BuildTopBar(engine::GameObject& container, MenuGameOverCtrl& menu) {
    engine::Button& sound =
        ui::RaisedButton(container, "soundBtn",
                         {.anchor = {0, 1}, .position = {102, kTopY}, .size = {124, 124}}, Panel, Lip, 38);
    menu.soundOnImg = &ui::Icon(sound.gameObject(), "on", "icon_sound_on", {.size = {84, 84}}, Cream);
    menu.soundOffImg = &ui::Icon(sound.gameObject(), "off", "icon_sound_off", {.size = {84, 84}}, Muted);
    sound.AddListener("menuGameOver", "OnTouchBtnSound", [&menu] { menu.OnTouchBtnSound(); });
    engine::Button& rate =
        ui::RaisedButton(container, "rateBtn",
                         {.anchor = {0, 1}, .position = {256, kTopY}, .size = {124, 124}}, Panel, Lip, 38);
    ui::Icon(rate.gameObject(), "star", "icon_star", {.size = {84, 84}}, Gold);
    rate.AddListener("menuGameOver", "OnTouchBtnRate", [&menu] { menu.OnTouchBtnRate(); });

    engine::Image& pill = ui::Panel(
        container, "coins",
        {.anchor = {1, 1}, .position = {-40, kTopY}, .size = {300, 96}, .pivot = {1, 0.5f}}, Panel, 48);
    engine::Image& coin =
        ui::Icon(pill.gameObject(), "icon", "icon_coin",
                 {.anchor = {0, 0.5f}, .position = {48, 0}, .size = {84, 84}}, engine::Color{});
    menu.animCoinTarget = &coin.gameObject();
    menu.coinTxt =
        &ui::Label(pill.gameObject(), "value",
                   {.anchor = {0, 0.5f}, .position = {100, 0}, .size = {180, 80}, .pivot = {0, 0.5f}}, "0",
                   50, Gold, engine::TextAlign::Left);
}

void BuildScore(engine::GameObject& container, MenuGameOverCtrl& menu) {
    // Below the top bar's buttons, clear of them on a phone's tall screen too.
    ui::Label(container, "title", {.position = {0, kScoreY + 400}, .size = {900, 130}}, "Game Over", 104,
              Cream);
    engine::GameObject& wreath =
        ui::Node(container, "wreath", {.position = {0, kScoreY}, .size = {kWreath, kWreath}});
    menu.lightImg = &ui::Icon(wreath, "lightImg", "record_light",
                              {.size = {kWreath * 1.25f, kWreath * 1.25f}}, engine::Color{});
    ui::Panel(wreath, "disc", {.size = {330, 330}}, Panel, 165);
    menu.rightLeaf =
        &ui::Icon(wreath, "rightLeaf", "laurel_right", {.size = {kWreath, kWreath}}, engine::Color{})
             .gameObject();
    menu.leftLeaf =
        &ui::Icon(wreath, "leftLeaf", "laurel_left", {.size = {kWreath, kWreath}}, engine::Color{})
             .gameObject();
    ui::Label(wreath, "caption", {.position = {0, 78}, .size = {300, 50}}, "SCORE", 38, Muted);
    menu.scoreTxt =
        &ui::Label(wreath, "scoreTxt", {.position = {0, -14}, .size = {300, 140}}, "0", 112, Cream);

    engine::Image& best =
        ui::Panel(container, "best", {.position = {0, kScoreY - 390}, .size = {420, 96}}, Lip, 48);
    ui::Icon(best.gameObject(), "icon", "icon_crown",
             {.anchor = {0, 0.5f}, .position = {60, 0}, .size = {70, 70}}, Gold);
    menu.recordTxt =
        &ui::Label(best.gameObject(), "recordTxt", {.position = {30, 0}, .size = {300, 80}}, "0", 52, Cream);

    engine::GameObject& bonus =
        ui::Node(container, "bonus", {.position = {0, kScoreY - 510}, .size = {420, 90}});
    ui::Icon(bonus, "coin", "icon_coin", {.position = {-70, 0}, .size = {84, 84}}, engine::Color{});
    menu.bonusCoinTxt =
        &ui::Label(bonus, "bonusCoinTxt", {.position = {60, 0}, .size = {180, 80}, .pivot = {0.5f, 0.5f}},
                   "+1", 60, Gold);
}

void BuildReward(engine::GameObject& container, MenuGameOverCtrl& menu) {
    engine::GameObject& holder =
        ui::Node(container, "rewardBtnContainer", {.position = {0, kRewardY}, .size = kRewardSize});
    engine::Button& reward =
        ui::RaisedButton(holder, "rewardBtn", {.size = kRewardSize}, PanelRim, Lip, kRewardSize.y / 2);
    engine::GameObject& node = reward.gameObject();
    ui::Icon(node, "video", "icon_video", {.position = {-190, 0}, .size = {104, 104}}, Amber);
    menu.rewardCoinTxt = &ui::Label(node, "rewardCoinTxt", {.position = {20, 0}, .size = {220, 100}},
                                    "+" + std::to_string(Setting::CoinByRewardedAds), 72, Gold);
    ui::Icon(node, "coin", "icon_coin", {.position = {185, 0}, .size = {92, 92}}, engine::Color{});
    reward.AddListener("menuGameOver", "OnTouchBtnReward", [&menu] { menu.OnTouchBtnReward(); });
    menu.rewardBtn = &node;
    engine::Image& waiting =
        ui::Panel(holder, "rewardWaitting", {.size = kRewardSize}, Lip, kRewardSize.y / 2);
    ui::Label(waiting.gameObject(), "text", {.size = {560, 90}}, "Loading video...", 48, Muted)
        .SetBold(false);
    menu.rewardWaitting = &waiting.gameObject();
    menu.rewardWaitting->SetActive(false);
    menu.rewardBtnContainer = &holder;

    // The coins start on the video button, a little scattered, and fly to the counter one by one.
    engine::GameObject& coins = ui::StretchNode(container, "animCoins");
    for (int i = 0; i < kFlyingCoins; ++i) {
        const float x = -120.f + 26.f * static_cast<float>(i) + (i % 2 ? 14.f : -14.f);
        const float y = kRewardY + (i % 3 - 1) * 22.f;
        ui::Icon(coins, "coin", "icon_coin", {.position = {x, y}, .size = {78, 78}}, engine::Color{});
    }
    coins.SetActive(false);
    menu.animCoins = &coins;
}

}  // namespace

MenuGameOverCtrl& BuildGameOverDialog(engine::GameObject& canvas) {
    auto& menu = ui::StretchNode(canvas, "menuGameOver").AddComponent<MenuGameOverCtrl>();
    engine::GameObject& root = menu.gameObject();
    // Transparent at first: Show fades it in over the board.
    engine::Image& cover = ui::Panel(
        root, "cover", {}, engine::Color(Setting::BgColor.r, Setting::BgColor.g, Setting::BgColor.b, 0), 0);
    cover.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    menu.cover = &cover;
    engine::GameObject& container = ui::StretchNode(root, "container");
    menu.container = &container.AddComponent<engine::CanvasGroup>();
    BuildScore(container, menu);
    BuildTopBar(container, menu);
    BuildReward(container, menu);
    ui::CaptionButton(container, "restartBtn", {.position = {0, -560}, .size = {640, 180}}, "Play again",
                      Amber, AmberLip, Ink, "menuGameOver", "OnTouchBtnRestart",
                      [&menu] { menu.OnTouchBtnRestart(); });
    return menu;
}

}  // namespace hexfuse
