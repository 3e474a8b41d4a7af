#include "scenes/BattleTemplates.h"

#include <string>

#include "battle/BattleCtrl.h"
#include "battle/BgCellCtrl.h"
#include "battle/ComboTxtCtrl.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "presentation/Fader.h"
#include "presentation/NumberCtrl.h"
#include "scenes/Palette.h"
#include "scenes/SortingLayers.h"

namespace hexfuse {

namespace {

// What a busy game holds at once. Cells: the 19 slots full plus two offered two-cell blocks. Number
// popups: a merge takes at least 0.59 s (a 0.15 s slide and the 0.44 s animation) and a score popup
// lives 1 s, a combo popup 1.9 s from its merge, so a chain shows at most about two and four at once.
// Digits: one per cell, up to five per score popup ("+" and four digits), two per combo popup.
constexpr int kBgCellCount = 19;
constexpr int kBlockCount = 4;
constexpr int kCellCount = 19 + 2 * 2 + 1;
constexpr int kPointCount = 4;
constexpr int kComboTxtCount = 4;
constexpr int kDigitCount = kCellCount + 5 * kPointCount + 2 * kComboTxtCount;
constexpr int kExplodeImgCount = 7;
// A tutorial step marks at most the two targets of one block.
constexpr int kCellTutorialCount = 2;

// The merge flash rests at this size between merges; each merge grows it to 1 and back.
constexpr float kFlashRestScale = 0.8f;
// The turn hint sits on the seam between a block's two cells, clear of their digits.
constexpr float kRotatorScale = 0.7f;

engine::SpriteRenderer& AddSpriteChild(engine::GameObject& parent, const std::string& name,
                                       const engine::Sprite* sprite, const std::string& layer, int order) {
    engine::GameObject& child = parent.GetEngine().CreateObject(name, &parent);
    return child.AddComponent<engine::SpriteRenderer>(sprite, layer, order);
}

}  // namespace

std::shared_ptr<const NumberSpriteSource> MakeNumberSprites(const engine::SpriteLibrary& sprites) {
    std::vector<const engine::Sprite*> characters;
    for (int digit = 0; digit <= 9; ++digit)
        characters.push_back(sprites.Get("digit_" + std::to_string(digit)));
    characters.push_back(sprites.Get("digit_plus"));
    return std::make_shared<const NumberSpriteSource>(std::move(characters));
}

engine::Template BgCellTemplate(const engine::SpriteLibrary& sprites) {
    const engine::Sprite* slot = sprites.Get("bg_slot");
    return [slot](engine::GameObject& root) {
        root.SetName("BgCell");
        root.AddComponent<BgCellCtrl>();
        root.AddComponent<engine::SpriteRenderer>(slot, LayerBgCell, OrderBgSlot);
        root.AddComponent<engine::PolygonCollider2D>(engine::PolygonCollider2D::Hexagon(BattleCtrl::HexSize),
                                                     "BgCell");
    };
}

engine::Template BlockTemplate(const engine::SpriteLibrary& sprites) {
    const engine::Sprite* rotator = sprites.Get("block_rotator");
    return [rotator](engine::GameObject& root) {
        root.SetName("Block");
        root.AddComponent<engine::CircleCollider2D>(BlockCtrl::PickRadius, "Block");
        auto& block = root.AddComponent<BlockCtrl>();
        engine::SpriteRenderer& hint =
            AddSpriteChild(root, "CircleRotator", rotator, LayerCellNumber, OrderBlockRotator);
        hint.transform().SetLocalScale({kRotatorScale, kRotatorScale, 1});
        // The turn hint breathes three times when the block is offered, so a two-cell block reads as one
        // that turns; then it holds still, and a board at rest draws nothing.
        auto& breath = hint.gameObject().AddComponent<Fader>();
        breath.fromAlpha = 1;
        breath.toAlpha = 0.45f;
        breath.duration = 0.8f;
        breath.passes = 6;
        block.circleRotator = &hint.gameObject();
    };
}

engine::Template CellTemplate(const engine::SpriteLibrary& sprites,
                              std::shared_ptr<const NumberSpriteSource> numbers) {
    const engine::Sprite* below = sprites.Get("cell_below");
    const engine::Sprite* above = sprites.Get("cell_above");
    const engine::Sprite* top = sprites.Get("cell_top");
    const engine::Sprite* topDead = sprites.Get("cell_top_dead");
    const engine::Sprite* remove = sprites.Get("cell_remove");
    const engine::Sprite* flash = sprites.Get("cell_flash");
    return [=](engine::GameObject& root) {
        root.SetName("Cell");
        // The lower hex's art sits lower in its sprite, so at the cell's origin it shows as the side.
        engine::SpriteRenderer& belowRenderer =
            AddSpriteChild(root, "Below", below, LayerCellBg, OrderCellBelow);
        engine::SpriteRenderer& aboveRenderer =
            AddSpriteChild(root, "Above", above, LayerCellBg, OrderCellAbove);
        engine::SpriteRenderer& topRenderer = AddSpriteChild(root, "Top", top, LayerCellBg, OrderCellAbove);
        topRenderer.SetEnabled(false);
        engine::SpriteRenderer& removeRenderer =
            AddSpriteChild(root, "Remove", remove, LayerCellNumber, OrderRemoveMarker);
        removeRenderer.SetAlpha(0);
        engine::SpriteRenderer& flashRenderer =
            AddSpriteChild(root, "Flash", flash, LayerCellNumber, OrderMergeFlash);
        flashRenderer.SetAlpha(0);
        flashRenderer.transform().SetLocalScale({kFlashRestScale, kFlashRestScale, kFlashRestScale});

        auto& numberCtrl = root.AddComponent<NumberCtrl>(numbers);
        numberCtrl.layerForPlacing = LayerCellNumber;
        numberCtrl.layerForDragging = LayerStartingCellNumber;
        auto& cell = root.AddComponent<CellCtrl>();
        cell.layerForPlacing = LayerCellBg;
        cell.layerForDragging = LayerStartingCellBg;
        cell.spriteRendererBelow = &belowRenderer;
        cell.spriteRendererAbove = &aboveRenderer;
        cell.spriteRenderer7 = &topRenderer;
        cell.removeSpriteRenderer = &removeRenderer;
        cell.mergeSpriteRenderer = &flashRenderer;
        const CellPalette& palette = BoardPalette();
        cell.colors = palette.colors;
        cell.deathColorAbove = palette.deathColorAbove;
        cell.deathColorBelow = palette.deathColorBelow;
        cell.deathNumberColor = palette.deathNumberColor;
        cell.deathSprite7 = topDead;
    };
}

engine::Template DigitTemplate() {
    return [](engine::GameObject& root) {
        root.SetName("Digit");
        auto& renderer = root.AddComponent<engine::SpriteRenderer>(nullptr, LayerCellNumber, OrderDigit);
        renderer.SetColor(BoardPalette().numberColor);
    };
}

engine::Template ExplodeImgTemplate(const engine::SpriteLibrary& sprites) {
    const engine::Sprite* burst = sprites.Get("explosion_flash");
    return [burst](engine::GameObject& root) {
        root.SetName("ExplodeImg");
        root.AddComponent<engine::SpriteRenderer>(burst, LayerEffect, 0);
    };
}

engine::Template PointTemplate(std::shared_ptr<const NumberSpriteSource> numbers) {
    return [numbers](engine::GameObject& root) {
        root.SetName("Point");
        root.AddComponent<NumberCtrl>(numbers, LayerPopup);
    };
}

engine::Template CellTutorialTemplate(const engine::SpriteLibrary& sprites) {
    const engine::Sprite* marker = sprites.Get("tutorial_marker");
    return [marker](engine::GameObject& root) {
        root.SetName("CellTutorial");
        root.AddComponent<engine::SpriteRenderer>(marker, LayerBgCell, OrderTutorialMarker);
    };
}

engine::Template ComboTxtTemplate(const engine::SpriteLibrary& sprites,
                                  std::shared_ptr<const NumberSpriteSource> numbers) {
    const engine::Sprite* labelArt = sprites.Get("combo_label");
    return [numbers, labelArt](engine::GameObject& root) {
        root.SetName("ComboTxt");
        engine::GameObject& label = root.GetEngine().CreateObject("Label", &root);
        label.AddComponent<engine::SpriteRenderer>(labelArt, LayerPopup, 0);
        engine::GameObject& number = root.GetEngine().CreateObject("Number", &root);
        auto& numberCtrl = number.AddComponent<NumberCtrl>(numbers, LayerPopup);
        root.AddComponent<ComboTxtCtrl>(&numberCtrl, &label);
    };
}

std::vector<PoolData> BattlePoolConfig(const engine::SpriteLibrary& sprites) {
    const std::shared_ptr<const NumberSpriteSource> numbers = MakeNumberSprites(sprites);
    return {
        {EntityType::BgCell, BgCellTemplate(sprites), kBgCellCount},
        {EntityType::Block, BlockTemplate(sprites), kBlockCount},
        {EntityType::Cell, CellTemplate(sprites, numbers), kCellCount},
        {EntityType::Digit, DigitTemplate(), kDigitCount},
        {EntityType::ExplodeImg, ExplodeImgTemplate(sprites), kExplodeImgCount},
        {EntityType::Point, PointTemplate(numbers), kPointCount},
        {EntityType::CellTutorial, CellTutorialTemplate(sprites), kCellTutorialCount},
        {EntityType::ComboTxt, ComboTxtTemplate(sprites, numbers), kComboTxtCount},
    };
}

}  // namespace hexfuse
