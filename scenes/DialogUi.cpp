#include "scenes/DialogUi.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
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

constexpr float kPanelRadius = 56;
constexpr float kRimWidth = 5;
constexpr float kLipDepth = 16;
constexpr engine::Vec2 kWideButton{560, 150};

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
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {820, 640}, "Paused");
    ui::CaptionButton(panel, "resumeBtn", {.position = {0, 20}, .size = kWideButton}, "Resume", Amber,
                      AmberLip, Ink, "menuPause", "OnClickResume", [&menu] { menu.OnClickResume(); });
    ui::CaptionButton(panel, "restartBtn", {.position = {0, -170}, .size = kWideButton}, "Restart",
                      ui::palette::PanelRim, ui::palette::Lip, Cream, "menuPause", "OnClickRestart",
                      [&menu] { menu.OnClickRestart(); });
    return menu;
}

MenuRateCtrl& BuildRateDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuRateCtrl>(canvas, "menuRate");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {820, 600}, "Enjoying it?");
    for (int i = 0; i < 5; ++i)
        ui::Icon(panel, "star", "icon_star", {.position = {-240.f + 120.f * i, 30}, .size = {110, 110}},
                 ui::palette::Gold);
    ui::CaptionButton(panel, "laterBtn", {.position = {0, -175}, .size = kWideButton}, "Later",
                      ui::palette::PanelRim, ui::palette::Lip, Cream, "menuRate", "OnClickLater",
                      [&menu] { menu.OnClickLater(); });
    return menu;
}

MenuShopCtrl& BuildShopDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuShopCtrl>(canvas, "menuShop");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {820, 600}, "Shop");
    ui::Icon(panel, "coin", "icon_coin", {.position = {0, -40}, .size = {220, 220}}, engine::Color{});
    CloseButton(panel, "menuShop", "Hide", [&menu] { menu.Hide(); });
    return menu;
}

MenuTutorialCtrl& BuildTutorialDialog(engine::GameObject& canvas) {
    auto& menu = DialogRoot<MenuTutorialCtrl>(canvas, "menuTutorial");
    engine::GameObject& panel = BuildDialogFrame(menu.gameObject(), menu, {860, 860}, "How to play");
    ui::Label(panel, "body", {.position = {0, 50}, .size = {700, 400}},
              "Drag a block onto the board. Tap a two-cell block to turn it.\n\nThree or more equal numbers "
              "merge into the next one.",
              46, ui::palette::Muted)
        .SetBold(false);
    ui::CaptionButton(panel, "closeBtn", {.position = {0, -300}, .size = kWideButton}, "Got it", Amber,
                      AmberLip, Ink, "menuTutorial", "OnClickClose", [&menu] { menu.OnClickClose(); });
    return menu;
}

}  // namespace hexfuse
