#include "scenes/VideoOverlayUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "services/Strings.h"
#include "services/VideoOverlayCtrl.h"

namespace hexfuse {
namespace {

using namespace ui::palette;

// Over the battle canvas and every dialog on it.
constexpr int kOverlaySortOrder = 100;
constexpr engine::Vec2 kScreen{900, 506};

}  // namespace

void VideoOverlayTemplate(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortOrder(kOverlaySortOrder);
    root.AddComponent<engine::RectTransform>();
    auto& overlay = root.AddComponent<VideoOverlayCtrl>();

    // Opaque: a video takes the whole screen, and nothing of the game shows through.
    engine::Image& shade = ui::Panel(root, "panel", {}, engine::Color::Hex(0x0A0606), 0);
    shade.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject& panel = shade.gameObject();
    overlay.panel = &panel;

    ui::Panel(panel, "badge", {.anchor = {0, 1}, .position = {110, -100}, .size = {130, 70}}, Gold, 20);
    // Inside the badge, whose word may be longer in another language.
    ui::Label(panel, "badgeText", {.anchor = {0, 1}, .position = {110, -100}, .size = {112, 60}},
              Strings::Text(TextId::VideoBadge), 44, Ink);

    // The "video": a screen with a play sign and a title.
    ui::Panel(panel, "frame", {.position = {0, 120}, .size = kScreen + engine::Vec2{16, 16}}, PanelRim, 36);
    ui::Panel(panel, "screen", {.position = {0, 120}, .size = kScreen}, engine::Color::Hex(0x1B2430), 30);
    // The play sign on its glow in the screen's upper part, the title clear under it.
    ui::Panel(panel, "glow", {.position = {0, 175}, .size = {290, 290}}, engine::Color::Hex(0x2C3B4F), 145);
    ui::Icon(panel, "play", "icon_video", {.position = {0, 175}, .size = {180, 180}}, Amber);
    ui::Label(panel, "title", {.position = {0, -55}, .size = {800, 70}}, Strings::Text(TextId::VideoTitle),
              52, Cream);

    engine::Image& track =
        ui::Panel(panel, "track", {.position = {0, -220}, .size = {kScreen.x, 28}}, PanelRim, 14);
    (void)track;
    engine::Image& progress =
        ui::Panel(panel, "progressImg", {.position = {0, -220}, .size = {kScreen.x, 28}}, Amber, 14);
    progress.SetFill(engine::FillMethod::Horizontal);
    progress.SetFillAmount(0);
    overlay.progressImg = &progress;
    overlay.countdownTxt = &ui::Label(panel, "countdownTxt", {.position = {0, -310}, .size = {800, 80}},
                                      Strings::Text(TextId::VideoCountdown, "3"), 56, Gold);
    ui::Label(panel, "hint", {.position = {0, -400}, .size = {860, 60}},
              Strings::Text(TextId::VideoCloseHint), 38, Muted)
        .SetBold(false);

    engine::Button& close = ui::RaisedButton(
        panel, "closeBtn",
        {.anchor = {1, 1}, .position = {-100, -100}, .size = {ui::kSmallestTarget, ui::kSmallestTarget}},
        PanelRim, Lip, 62);
    ui::Icon(close.gameObject(), "icon", "icon_close", {.size = {72, 72}}, Cream);
    close.AddListener("videoOverlay", "OnClickClose", [&overlay] { overlay.OnClickClose(); });

    panel.SetActive(false);
}

}  // namespace hexfuse
