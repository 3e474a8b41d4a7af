/*
 * Builds the pause, rate, shop and help dialogs under a canvas, with the panel frame and the
 * corner close button they draw on. A builder makes a stretched root with its menu component,
 * hands it to BuildDialogFrame, then lays its content on the container it gets back, where later
 * children draw over earlier ones. Pointers to the parts go into the menu's fields, and clicks
 * call back into the same menu. Two small components work after that: one picks the help page's
 * list of controls, the other keeps the shop's offer line in step with its video button.
 */
#include "scenes/DialogUi.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Rotater.h"
#include "presentation/Scaler.h"
#include "presentation/UIShaker.h"
#include "scenes/Palette.h"
#include "scenes/UiKit.h"
#include "screens/KeyFocusCtrl.h"
#include "screens/MenuPauseCtrl.h"
#include "screens/MenuRateCtrl.h"
#include "screens/MenuShopCtrl.h"
#include "screens/MenuTutorialCtrl.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

using ui::palette::Amber;
using ui::palette::AmberLip;
using ui::palette::Coral;
using ui::palette::CoralLip;
using ui::palette::Cream;
using ui::palette::Ink;
using ui::palette::Muted;

// The rim's corners use kPanelRadius + kRimWidth, 56 + 5 = 61, so that they run parallel to the
// face's and the rim keeps one width around the bends.
constexpr float kPanelRadius = 56;
constexpr float kRimWidth = 5;
constexpr float kLipDepth = 16;
constexpr engine::Vec2 kWideButton{560, 150};
constexpr engine::Vec2 kNarrowButton{400, ui::kSmallestTarget};
constexpr engine::Vec2 kRoundButton{160, 160};

// A slow pulse of a button that invites the tap; the tap's zoom stops it.
void Pulse(engine::GameObject& button, float peak, float duration) {
    // The scale swings between 1 and peak on all of the button's node, so its icon and caption
    // grow with it. Depth stays at 1.
    auto& scaler = button.AddComponent<Scaler>();
    scaler.fromScale = {1, 1, 1};
    scaler.toScale = {peak, peak, 1};
    scaler.duration = duration;
}

// One state of a round switch: its lip, with the face and the icon on it; the lip is the state's image.
engine::Image& SwitchState(engine::GameObject& key, const std::string& name, engine::Color face,
                           engine::Color lip, const std::string& icon, engine::Color iconTint) {
    constexpr float kLip = 10;
    // The lip is placed 10 below the key's centre and the face, its child, 10 above the lip, so
    // the face ends up at the centre (-10 + 10 = 0) with a strip of lip showing under it. With the
    // face and icon nested in the lip, moving or deactivating the returned image's object takes
    // the whole state along.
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
    // The measures below are for a cell 244 wide and k scales them all: a width of 80 gives k of
    // about 0.33 and a cell about 102 high, a width of 56 one about 72 high.
    const float k = width / 244;
    engine::GameObject& cell = ui::Node(parent, "cell", {.position = at, .size = {width, 312 * k}});
    const CellPalette& palette = BoardPalette();
    // This return has to come before the colour lookup, which takes number - 1 as its index and so
    // is meant for 1 to 7. The gem is a single picture with no tint and no digit.
    if (number >= 8) {
        ui::Icon(cell, "top", "cell_top", {.size = {width, 312 * k}}, engine::Color{});
        return;
    }
    const CellColor& color = palette.colors[static_cast<std::size_t>(number - 1)];
    ui::Icon(cell, "below", "cell_below", {.size = {width, 312 * k}}, color.colorBelow);
    ui::Icon(cell, "above", "cell_above", {.size = {width, 280 * k}}, color.colorAbove);
    // The digit is fitted to a box of 81 by 120 at full cell size, shrunk to nine tenths and
    // lifted by 6, all scaled by k.
    ui::Icon(cell, "digit", "digit_" + std::to_string(number),
             {.position = {0, 6 * k}, .size = {81 * k * 0.9f, 120 * k * 0.9f}}, palette.numberColor);
}

