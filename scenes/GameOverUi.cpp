// The game-over screen's layout: a cover over the board, then the score inside its record laurels and
// light, the record, the coin bonus, the one-shot video offer with its flying coins, the sound switch,
// the rate button, the button between the normal and the daily game, and the restart; after a daily game
// the streak's pill sits beside the best score's. The column reflows: the laurels' room and the
// video's slot are only kept while they show, and the whole stack is centred below the top bar on any screen.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/DialogUi.h"
#include "scenes/UiKit.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "services/Setting.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

using namespace ui::palette;

constexpr float kTopY = -100;
// The column's width, within which the top bar's buttons sit on a wide screen too.
constexpr float kColumnWidth = 1080;
// What the top bar keeps free above the stack.
constexpr float kTopBarRoom = 240;
constexpr float kWreath = 660;
// The wreath's room in the stack: with its laurels and light, and the bare score disc.
constexpr float kWreathRoom = 700;
constexpr float kDiscRoom = 360;
constexpr float kDisc = 330;
constexpr float kGap = 40;
constexpr int kFlyingCoins = 10;
constexpr engine::Vec2 kRewardSize{640, 170};
constexpr engine::Vec2 kRestartSize{640, 180};
// The button between the normal and the daily game, in the top bar between the rate button and the coins.
constexpr engine::Vec2 kDailySize{330, ui::kSmallestTarget};
constexpr float kDailyX = 530;
// The best score's pill, and the streak's beside it after a daily game.
constexpr engine::Vec2 kPillSize{420, 96};
constexpr float kPillX = 220;
// Where the flying coins are placed; they follow the video button wherever the stack puts it.
constexpr float kRewardY = -330;
// A frame moves a reflowing widget this share of the way per sixtieth of a second.
constexpr float kGlide = 0.25f;

// Stacks the screen's widgets from the top bar down, centred in the room below it, and keeps the
// record's ribbon at the laurels' scale. Widgets that are hidden give their room up.
class GameOverLayout : public engine::Component {
public:
    struct Row {
        engine::GameObject* widget;
        float height;
    };
    engine::GameObject* title = nullptr;
    engine::GameObject* wreath = nullptr;
    engine::GameObject* ribbon = nullptr;
    engine::GameObject* best = nullptr;
    engine::GameObject* bestPill = nullptr;
    engine::GameObject* streak = nullptr;
    engine::GameObject* bonus = nullptr;
    engine::GameObject* reward = nullptr;
    engine::GameObject* restart = nullptr;
    engine::GameObject* coins = nullptr;
    engine::GameObject* laurel = nullptr;

    // A screen that opens again is laid out at once, not glided from where it was.
    void OnActivate() override { placed_ = false; }
    void OnFrame() override {
        const MenuCtrl* menus = MenuCtrl::Instance();
        const bool record = menus->menuBattle && menus->menuBattle->didGetNewRecord;
        ribbon->SetActive(record);
        ribbon->transform().SetLocalScale(laurel->transform().LocalScale());
        // The best pill is centred alone and moves aside for the streak's.
        auto& pill = *bestPill->GetComponent<engine::RectTransform>();
        pill.SetAnchoredPosition({streak->ActiveSelf() ? -kPillX : 0, 0});
        std::vector<Row> rows = {
            {title, 130}, {wreath, record ? kWreathRoom : kDiscRoom}, {best, 96}, {bonus, 90}};
        if (reward->ActiveSelf())
            rows.push_back({reward, kRewardSize.y});
        rows.push_back({restart, kRestartSize.y});
        float total = kGap * static_cast<float>(rows.size() - 1);
        for (const Row& row : rows)
            total += row.height;
        const float height = gameObject().GetComponent<engine::RectTransform>()->GetCanvas()->Size().y;
        const float room = height - kTopBarRoom;
        float top = height / 2 - kTopBarRoom - std::max(0.f, (room - total) / 2);
        const float step = placed_ ? std::min(1.f, kGlide * engine().Time().deltaTime * 60) : 1;
        for (const Row& row : rows) {
            Place(*row.widget, top - row.height / 2, step);
            top -= row.height + kGap;
        }
        const float rewardY = reward->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
        coins->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, rewardY - kRewardY});
        placed_ = true;
    }

