#include "scenes/DialogUi.h"

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Rotater.h"
#include "presentation/Scaler.h"
#include "presentation/UIShaker.h"
#include "scenes/Palette.h"
#include "scenes/UiKit.h"
#include "screens/MenuPauseCtrl.h"
#include "screens/MenuRateCtrl.h"
#include "screens/MenuShopCtrl.h"
#include "screens/MenuTutorialCtrl.h"

namespace hexfuse {
namespace {

using ui::palette::Amber;
using ui::palette::AmberLip;
using ui::palette::Coral;
using ui::palette::CoralLip;
using ui::palette::Cream;
using ui::palette::Ink;
using ui::palette::Muted;

constexpr float kPanelRadius = 56;
constexpr float kRimWidth = 5;
constexpr float kLipDepth = 16;
constexpr engine::Vec2 kWideButton{560, 150};
constexpr engine::Vec2 kNarrowButton{400, 120};
constexpr engine::Vec2 kRoundButton{160, 160};

// A slow pulse of a button that invites the tap; the tap's zoom stops it.
void Pulse(engine::GameObject& button, float peak, float duration) {
    auto& scaler = button.AddComponent<Scaler>();
    scaler.fromScale = {1, 1, 1};
    scaler.toScale = {peak, peak, 1};
    scaler.duration = duration;
}

// One state of a round switch: its lip, with the face and the icon on it; the lip is the state's image.
engine::Image& SwitchState(engine::GameObject& key, const std::string& name, engine::Color face,
                           engine::Color lip, const std::string& icon, engine::Color iconTint) {
    constexpr float kLip = 10;
    engine::Image& state =
        ui::Panel(key, name, {.position = {0, -kLip}, .size = kRoundButton}, lip, kRoundButton.x / 2);
    engine::Image& top = ui::Panel(state.gameObject(), "face", {.position = {0, kLip}, .size = kRoundButton},
                                   face, kRoundButton.x / 2);
    ui::Icon(top.gameObject(), "icon", icon, {.size = {104, 104}}, iconTint);
    return state;
}

// A small cell of the board, as a picture: the lower hex, the tinted upper one and its digit (the 8 is the
// gem).
void MiniCell(engine::GameObject& parent, engine::Vec2 at, int number, float width) {
    const float k = width / 244;
    engine::GameObject& cell = ui::Node(parent, "cell", {.position = at, .size = {width, 312 * k}});
    const CellPalette& palette = BoardPalette();
    if (number >= 8) {
        ui::Icon(cell, "top", "cell_top", {.size = {width, 312 * k}}, engine::Color{});
        return;
    }
    const CellColor& color = palette.colors[static_cast<std::size_t>(number - 1)];
    ui::Icon(cell, "below", "cell_below", {.size = {width, 312 * k}}, color.colorBelow);
    ui::Icon(cell, "above", "cell_above", {.size = {width, 280 * k}}, color.colorAbove);
    ui::Icon(cell, "digit", "digit_" + std::to_string(number),
             {.position = {0, 6 * k}, .size = {81 * k * 0.9f, 120 * k * 0.9f}}, palette.numberColor);
}

// The picture of one help row: cells side by side around a centre, an arrow where a 0 stands.
void HelpPicture(engine::GameObject& panel, const std::vector<int>& numbers, engine::Vec2 centre) {
    const float width = numbers.size() > 3 ? 62 : 84;
    const float step = width * 0.92f;
    float x = centre.x - step * static_cast<float>(numbers.size() - 1) / 2;
    for (int number : numbers) {
        if (number == 0)
            ui::Label(panel, "arrow", {.position = {x, centre.y}, .size = {step, 80}}, ">", 56, Muted);
        else
            MiniCell(panel, {x, centre.y}, number, width);
        x += step;
    }
}

template <class Menu>
Menu& DialogRoot(engine::GameObject& canvas, const std::string& field) {
    return ui::StretchNode(canvas, field).AddComponent<Menu>();
}

// A round close button in the panel's top right corner.
void CloseButton(engine::GameObject& panel, const std::string& owner, const std::string& handler,
                 std::function<void()> call) {
    engine::Button& close =
        ui::RaisedButton(panel, "closeBtn", {.anchor = {1, 1}, .position = {-80, -80}, .size = {120, 120}},
                         Coral, CoralLip, 60);
    ui::Icon(close.gameObject(), "icon", "icon_close", {.size = {76, 76}});
    close.AddListener(owner, handler, std::move(call));
}

}  // namespace

engine::GameObject& BuildDialogFrame(engine::GameObject& root, MenuBaseCtrl& menu, engine::Vec2 panelSize,
                                     const std::string& title) {
    engine::Image& dimmer = ui::Panel(root, "dialogBg", {}, ui::palette::Dimmer, 0);
    dimmer.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject& container = ui::Node(root, "dialogContainer", {.size = panelSize});
    const engine::Vec2 rimmed = panelSize + engine::Vec2{2 * kRimWidth, 2 * kRimWidth};
    ui::Panel(container, "lip", {.position = {0, -kLipDepth}, .size = rimmed}, ui::palette::Lip,
              kPanelRadius + kRimWidth);
    ui::Panel(container, "rim", {.size = rimmed}, ui::palette::PanelRim, kPanelRadius + kRimWidth);
    engine::Image& face = ui::Panel(container, "face", {.size = panelSize}, ui::palette::Panel, kPanelRadius);
    ui::Label(container, "title",
              {.anchor = {0.5f, 1}, .position = {0, -110}, .size = {panelSize.x - 280, 120}}, title, 76,
              Cream);

    menu.dialogBg = &dimmer;
    menu.dialogContainerRt = container.GetComponent<engine::RectTransform>();
    menu.bgsToChangeColor.push_back(&face);
    return container;
}

MenuPauseCtrl& BuildPauseDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuPauseCtrl>(canvas, "menuPause");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {820, 900}, "Paused");
    ui::CaptionButton(panel, "resumeBtn", {.position = {0, 150}, .size = kWideButton}, "Resume", Amber,
                      AmberLip, Ink, "menuPause", "OnClickResume", [&menu] { menu.OnClickResume(); });
    ui::CaptionButton(panel, "restartBtn", {.position = {0, -30}, .size = kWideButton}, "Restart",
                      ui::palette::PanelRim, ui::palette::Lip, Cream, "menuPause", "OnClickRestart",
                      [&menu] { menu.OnClickRestart(); });

    // The sound switch: each state is a whole key of its own, lip and face, over a key that only takes
    // the touches.
    engine::Button& sound =
        ui::RaisedButton(panel, "soundBtn", {.position = {-130, -235}, .size = kRoundButton},
                         engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 0), kRoundButton.x / 2);
    engine::GameObject& soundNode = sound.gameObject();
    menu.soundOnImg = &SwitchState(soundNode, "soundOn", Amber, AmberLip, "icon_sound_on", Ink);
    menu.soundOffImg =
        &SwitchState(soundNode, "soundOff", ui::palette::PanelRim, ui::palette::Lip, "icon_sound_off", Muted);
    sound.AddListener("menuPause", "OnClickSound", [&menu] { menu.OnClickSound(); });
    ui::Label(panel, "soundLabel", {.position = {-130, -360}, .size = {240, 60}}, "Sound", 42, Muted);

    engine::Button& help = ui::RaisedButton(panel, "helpBtn", {.position = {130, -235}, .size = kRoundButton},
                                            ui::palette::PanelRim, ui::palette::Lip, kRoundButton.x / 2);
    ui::Icon(help.gameObject(), "icon", "icon_help", {.size = {104, 104}}, Cream);
    help.AddListener("menuPause", "OnClickTutorial", [&menu] { menu.OnClickTutorial(); });
    ui::Label(panel, "helpLabel", {.position = {130, -360}, .size = {240, 60}}, "Help", 42, Muted);
    return menu;
}