// The picture of one help row: cells side by side around a centre, spaced as the board's are, an arrow
// where a 0 stands.
void HelpPicture(engine::GameObject& panel, const std::vector<int>& numbers, engine::Vec2 centre) {
    // Rows of more than three items get smaller cells to stay in their column. The merge row has
    // five: at 56 wide they are 63.84 apart and, around x = -250, end near -94, left of the text
    // that starts at -60. At 80 wide they would reach about -28 and run under it.
    const float width = numbers.size() > 3 ? 56 : 80;
    const float step = width * 1.14f;
    // Half the distance between the first and last centres is taken off, so the row is centred on
    // the given point: three cells at a step of 91.2 start 91.2 left of it.
    float x = centre.x - step * static_cast<float>(numbers.size() - 1) / 2;
    for (int number : numbers) {
        // The 0 has to be caught here, as MiniCell would turn it into an index below zero. The
        // arrow takes a full step like a cell, so the spacing stays even.
        if (number == 0)
            ui::Icon(panel, "arrow", "icon_arrow",
                     {.position = {x, centre.y}, .size = {width * 0.8f, width * 0.8f}}, Muted);
        else
            MiniCell(panel, {x, centre.y}, number, width);
        x += step;
    }
}

// One line of the controls: a key cap (or an icon on a cap) and what it does.
void ControlLine(engine::GameObject& group, engine::Vec2 at, const std::string& cap, const std::string& icon,
                 const std::string& text) {
    constexpr engine::Vec2 kCap{150, 64};
    engine::Image& key = ui::Panel(group, "cap", {.position = at, .size = kCap}, ui::palette::Lip, 18);
    // An empty icon name selects the text cap, so a caller fills either cap or icon and leaves the
    // other empty. With the keys' left column at x = -330, the text after the cap starts at -330 +
    // 75 + 20 = -235 and its 220 width ends at -15, just where the cap of the column at x = 60
    // begins.
    if (icon.empty())
        ui::Label(key.gameObject(), "key", {.size = kCap}, cap, 32, Cream);
    else
        ui::Icon(key.gameObject(), "icon", icon, {.size = {48, 48}}, Cream);
    // As wide as the room up to the next column's cap.
    ui::Label(group, "does",
              {.position = {at.x + kCap.x / 2 + 20, at.y}, .size = {220, 60}, .pivot = {0, 0.5f}}, text, 34,
              Muted, engine::TextAlign::Left)
        .SetBold(false);
}

// Shows the keys on a computer and the touches on a touch screen, chosen when the page opens: by the
// pointer the player used last.
class HelpControls : public engine::Component {
public:
    // OnActivate uses both groups without a check, so the builder must set them before the page is
    // first activated.
    engine::GameObject* keys = nullptr;
    engine::GameObject* touches = nullptr;
    void OnActivate() override {
        // Both groups are set on each activation, so whatever the last opening left showing is
        // undone. A change of pointer while the page stays open has no effect until it is
        // activated again.
        const bool touch = engine().GetInput().TouchScreen();
        keys->SetActive(!touch);
        touches->SetActive(touch);
    }
};

// The line over the shop's video button: the offer, or why the button is dimmed.
class VideoOfferLine : public engine::Component {
public:
    // The shop menu's own group for the video button, shared with it through rewardVideoBtnCg;
    // this component only reads it.
    const engine::CanvasGroup* button = nullptr;
    engine::Text* line = nullptr;
    void OnFrame() override {
        // Whether the button takes touches is the only sign used here, so code that makes the
        // video available or not has to change that flag for the line to follow.
        const bool ready = button->BlocksRaycasts();
        const std::string& text = Strings::Text(ready ? TextId::ShopOffer : TextId::ShopNoVideo);
        // The text doubles as the memory of the last state, so text and colour are touched only
        // when the state changes. This needs the two strings to differ in every language: if they
        // were equal, the colour would stay as it was.
        if (line->GetText() != text) {
            line->SetText(text);
            line->SetColor(ready ? Muted : ui::palette::Coral);
        }
    }
};

template <class Menu>
Menu& DialogRoot(engine::GameObject& canvas, const std::string& field) {
    // The name given becomes the node's name. Callers pass the MenuCtrl field that will hold the
    // menu, and use the same word as the owner when they add click listeners.
    return ui::StretchNode(canvas, field).AddComponent<Menu>();
}