private:
    static void Place(engine::GameObject& widget, float y, float step) {
        auto& rt = *widget.GetComponent<engine::RectTransform>();
        const engine::Vec2 at = rt.AnchoredPosition();
        rt.SetAnchoredPosition({at.x, at.y + (y - at.y) * step});
    }
    bool placed_ = false;
};

void BuildTopBar(engine::GameObject& container, MenuGameOverCtrl& menu) {
    // A centred column, so that on a wide screen the buttons stay near the score.
    engine::GameObject& bar = ui::Node(container, "topBar", {});
    auto& column = *bar.GetComponent<engine::RectTransform>();
    column.anchorMin = {0.5f, 0};
    column.anchorMax = {0.5f, 1};
    column.sizeDelta = {kColumnWidth, 0};
    engine::Button& sound = ui::RaisedButton(
        bar, "soundBtn",
        {.anchor = {0, 1}, .position = {102, kTopY}, .size = {ui::kSmallestTarget, ui::kSmallestTarget}},
        Panel, Lip, 38);
    menu.soundOnImg = &ui::Icon(sound.gameObject(), "on", "icon_sound_on", {.size = {84, 84}}, Cream);
    menu.soundOffImg = &ui::Icon(sound.gameObject(), "off", "icon_sound_off", {.size = {84, 84}}, Muted);
    sound.AddListener("menuGameOver", "OnTouchBtnSound", [&menu] { menu.OnTouchBtnSound(); });
    engine::Button& rate = ui::RaisedButton(
        bar, "rateBtn",
        {.anchor = {0, 1}, .position = {256, kTopY}, .size = {ui::kSmallestTarget, ui::kSmallestTarget}},
        Panel, Lip, 38);
    ui::Icon(rate.gameObject(), "star", "icon_star", {.size = {84, 84}}, Gold);
    rate.AddListener("menuGameOver", "OnTouchBtnRate", [&menu] { menu.OnTouchBtnRate(); });
    // Its caption names the other game, set when the screen opens.
    engine::Button& daily = ui::CaptionButton(
        bar, "dailyBtn", {.anchor = {0, 1}, .position = {kDailyX, kTopY}, .size = kDailySize},
        Strings::Text(TextId::DailyGameName), Panel, Lip, Cream, "menuGameOver", "OnTouchBtnDaily",
        [&menu] { menu.OnTouchBtnDaily(); });
    menu.dailyTxt = daily.gameObject().Find("caption")->GetComponent<engine::Text>();

    engine::Image& pill = ui::Panel(
        bar, "coins", {.anchor = {1, 1}, .position = {-40, kTopY}, .size = {300, 96}, .pivot = {1, 0.5f}},
        Panel, 48);
    engine::Image& coin =
        ui::Icon(pill.gameObject(), "icon", "icon_coin",
                 {.anchor = {0, 0.5f}, .position = {48, 0}, .size = {84, 84}}, engine::Color{});
    menu.animCoinTarget = &coin.gameObject();
    menu.coinTxt =
        &ui::Label(pill.gameObject(), "value",
                   {.anchor = {0, 0.5f}, .position = {100, 0}, .size = {180, 80}, .pivot = {0, 0.5f}}, "0",
                   50, Gold, engine::TextAlign::Left);
}