MenuRateCtrl& BuildRateDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuRateCtrl>(canvas, "menuRate");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {860, 1010}, "Enjoying it?");
    // Five stars on a gentle arc, the middle one largest; each wobbles a moment after its left neighbour.
    const float lift[] = {0, 28, 40, 28, 0};
    const float size[] = {130, 148, 172, 148, 130};
    for (int i = 0; i < 5; ++i) {
        engine::Image& star = ui::Icon(
            panel, "star" + std::to_string(i), "rate_star",
            {.position = {-300.f + 150.f * i, 215 + lift[i]}, .size = {size[i], size[i]}}, engine::Color{});
        auto& shaker = star.gameObject().AddComponent<UIShaker>();
        shaker.alpha = 10;
        shaker.duration = 0.18f;
        shaker.delayTime = 0.1f;
        shaker.preDelay = 0.4f + 0.12f * static_cast<float>(i);
    }
    ui::Label(panel, "body", {.position = {0, 60}, .size = {700, 120}},
              "A few stars in the store help the game grow.", 44, Muted)
        .SetBold(false);
    engine::Button& rate =
        ui::CaptionButton(panel, "rateBtn", {.position = {0, -105}, .size = kWideButton}, "Rate now", Amber,
                          AmberLip, Ink, "menuRate", "OnClickRate", [&menu] { menu.OnClickRate(); });
    Pulse(rate.gameObject(), 1.05f, 0.7f);
    ui::CaptionButton(panel, "laterBtn", {.position = {0, -275}, .size = kNarrowButton}, "Later",
                      ui::palette::PanelRim, ui::palette::Lip, Cream, "menuRate", "OnClickLater",
                      [&menu] { menu.OnClickLater(); });
    engine::Button& never =
        ui::CaptionButton(panel, "neverRateBtn", {.position = {0, -400}, .size = {460, 84}},
                          "Don't ask again", engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 0), Muted,
                          "menuRate", "OnClickNever", [&menu] { menu.OnClickNever(); });
    menu.neverRateBtn = &never.gameObject();
    return menu;
}