// One round key of the pause dialog's row, with its name under it.
engine::Button& RoundKey(engine::GameObject& panel, const std::string& name, float x,
                         const std::string& label, engine::Color face = ui::palette::PanelRim,
                         engine::Color lip = ui::palette::Lip) {
    constexpr float kRowY = -315;
    engine::Button& key = ui::RaisedButton(panel, name, {.position = {x, kRowY}, .size = kRoundButton}, face,
                                           lip, kRoundButton.x / 2);
    // The label is a child of the panel, not of the key, and takes its name from the key:
    // "helpBtn" gets "helpBtnLabel". Its 180 width fits the 190 step between keys, leaving 10
    // between neighbours.
    ui::Label(panel, name + "Label", {.position = {x, kRowY - 125}, .size = {180, 60}}, label, 42, Muted);
    return key;
}

// A round switch of that row: a key that only takes the touches, over one whole key, lip and face, for
// each state; the amber one is on.
struct SwitchImages {
    // Both point at images in the scene that belong to their nodes, so copying this struct copies
    // no image.
    engine::Image* on;
    engine::Image* off;
};
SwitchImages SwitchKey(engine::GameObject& panel, const std::string& name, float x, const std::string& label,
                       const std::string& onIcon, const std::string& offIcon, const std::string& owner,
                       const std::string& handler, std::function<void()> call) {
    // With no alpha in its own face and lip, the key itself is invisible and just the state images
    // on top of it are seen. Its label is still drawn by RoundKey.
    const engine::Color clear(0, 0, 0, 0);
    engine::Button& key = RoundKey(panel, name + "Btn", x, label, clear, clear);
    engine::GameObject& node = key.gameObject();
    // Both states are built active, one on top of the other. Nothing here chooses between them:
    // the caller must pass the two images to the menu, which knows the setting.
    SwitchImages images{
        &SwitchState(node, name + "On", Amber, AmberLip, onIcon, Ink),
        &SwitchState(node, name + "Off", ui::palette::PanelRim, ui::palette::Lip, offIcon, Muted)};
    key.AddListener(owner, handler, std::move(call));
    return images;
}

}  // namespace

void CloseButton(engine::GameObject& panel, const std::string& owner, const std::string& handler,
                 std::function<void()> call) {
    // The name comes from KeyFocusCtrl's constant instead of a literal here, so that the two
    // cannot drift apart. The anchor is the panel's top right corner, so the button keeps its
    // place there whatever size the panel has.
    engine::Button& close = ui::RaisedButton(
        panel, KeyFocusCtrl::CloseButtonName,
        {.anchor = {1, 1}, .position = {-80, -80}, .size = {ui::kSmallestTarget, ui::kSmallestTarget}}, Coral,
        CoralLip, 60);
    ui::Icon(close.gameObject(), "icon", "icon_close", {.size = {76, 76}});
    close.AddListener(owner, handler, std::move(call));
}

// Draws the shared look of a dialog from back to front: the dimmer, the lip, the rim, the face and
// the title. The container it returns has exactly the panel's size, so content can be anchored to
// the panel's edges, and anything added to it later is drawn over the face.
engine::GameObject& BuildDialogFrame(engine::GameObject& root, MenuBaseCtrl& menu, engine::Vec2 panelSize,
                                     const std::string& title) {
    engine::Image& dimmer = ui::Panel(root, "dialogBg", {}, ui::palette::Dimmer, 0);
    // Panel gets an empty layout and the rectangle is then stretched over the root. The dimmer has
    // to be made before the container so that it lies behind the panel.
    dimmer.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject& container = ui::Node(root, "dialogContainer", {.size = panelSize});
    // The rim is a larger plate behind the face, not an outline: a panel of 820 by 1100 gets one
    // of 830 by 1110, of which 5 show on each side. The lip has the same size and is dropped by
    // kLipDepth, so it shows below.
    const engine::Vec2 rimmed = panelSize + engine::Vec2{2 * kRimWidth, 2 * kRimWidth};
    ui::Panel(container, "lip", {.position = {0, -kLipDepth}, .size = rimmed}, ui::palette::Lip,
              kPanelRadius + kRimWidth);
    ui::Panel(container, "rim", {.size = rimmed}, ui::palette::PanelRim, kPanelRadius + kRimWidth);
    engine::Image& face = ui::Panel(container, "face", {.size = panelSize}, ui::palette::Panel, kPanelRadius);
    // Taking 280 off the width leaves 140 free on each side of the centred title, room for a close
    // button in the corner.
    ui::Label(container, "title",
              {.anchor = {0.5f, 1}, .position = {0, -110}, .size = {panelSize.x - 280, 120}}, title, 76,
              Cream);

    // These give the menu its handles on the frame. Only the face is added to the backgrounds that
    // change colour; the rim and the lip keep theirs.
    menu.dialogBg = &dimmer;
    menu.dialogContainerRt = container.GetComponent<engine::RectTransform>();
    menu.bgsToChangeColor.push_back(&face);
    return container;
}

