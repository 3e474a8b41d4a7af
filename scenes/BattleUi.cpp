#include "scenes/BattleUi.h"

#include <algorithm>
#include <string>

#include "battle/BattleCtrl.h"
#include "battle/TutorialHandCtrl.h"
#include "battle/TutorialStepData.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/DialogUi.h"
#include "scenes/UiKit.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

using ui::palette::Cream;
using ui::palette::Lip;

constexpr engine::Vec2 kTopLeft{0, 1};
constexpr engine::Vec2 kTopRight{1, 1};
// The top bar's row, its round buttons and the pills beside them.
constexpr float kBarY = -100;
constexpr float kBarMargin = 40;
constexpr float kBarButton = ui::kSmallestTarget;
constexpr engine::Vec2 kPill{282, 96};
constexpr float kPillGap = 22;
// Item buttons sit in the band between the header and the board; their y is measured from the screen's
// centre, where the board is, so they keep clear of it on every screen shape.
constexpr engine::Vec2 kItemSize{150, 172};
constexpr float kItemY = 515;

// On a screen wider than a phone's the header keeps to a centred column around the board, so its buttons
// sit beside the board rather than in the far corners; a phone's header spans the whole screen.
constexpr float kPhoneWidth = 1080;
constexpr float kWidestColumn = 1920;
class HeaderColumn : public engine::Component {
public:
    void OnFrame() override {
        auto& rect = *gameObject().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect.GetCanvas();
        if (!canvas)
            return;
        const float width = canvas->Size().x;
        if (width == width_)
            return;
        width_ = width;
        if (width <= kPhoneWidth * 1.1f) {
            rect.Stretch();
            return;
        }
        rect.anchorMin = {0.5f, 0};
        rect.anchorMax = {0.5f, 1};
        rect.anchoredPosition = {};
        rect.sizeDelta = {std::min(width, kWidestColumn), 0};
    }

private:
    float width_ = 0;
};

// A line under the board that says in words what the tutorial's hand shows, in the header's pill
// style; it stands while the hand demonstrates and the player has not picked the block up.
class TutorialCaption : public engine::Component {
public:
    engine::GameObject* pill = nullptr;
    engine::Text* line = nullptr;
    void OnFrame() override {
        const BattleCtrl* battle = BattleCtrl::Instance();
        const TutorialStepData* step = battle->CurrentTutorialStep();
        const bool shown = step && step->handAnimType != HandAnimType::None && battle->TutorialHand() &&
                           battle->TutorialHand()->gameObject().ActiveSelf() && !battle->PressedBlock() &&
                           battle->GetCurGameState() == GameState::WaittingInput;
        if (pill->ActiveSelf() != shown)
            pill->SetActive(shown);
        if (shown) {
            const std::string& text = Strings::Text(
                step->handAnimType == HandAnimType::Tap ? TextId::TutorialTap : TextId::TutorialDrag);
            if (line->GetText() != text)
                line->SetText(text);
        }
    }
};

// A ring around the hammer's button while the hammer is armed, so the button shows that it is on.
class ArmedRing : public engine::Component {
public:
    engine::GameObject* ring = nullptr;
    void OnFrame() override {
        const bool armed = BattleCtrl::Instance()->GetCurGameState() == GameState::UsingItem;
        if (ring->ActiveSelf() != armed)
            ring->SetActive(armed);
    }
};

engine::Button& BarButton(engine::GameObject& header, const char* name, engine::Vec2 anchor, float x,
                          const char* icon, engine::Color face, engine::Color lip, engine::Color iconTint) {
    engine::Button& button = ui::RaisedButton(
        header, name, {.anchor = anchor, .position = {x, kBarY}, .size = {kBarButton, kBarButton}}, face, lip,
        38);
    ui::Icon(button.gameObject(), "icon", icon, {.size = {84, 84}}, iconTint);
    return button;
}

// A pill of the top bar with an icon at its left end and a number after it; returns the number.
engine::Text& CounterPill(engine::GameObject& header, const char* name, engine::Vec2 anchor, float x,
                          engine::Vec2 pivot, const char* icon, engine::Color iconTint, float iconSize,
                          engine::Color textColor) {
    engine::Image& pill =
        ui::Panel(header, name, {.anchor = anchor, .position = {x, kBarY}, .size = kPill, .pivot = pivot},
                  ui::palette::Panel, kPill.y / 2);
    engine::GameObject& node = pill.gameObject();
    ui::Icon(node, "icon", icon,
             {.anchor = {0, 0.5f}, .position = {kPill.y / 2, 0}, .size = {iconSize, iconSize}}, iconTint);
    return ui::Label(node, "value",
                     {.anchor = {0, 0.5f},
                      .position = {kPill.y + 4, 0},
                      .size = {kPill.x - kPill.y - 20, 80},
                      .pivot = {0, 0.5f}},
                     "0", 50, textColor, engine::TextAlign::Left);
}

// An item button: its icon above a chip with the coin glyph and the price; the price text is a direct
// child of the button, as the header expects.
engine::Button& ItemButton(engine::GameObject& header, const char* name, bool rightSide, const char* icon,
                           engine::Color face, engine::Color lip, engine::Text*& priceTxt) {
    const float side = rightSide ? 1.f : 0.f;
    const float x =
        rightSide ? MenuBattleCtrl::BtnRemoveCellShowPosX : MenuBattleCtrl::BtnChangeBlockShowPosX;
    engine::Button& button = ui::RaisedButton(
        header, name,
        {.anchor = {side, 0.5f}, .position = {x, kItemY}, .size = kItemSize, .pivot = {side, 0.5f}}, face,
        lip, 40);
    engine::GameObject& node = button.gameObject();
    ui::Icon(node, "icon", icon, {.position = {0, 26}, .size = {100, 100}}, Cream);
    ui::Panel(node, "priceChip", {.position = {0, -52}, .size = {128, 48}}, engine::Color(0, 0, 0, 0.22f),
              24);
    ui::Icon(node, "coin", "icon_coin", {.position = {-40, -52}, .size = {40, 40}}, engine::Color{});
    priceTxt = &ui::Label(node, "price", {.position = {14, -52}, .size = {90, 48}},
                          std::to_string(Setting::ItemPriceStart), 36, Cream);
    return button;
}