MenuShopCtrl& BuildShopDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuShopCtrl>(canvas, "menuShop");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {820, 1000}, "Shop");
    CloseButton(panel, "menuShop", "Hide", [&menu] { menu.Hide(); });

    // The player's coins, in a pill under the title.
    engine::Image& pill =
        ui::Panel(panel, "coins", {.position = {0, 250}, .size = {340, 104}}, ui::palette::Lip, 52);
    ui::Icon(pill.gameObject(), "icon", "icon_coin",
             {.anchor = {0, 0.5f}, .position = {56, 0}, .size = {84, 84}}, engine::Color{});
    menu.coinTxt =
        &ui::Label(pill.gameObject(), "value",
                   {.anchor = {0, 0.5f}, .position = {112, 0}, .size = {210, 80}, .pivot = {0, 0.5f}}, "0",
                   56, ui::palette::Gold, engine::TextAlign::Left);

    // The coin stack in a slow turn of light.
    auto& rays = ui::Icon(panel, "rays", "shine_rays", {.position = {0, 30}, .size = {420, 420}},
                          ui::palette::Gold.WithAlpha(0.35f));
    rays.SetRaycastTarget(false);
    rays.gameObject().AddComponent<Rotater>().speed = 18;
    auto& stack = ui::Icon(panel, "coinStack", "coin_stack", {.position = {0, 30}, .size = {270, 270}},
                           engine::Color{});
    stack.SetRaycastTarget(false);
    auto& shaker = stack.gameObject().AddComponent<UIShaker>();
    shaker.alpha = 6;
    shaker.duration = 0.25f;
    shaker.delayTime = 1.2f;
    shaker.preDelay = 0.8f;

    ui::Label(panel, "offer", {.position = {0, -170}, .size = {700, 70}}, "Watch a video for free coins", 42,
              Muted)
        .SetBold(false);
    engine::Button& video =
        ui::RaisedButton(panel, "videoBtn", {.position = {0, -310}, .size = {560, 160}}, Amber, AmberLip, 80);
    engine::GameObject& videoNode = video.gameObject();
    menu.rewardVideoBtnCg = &videoNode.AddComponent<engine::CanvasGroup>();
    ui::Icon(videoNode, "icon", "icon_video", {.position = {-130, 0}, .size = {110, 110}}, Ink);
    ui::Icon(videoNode, "coin", "icon_coin", {.position = {20, 0}, .size = {84, 84}}, engine::Color{});
    menu.rewardCoinTxt =
        &ui::Label(videoNode, "reward", {.position = {76, 0}, .size = {160, 100}, .pivot = {0, 0.5f}}, "", 72,
                   Ink, engine::TextAlign::Left);
    video.AddListener("menuShop", "OnClickBtnWatchAds", [&menu] { menu.OnClickBtnWatchAds(); });
    Pulse(videoNode, 1.04f, 0.8f);

    // Over the whole panel while a video plays: it takes every touch, so nothing under it is pressed.
    engine::Image& wait =
        ui::Panel(panel, "waitPanel", {.size = {820, 1000}}, ui::palette::Lip.WithAlpha(0.9f), kPanelRadius);
    engine::GameObject& waitNode = wait.gameObject();
    ui::Icon(waitNode, "spinner", "spinner", {.position = {0, 40}, .size = {170, 170}}, Amber)
        .gameObject()
        .AddComponent<Rotater>()
        .speed = 300;
    ui::Label(waitNode, "caption", {.position = {0, -110}, .size = {600, 70}}, "Loading video...", 46, Cream);
    menu.waitPanel = &waitNode;
    waitNode.SetActive(false);
    return menu;
}

MenuTutorialCtrl& BuildTutorialDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuTutorialCtrl>(canvas, "menuTutorial");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {900, 1240}, "How to play");
    struct Row {
        std::vector<int> numbers;  // the little cells of the picture; 0 for an arrow
        const char* text;
    };
    const Row rows[] = {
        {{2}, "Drag a block onto the board."},
        {{4, 5}, "Tap a two-cell block to turn it."},
        {{2, 2, 2, 0, 3}, "Three or more equal numbers merge into the next one."},
        {{8, 8, 8}, "Three 8s explode and clear the cells around them."},
    };
    float y = 330;
    for (const Row& row : rows) {
        HelpPicture(panel, row.numbers, {-250, y});
        ui::Label(panel, "text", {.position = {150, y}, .size = {500, 170}}, row.text, 40, Cream,
                  engine::TextAlign::Left)
            .SetBold(false);
        y -= 205;
    }
    ui::CaptionButton(panel, "closeBtn", {.position = {0, -480}, .size = kWideButton}, "Got it", Amber,
                      AmberLip, Ink, "menuTutorial", "OnClickClose", [&menu] { menu.OnClickClose(); });
    return menu;
}

}  // namespace hexfuse