// Stacks three wide buttons 180 apart, which leaves 30 between them, over a row of four round
// keys. The handlers capture the menu component itself, as menu is a reference, so they stay
// usable after this function returns for as long as the component lives.
MenuPauseCtrl& BuildPauseDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuPauseCtrl>(canvas, "menuPause");
    engine::GameObject& panel =
        BuildDialogFrame(menu.gameObject(), menu, {820, 1100}, Strings::Text(TextId::PauseTitle));
    ui::CaptionButton(panel, "resumeBtn", {.position = {0, 250}, .size = kWideButton},
                      Strings::Text(TextId::PauseResume), Amber, AmberLip, Ink, "menuPause", "OnClickResume",
                      [&menu] { menu.OnClickResume(); });
    ui::CaptionButton(panel, "restartBtn", {.position = {0, 70}, .size = kWideButton},
                      Strings::Text(TextId::PauseRestart), ui::palette::PanelRim, ui::palette::Lip, Cream,
                      "menuPause", "OnClickRestart", [&menu] { menu.OnClickRestart(); });
    // Its caption names the other game, set each time the dialog opens.
    engine::Button& daily =
        ui::CaptionButton(panel, "dailyBtn", {.position = {0, -110}, .size = kWideButton},
                          Strings::Text(TextId::DailyGameName), ui::palette::PanelRim, ui::palette::Lip,
                          Cream, "menuPause", "OnClickDaily", [&menu] { menu.OnClickDaily(); });
    // The lookup depends on CaptionButton naming its label "caption"; a new name there has to be
    // carried over here.
    menu.dailyTxt = daily.gameObject().Find("caption")->GetComponent<engine::Text>();

    // A row of round keys: the sound and calm motion switches, the statistics and the help. Each state of
    // a switch is a whole key of its own, lip and face, over a key that only takes the touches.
    constexpr float kKeyStep = 190;
    // Keys sit at multiples of the step around the centre: -285, -95, 95 and 285 for sound, calm
    // motion, statistics and help. The x values, not the order of these calls, decide the places,
    // and the outer keys end at 365, within the panel's half width of 410.
    const SwitchImages sound =
        SwitchKey(panel, "sound", -1.5f * kKeyStep, Strings::Text(TextId::PauseSound), "icon_sound_on",
                  "icon_sound_off", "menuPause", "OnClickSound", [&menu] { menu.OnClickSound(); });
    menu.soundOnImg = sound.on;
    menu.soundOffImg = sound.off;

    engine::Button& help = RoundKey(panel, "helpBtn", 1.5f * kKeyStep, Strings::Text(TextId::PauseHelp));
    // This key has a single look, so the icon goes straight onto it and RoundKey's default colours
    // stay visible, unlike a switch.
    ui::Icon(help.gameObject(), "icon", "icon_help", {.size = {104, 104}}, Cream);
    help.AddListener("menuPause", "OnClickTutorial", [&menu] { menu.OnClickTutorial(); });

    engine::Button& stats =
        RoundKey(panel, "statsBtn", 0.5f * kKeyStep, Strings::Text(TextId::PauseStatistics));
    ui::Icon(stats.gameObject(), "icon", "icon_stats", {.size = {96, 96}}, Cream);
    stats.AddListener("menuPause", "OnClickStatistics", [&menu] { menu.OnClickStatistics(); });

    // Both states use the same icon, so the colours alone tell on from off: amber with a dark icon
    // against the rim colour with a muted one.
    const SwitchImages calm =
        SwitchKey(panel, "calm", -0.5f * kKeyStep, Strings::Text(TextId::PauseCalmMotion), "icon_calm",
                  "icon_calm", "menuPause", "OnClickCalmMotion", [&menu] { menu.OnClickCalmMotion(); });
    menu.calmOnImg = calm.on;
    menu.calmOffImg = calm.off;
    return menu;
}