MenuBattleCtrl& BuildHeader(engine::GameObject& canvas, BattleUi& out) {
    engine::GameObject& header = ui::StretchNode(canvas, "menuBattle");
    auto& menu = header.AddComponent<MenuBattleCtrl>();
    header.AddComponent<HeaderColumn>();

    const float barButtonX = kBarMargin + kBarButton / 2;
    const float pillX = kBarMargin + kBarButton + kPillGap;
    BarButton(header, "pauseBtn", kTopLeft, barButtonX, "icon_pause", ui::palette::PanelRim, Lip, Cream)
        .AddListener("menuBattle", "OnClickPause", [&menu] { menu.OnClickPause(); });
    menu.recordTxt = &CounterPill(header, "record", kTopLeft, pillX, {0, 0.5f}, "icon_crown",
                                  ui::palette::Gold, 64, Cream);
    BarButton(header, "shopBtn", kTopRight, -barButtonX, "icon_shop", ui::palette::Amber,
              ui::palette::AmberLip, ui::palette::Ink)
        .AddListener("menuBattle", "OnClickShop", [&menu] { menu.OnClickShop(); });
    menu.coinTxt = &CounterPill(header, "coins", kTopRight, -pillX, {1, 0.5f}, "icon_coin", engine::Color{},
                                84, ui::palette::Gold);
    menu.scoreTxt = &ui::Label(
        header, "score", {.anchor = {0.5f, 1}, .position = {0, -248}, .size = {900, 160}}, "0", 140, Cream);

    out.changeBlocksBtn = &ItemButton(header, "btnChangeBlocks", false, "icon_shuffle", ui::palette::Amber,
                                      ui::palette::AmberLip, menu.priceChangeBlocksTxt);
    out.removeCellBtn = &ItemButton(header, "btnRemoveCell", true, "icon_hammer", ui::palette::Coral,
                                    ui::palette::CoralLip, menu.priceRemoveCellTxt);
    constexpr float kRingGap = 14;
    engine::Image& ring =
        ui::Panel(out.removeCellBtn->gameObject(), "armedRing",
                  {.position = {0, -kRingGap / 2},
                   .size = kItemSize + engine::Vec2{2, 2} * kRingGap + engine::Vec2{0, kRingGap}},
                  ui::palette::Cream, 40 + kRingGap);
    ring.SetOutlineWidth(8);
    ring.SetRaycastTarget(false);
    ring.gameObject().SetActive(false);
    out.removeCellBtn->gameObject().AddComponent<ArmedRing>().ring = &ring.gameObject();
    constexpr engine::Vec2 kCaption{820, 96};
    engine::Image& caption =
        ui::Panel(header, "tutorialCaption", {.anchor = {0.5f, 0}, .position = {0, 110}, .size = kCaption},
                  ui::palette::Panel, kCaption.y / 2);
    caption.SetRaycastTarget(false);
    auto& captionCtrl = header.AddComponent<TutorialCaption>();
    captionCtrl.pill = &caption.gameObject();
    captionCtrl.line =
        &ui::Label(caption.gameObject(), "text", {.size = {kCaption.x - 40, 70}}, "", 46, Cream);
    caption.gameObject().SetActive(false);

    // The battle controller of the moment: a restart builds a new one under the same header template.
    out.changeBlocksBtn->AddListener("battle", "OnClickChangeBlocks",
                                     [] { BattleCtrl::Instance()->OnClickChangeBlocks(); });
    out.changeBlocksBtn->AddAlias("battle", "OnClickChange");
    out.removeCellBtn->AddListener("battle", "OnClickRemove",
                                   [] { BattleCtrl::Instance()->OnClickRemove(); });
    return menu;
}

}  // namespace

BattleUi BuildBattleUi(engine::Engine& engine) {
    BattleUi out;
    auto layout = [&out](engine::GameObject& canvas) {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto& menus = canvas.AddComponent<MenuCtrl>();
        out.canvas = &canvas;
        out.menus = &menus;
        // Children draw in order: later dialogs open over earlier ones (help over pause, rate over
        // game over).
        menus.menuBattle = &BuildHeader(canvas, out);
        menus.menuGameOver = &BuildGameOverDialog(canvas);
        menus.menuContinue = &BuildContinueDialog(canvas);
        menus.menuPause = &BuildPauseDialog(canvas);
        menus.menuShop = &BuildShopDialog(canvas);
        menus.menuStatistics = &BuildStatisticsDialog(canvas);
        menus.menuTutorial = &BuildTutorialDialog(canvas);
        menus.menuRate = &BuildRateDialog(canvas);
        // The dialogs wait hidden until the game opens one. Built showing, they were drawn, and reported
        // open, in the frame that builds the scene, the frame before MenuCtrl's start step hides them.
        for (MenuBaseCtrl* dialog : menus.Dialogs())
            dialog->gameObject().SetActive(false);
    };
    engine.Instantiate(layout, nullptr, "Canvas");
    return out;
}

}  // namespace hexfuse
