// The continue dialog's layout: a dial that empties over ten seconds with the seconds in its middle,
// a pulsing revive button that plays a video, the notice for a missing video, and the close button that
// fades in once the countdown runs. The panel holds only what always shows: the notice pops up under
// it, and while the video plays one card takes the place of both the dial and the button.
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Scaler.h"
#include "scenes/DialogUi.h"
#include "scenes/UiKit.h"
#include "screens/MenuContinueCtrl.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

using namespace ui::palette;

constexpr engine::Vec2 kPanelSize{860, 960};
constexpr float kDialY = 60;
constexpr float kDialSize = 340;
constexpr engine::Vec2 kReviveSize{620, 176};
constexpr float kReviveY = -300;
// The card shown while the video plays spans the dial's and the button's room.
constexpr float kWaitingTop = kDialY + kDialSize / 2 - 20;
constexpr float kWaitingBottom = kReviveY - kReviveSize.y / 2;
constexpr engine::Vec2 kNoticeSize{660, 92};

void BuildDial(engine::GameObject& panel, MenuContinueCtrl& menu) {
    engine::GameObject& timer =
        ui::Node(panel, "timer", {.position = {0, kDialY}, .size = {kDialSize, kDialSize}});
    ui::Panel(timer, "face", {.size = {kDialSize - 40, kDialSize - 40}}, Lip, (kDialSize - 40) / 2);
    ui::Icon(timer, "track", "ui_ring", {.size = {kDialSize, kDialSize}}, PanelRim);
    engine::Image& fill =
        ui::Icon(timer, "filledTimerImage", "ui_ring", {.size = {kDialSize, kDialSize}}, Gold);
    fill.SetFill(engine::FillMethod::Radial);
    menu.filledTimerImage = &fill;
    menu.timerTxt = &ui::Label(timer, "seconds", {.size = {kDialSize, 170}}, "10", 150, Cream);
    timer.SetActive(false);
}

void BuildWaiting(engine::GameObject& panel, MenuContinueCtrl& menu) {
    const engine::Vec2 size{kReviveSize.x, kWaitingTop - kWaitingBottom};
    engine::Image& waiting = ui::Panel(
        panel, "waitingImg", {.position = {0, (kWaitingTop + kWaitingBottom) / 2}, .size = size}, Lip, 60);
    ui::Icon(waiting.gameObject(), "icon", "icon_video", {.position = {0, 90}, .size = {190, 190}}, Amber);
    ui::Label(waiting.gameObject(), "caption", {.position = {0, -70}, .size = {560, 70}},
              Strings::Text(TextId::ContinueVideoPlaying), 50, Cream);
    ui::Label(waiting.gameObject(), "hint", {.position = {0, -150}, .size = {560, 60}},
              Strings::Text(TextId::ContinueVideoHint), 38, Muted)
        .SetBold(false);
    menu.waitingImg = &waiting.gameObject();
}

void BuildReviveButtons(engine::GameObject& panel, MenuContinueCtrl& menu) {
    engine::Button& revive =
        ui::RaisedButton(panel, "withAdsBtn", {.position = {0, kReviveY}, .size = kReviveSize}, Amber,
                         AmberLip, kReviveSize.y / 2);
    engine::GameObject& node = revive.gameObject();
    ui::Icon(node, "icon", "icon_video", {.position = {-185, 0}, .size = {112, 112}}, Ink);
    ui::Label(node, "caption", {.position = {50, 0}, .size = {380, 110}},
              Strings::Text(TextId::ContinueRevive), 76, Ink);
    revive.AddListener("menuContinue", "OnTouchBtn_WatchAds", [&menu] { menu.OnTouchBtn_WatchAds(); });
    auto& pulse = node.AddComponent<Scaler>();
    pulse.fromScale = {1, 1, 1};
    pulse.toScale = {1.06f, 1.06f, 1};
    pulse.duration = 0.55f;
    menu.withAdsBtn = &node;

    engine::Button& free =
        ui::CaptionButton(panel, "freeAdsBtn", {.position = {0, kReviveY}, .size = kReviveSize},
                          Strings::Text(TextId::ContinueFree), Amber, AmberLip, Ink, "menuContinue",
                          "OnTouchBtn_YesContinue", [&menu] { menu.OnTouchBtn_YesContinue(); });
    menu.freeAdsBtn = &free.gameObject();
    menu.freeAdsBtn->SetActive(false);
}

void BuildNotice(engine::GameObject& panel, MenuContinueCtrl& menu) {
    // Just under the panel, where it pops up without the panel keeping an empty slot for it.
    engine::Image& notice =
        ui::Panel(panel, "noAdsToShow",
                  {.position = {0, -kPanelSize.y / 2 - 40 - kNoticeSize.y / 2}, .size = kNoticeSize},
                  CoralLip, kNoticeSize.y / 2);
    ui::Label(notice.gameObject(), "text", {.size = {620, 70}}, Strings::Text(TextId::ContinueNoVideo), 40,
              Cream);
    menu.noAdsToShow = &notice.gameObject();
    menu.noAdsToShow->SetActive(false);
}

void BuildCloseButton(engine::GameObject& panel, MenuContinueCtrl& menu) {
    engine::Button& close = ui::RaisedButton(
        panel, "closeBtn",
        {.anchor = {1, 1}, .position = {-84, -84}, .size = {ui::kSmallestTarget, ui::kSmallestTarget}}, Coral,
        CoralLip, 62);
    ui::Icon(close.gameObject(), "icon", "icon_close", {.size = {78, 78}});
    close.AddListener("menuContinue", "OnTouchBtn_Close", [&menu] { menu.OnTouchBtn_Close(); });
    menu.closeBtn = &close.gameObject();
    menu.closeBtn->SetActive(false);
}

}  // namespace

MenuContinueCtrl& BuildContinueDialog(engine::GameObject& canvas) {
    auto& menu = ui::StretchNode(canvas, "menuContinue").AddComponent<MenuContinueCtrl>();
    engine::GameObject& panel =
        BuildDialogFrame(menu.gameObject(), menu, kPanelSize, Strings::Text(TextId::ContinueTitle));
    ui::Label(panel, "subtitle", {.anchor = {0.5f, 1}, .position = {0, -205}, .size = {720, 60}},
              Strings::Text(TextId::ContinueSubtitle), 42, Muted)
        .SetBold(false);
    BuildDial(panel, menu);
    BuildWaiting(panel, menu);
    BuildReviveButtons(panel, menu);
    BuildNotice(panel, menu);
    BuildCloseButton(panel, menu);
    menu.waitingImg->SetActive(false);
    return menu;
}

}  // namespace hexfuse