// Lays out the stars, a line of text and three answers that get plainer downwards: a pulsing amber
// button, a narrower quiet one and bare text.
MenuRateCtrl& BuildRateDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuRateCtrl>(canvas, "menuRate");
    engine::GameObject& panel =
        BuildDialogFrame(menu.gameObject(), menu, {860, 1010}, Strings::Text(TextId::RateTitle));
    // Five stars on a gentle arc, the middle one largest; each wobbles a moment after its left neighbour.
    const float lift[] = {0, 28, 40, 28, 0};
    const float size[] = {130, 148, 172, 148, 130};
    // lift and size are read by star index, so they need one entry for each of the five. The
    // centres run from x = -300 to 300 in steps of 150; the middle star, i = 2, lands at (0, 255)
    // and is 172 wide.
    for (int i = 0; i < 5; ++i) {
        engine::Image& star = ui::Icon(
            panel, "star" + std::to_string(i), "rate_star",
            {.position = {-300.f + 150.f * i, 215 + lift[i]}, .size = {size[i], size[i]}}, engine::Color{});
        auto& shaker = star.gameObject().AddComponent<UIShaker>();
        shaker.alpha = 10;
        shaker.duration = 0.18f;
        shaker.delayTime = 0.1f;
        // The first star waits 0.4 and each next one 0.12 longer, so the last starts at 0.88 and
        // the wobble travels from left to right.
        shaker.preDelay = 0.4f + 0.12f * static_cast<float>(i);
    }
    ui::Label(panel, "body", {.position = {0, 60}, .size = {700, 120}}, Strings::Text(TextId::RateBody), 44,
              Muted)
        .SetBold(false);
    engine::Button& rate = ui::CaptionButton(panel, "rateBtn", {.position = {0, -105}, .size = kWideButton},
                                             Strings::Text(TextId::RateNow), Amber, AmberLip, Ink, "menuRate",
                                             "OnClickRate", [&menu] { menu.OnClickRate(); });
    Pulse(rate.gameObject(), 1.05f, 0.7f);
    ui::CaptionButton(panel, "laterBtn", {.position = {0, -275}, .size = kNarrowButton},
                      Strings::Text(TextId::RateLater), ui::palette::PanelRim, ui::palette::Lip, Cream,
                      "menuRate", "OnClickLater", [&menu] { menu.OnClickLater(); });
    // A clear face and lip leave only the caption visible, while the button keeps a full-sized
    // area for the finger.
    engine::Button& never = ui::CaptionButton(
        panel, "neverRateBtn", {.position = {0, -415}, .size = {460, ui::kSmallestTarget}},
        Strings::Text(TextId::RateNever), engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 0), Muted,
        "menuRate", "OnClickNever", [&menu] { menu.OnClickNever(); });
    menu.neverRateBtn = &never.gameObject();
    return menu;
}