void BuildScore(engine::GameObject& container, MenuGameOverCtrl& menu, GameOverLayout& layout) {
    engine::GameObject& wreath = ui::Node(container, "wreath", {.size = {kWreath, kWreath}});
    menu.lightImg = &ui::Icon(wreath, "lightImg", "record_light",
                              {.size = {kWreathRoom - 10, kWreathRoom - 10}}, engine::Color{});
    ui::Panel(wreath, "disc", {.size = {kDisc, kDisc}}, Panel, kDisc / 2);
    menu.rightLeaf =
        &ui::Icon(wreath, "rightLeaf", "laurel_right", {.size = {kWreath, kWreath}}, engine::Color{})
             .gameObject();
    menu.leftLeaf =
        &ui::Icon(wreath, "leftLeaf", "laurel_left", {.size = {kWreath, kWreath}}, engine::Color{})
             .gameObject();
    ui::Label(wreath, "caption", {.position = {0, 78}, .size = {300, 50}},
              Strings::Text(TextId::GameOverScore), 38, Muted);
    menu.scoreTxt =
        &ui::Label(wreath, "scoreTxt", {.position = {0, -14}, .size = {300, 140}}, "0", 112, Cream);
    // A banner across the laurels' knot says it in words; it grows in with them.
    engine::GameObject& ribbon = ui::Node(wreath, "newRecord", {.position = {0, -268}, .size = {420, 88}});
    ui::Panel(ribbon, "lip", {.position = {0, -8}, .size = {420, 88}}, AmberLip, 44);
    ui::Panel(ribbon, "face", {.size = {420, 88}}, Gold, 44);
    ui::Label(ribbon, "text", {.size = {400, 70}}, Strings::Text(TextId::GameOverNewRecord), 50, Ink);
    layout.ribbon = &ribbon;
    layout.laurel = menu.rightLeaf;
    layout.wreath = &wreath;
    // After the wreath, so that the light's rays pass behind it.
    menu.titleTxt = &ui::Label(container, "title", {.size = {900, 130}}, Strings::Text(TextId::GameOverTitle),
                               104, Cream);
    layout.title = &menu.titleTxt->gameObject();

    // The row of the best score; the streak's pill, shown after a daily game, moves the best one aside.
    engine::GameObject& bestRow = ui::Node(container, "bestRow", {.size = {2 * kPillSize.x + 40, 96}});
    engine::Image& best = ui::Panel(bestRow, "best", {.size = kPillSize}, Lip, 48);
    ui::Icon(best.gameObject(), "icon", "icon_crown",
             {.anchor = {0, 0.5f}, .position = {60, 0}, .size = {70, 70}}, Gold);
    menu.recordTxt =
        &ui::Label(best.gameObject(), "recordTxt", {.position = {30, 0}, .size = {300, 80}}, "0", 52, Cream);
    engine::Image& streak =
        ui::Panel(bestRow, "streak", {.position = {kPillX, 0}, .size = kPillSize}, Lip, 48);
    menu.streakTxt = &ui::Label(streak.gameObject(), "streakTxt", {.size = {380, 80}},
                                Strings::Text(TextId::DailyStreak, "1"), 46, Gold);
    menu.streak = &streak.gameObject();
    layout.best = &bestRow;
    layout.bestPill = &best.gameObject();

    engine::GameObject& bonus = ui::Node(container, "bonus", {.size = {420, 90}});
    ui::Icon(bonus, "coin", "icon_coin", {.position = {-70, 0}, .size = {84, 84}}, engine::Color{});
    menu.bonusCoinTxt =
        &ui::Label(bonus, "bonusCoinTxt", {.position = {60, 0}, .size = {180, 80}, .pivot = {0.5f, 0.5f}},
                   "+1", 60, Gold);
    layout.bonus = &bonus;
}

void BuildReward(engine::GameObject& container, MenuGameOverCtrl& menu, GameOverLayout& layout) {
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
    ui::Label(waiting.gameObject(), "text", {.size = {560, 90}}, Strings::Text(TextId::LoadingVideo), 48,
              Muted)
        .SetBold(false);
    menu.rewardWaitting = &waiting.gameObject();
    menu.rewardWaitting->SetActive(false);
    menu.rewardBtnContainer = &holder;
    layout.reward = &holder;

    // The coins start on the video button, a little scattered, and fly to the counter one by one.
    engine::GameObject& coins = ui::StretchNode(container, "animCoins");
    for (int i = 0; i < kFlyingCoins; ++i) {
        const float x = -120.f + 26.f * static_cast<float>(i) + (i % 2 ? 14.f : -14.f);
        const float y = kRewardY + (i % 3 - 1) * 22.f;
        ui::Icon(coins, "coin", "icon_coin", {.position = {x, y}, .size = {78, 78}}, engine::Color{});
    }
    coins.SetActive(false);
    menu.animCoins = &coins;
    layout.coins = &coins;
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
    auto& layout = container.AddComponent<GameOverLayout>();
    BuildScore(container, menu, layout);
    layout.streak = menu.streak;
    BuildTopBar(container, menu);
    BuildReward(container, menu, layout);
    layout.restart =
        &ui::CaptionButton(container, "restartBtn", {.size = kRestartSize},
                           Strings::Text(TextId::GameOverPlayAgain), Amber, AmberLip, Ink, "menuGameOver",
                           "OnTouchBtnRestart", [&menu] { menu.OnTouchBtnRestart(); })
             .gameObject();
    return menu;
}

}  // namespace hexfuse