// Builds the shop from the top down and the waiting cover last, since children draw in the order
// they are made. The coin total, the reward amount, the video button's group and the cover are
// handed to the menu, which keeps them up to date.
MenuShopCtrl& BuildShopDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuShopCtrl>(canvas, "menuShop");
    engine::GameObject& panel =
        BuildDialogFrame(menu.gameObject(), menu, {820, 1000}, Strings::Text(TextId::ShopTitle));
    CloseButton(panel, "menuShop", "Hide", [&menu] { menu.Hide(); });

    // The player's coins, in a pill under the title.
    engine::Image& pill =
        ui::Panel(panel, "coins", {.position = {0, 250}, .size = {340, 104}}, ui::palette::Lip, 52);
    // The coin is centred 56 from the pill's left end and 84 wide, so it ends at 98. The value's
    // box is centred at (104 + 340 - 24) / 2 = 210 and 220 wide, so it runs from 100 to 320 and
    // clears both the coin and the round end.
    ui::Icon(pill.gameObject(), "icon", "icon_coin",
             {.anchor = {0, 0.5f}, .position = {56, 0}, .size = {84, 84}}, engine::Color{});
    // Centred in the pill's room right of the coin.
    menu.coinTxt =
        &ui::Label(pill.gameObject(), "value",
                   {.anchor = {0, 0.5f}, .position = {(104 + 340 - 24) / 2.f, 0}, .size = {220, 80}}, "0", 56,
                   ui::palette::Gold);

    // The coin stack in a slow turn of light.
    auto& rays = ui::Icon(panel, "rays", "shine_rays", {.position = {0, 30}, .size = {420, 420}},
                          ui::palette::Gold.WithAlpha(0.35f));
    // The rays reach from y = -180 to 240, over the edges of the coin pill and the offer line. As
    // decoration they must not catch touches, and neither must the stack.
    rays.SetRaycastTarget(false);
    rays.gameObject().AddComponent<Rotater>().speed = 18;
    // Made after the rays and on the same centre, so it stands in front of them and stays upright
    // while they turn.
    auto& stack = ui::Icon(panel, "coinStack", "coin_stack", {.position = {0, 30}, .size = {270, 270}},
                           engine::Color{});
    stack.SetRaycastTarget(false);
    auto& shaker = stack.gameObject().AddComponent<UIShaker>();
    shaker.alpha = 6;
    shaker.duration = 0.25f;
    shaker.delayTime = 1.2f;
    shaker.preDelay = 0.8f;

    // The line starts with the text and colour of the ready state. VideoOfferLine recolours it
    // only when the text changes, so a start in another colour would last until the offer first
    // goes away.
    engine::Text& offer = ui::Label(panel, "offer", {.position = {0, -170}, .size = {700, 70}},
                                    Strings::Text(TextId::ShopOffer), 42, Muted);
    offer.SetBold(false);
    engine::Button& video =
        ui::RaisedButton(panel, "videoBtn", {.position = {0, -310}, .size = {560, 160}}, Amber, AmberLip, 80);
    engine::GameObject& videoNode = video.gameObject();
    // The group is on the button's own node and has two users: the menu holds it, and
    // VideoOfferLine reads it below.
    menu.rewardVideoBtnCg = &videoNode.AddComponent<engine::CanvasGroup>();
    ui::Icon(videoNode, "icon", "icon_video", {.position = {-130, 0}, .size = {110, 110}}, Ink);
    ui::Icon(videoNode, "coin", "icon_coin", {.position = {20, 0}, .size = {84, 84}}, engine::Color{});
    menu.rewardCoinTxt =
        &ui::Label(videoNode, "reward", {.position = {76, 0}, .size = {160, 100}, .pivot = {0, 0.5f}}, "", 72,
                   Ink, engine::TextAlign::Left);
    video.AddListener("menuShop", "OnClickBtnWatchAds", [&menu] { menu.OnClickBtnWatchAds(); });
    Pulse(videoNode, 1.04f, 0.8f);
    // The component is put on the text it writes to, so it belongs to the same node. Both pointers
    // must be set before its first frame, as OnFrame uses them unchecked.
    auto& offerLine = offer.gameObject().AddComponent<VideoOfferLine>();
    offerLine.button = menu.rewardVideoBtnCg;
    offerLine.line = &offer;

    // Over the whole panel while a video plays: it takes every touch, so nothing under it is pressed.
    engine::Image& wait =
        ui::Panel(panel, "waitPanel", {.size = {820, 1000}}, ui::palette::Lip.WithAlpha(0.9f), kPanelRadius);
    // Being the last child, the cover also lies over the close button, so the shop cannot be
    // closed from there while it shows. Its 820 by 1000 repeats the size passed to
    // BuildDialogFrame; change the two together.
    engine::GameObject& waitNode = wait.gameObject();
    ui::Icon(waitNode, "spinner", "spinner", {.position = {0, 40}, .size = {170, 170}}, Amber)
        .gameObject()
        .AddComponent<Rotater>()
        .speed = 300;
    ui::Label(waitNode, "caption", {.position = {0, -110}, .size = {600, 70}},
              Strings::Text(TextId::LoadingVideo), 46, Cream);
    menu.waitPanel = &waitNode;
    // It starts hidden, because an active cover would keep every button under it from being
    // pressed.
    waitNode.SetActive(false);
    return menu;
}

// Fills the help page with four picture rows, a rule, the controls for keys or touch, and a wide
// button to close it. Both sets of controls are always built, and HelpControls shows the one that
// fits.
MenuTutorialCtrl& BuildTutorialDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuTutorialCtrl>(canvas, "menuTutorial");
    engine::GameObject& panel =
        BuildDialogFrame(menu.gameObject(), menu, {920, 1520}, Strings::Text(TextId::HelpTitle));
    struct Row {
        std::vector<int> numbers;  // the little cells of the picture; 0 for an arrow
        TextId text;
    };
    const Row rows[] = {
        {{2}, TextId::HelpDrag},
        {{4, 5}, TextId::HelpTurn},
        {{2, 2, 2, 0, 3}, TextId::HelpMerge},
        {{8, 8, 8}, TextId::HelpExplode},
    };
    // Rows are centred at 480, 315, 150 and -15. The last text box ends at -75, above the rule at
    // -130; a fifth row would fall on the controls.
    float y = 480;
    for (const Row& row : rows) {
        HelpPicture(panel, row.numbers, {-250, y});
        ui::Label(panel, "text", {.position = {-60, y}, .size = {480, 120}, .pivot = {0, 0.5f}},
                  Strings::Text(row.text), 40, Cream, engine::TextAlign::Left)
            .SetBold(false);
        y -= 165;
    }

    // The controls of this device, under a rule.
    ui::Panel(panel, "rule", {.position = {0, -130}, .size = {780, 4}}, ui::palette::PanelRim, 2);
    // The keys and the touches groups both fill the panel and use the same area under the rule, so
    // only one of them may be shown at a time.
    engine::GameObject& keys = ui::StretchNode(panel, "keys");
    ui::Label(keys, "heading", {.position = {0, -185}, .size = {780, 60}}, Strings::Text(TextId::HelpKeys),
              40, Cream);
    // The letters are the keys' own names, the same on every keyboard; the words on the caps are said
    // in the player's language.
    const std::pair<std::string, TextId> keyLines[] = {
        {"1  2", TextId::HelpKeyPick}, {Strings::Text(TextId::KeyArrows), TextId::HelpKeyAim},
        {"R", TextId::HelpKeyTurn},    {Strings::Text(TextId::KeyEnter), TextId::HelpKeyDrop},
        {"H", TextId::HelpKeyHammer},  {"C", TextId::HelpKeyChange},
        {"S", TextId::HelpKeyShop},    {"Esc", TextId::HelpKeyBack},
    };
    // Fills two columns row by row: i % 2 picks the column and i / 2, divided as whole numbers
    // before the cast, the row. Entry 5 goes to x = 60, y = -265 - 160 = -425. Eight entries end
    // at -505, above the close button, whose top edge is at -565.
    for (std::size_t i = 0; i < std::size(keyLines); ++i)
        ControlLine(keys, {i % 2 ? 60.f : -330.f, -265.f - 80.f * static_cast<float>(i / 2)},
                    keyLines[i].first, "", Strings::Text(keyLines[i].second));
    engine::GameObject& touches = ui::StretchNode(panel, "touches");
    ui::Label(touches, "heading", {.position = {0, -185}, .size = {780, 60}},
              Strings::Text(TextId::HelpButtons), 40, Cream);
    const std::pair<const char*, TextId> touchLines[] = {
        {"icon_hammer", TextId::HelpButtonHammer},
        {"icon_shuffle", TextId::HelpButtonChange},
        {"icon_pause", TextId::HelpButtonPause},
        {"icon_shop", TextId::HelpButtonShop},
    };
    for (std::size_t i = 0; i < std::size(touchLines); ++i) {
        const float lineY = -265.f - 80.f * static_cast<float>(i);
        // The text is passed empty, as ControlLine's own label is only 220 wide. The sentence gets
        // a label of 560 instead, which this single column has room for; it starts at -200, 25 to
        // the right of the cap's edge.
        ControlLine(touches, {-300, lineY}, "", touchLines[i].first, "");
        ui::Label(touches, "does", {.position = {-200, lineY}, .size = {560, 60}, .pivot = {0, 0.5f}},
                  Strings::Text(touchLines[i].second), 34, Muted, engine::TextAlign::Left)
            .SetBold(false);
    }
    // The component sits on the panel and not in one of the groups, since it switches those off
    // and has to stay active itself to run at the next opening.
    auto& controls = panel.AddComponent<HelpControls>();
    controls.keys = &keys;
    controls.touches = &touches;

    ui::CaptionButton(panel, "closeBtn", {.position = {0, -640}, .size = kWideButton},
                      Strings::Text(TextId::HelpClose), Amber, AmberLip, Ink, "menuTutorial", "OnClickClose",
                      [&menu] { menu.OnClickClose(); });
    return menu;
}

}  // namespace hexfuse
