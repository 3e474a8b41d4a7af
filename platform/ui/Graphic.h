#pragma once
// UI widgets that draw: the base Graphic (colour, touch taking), Image and Text; and CanvasGroup, which
// fades and blocks touches for a whole subtree.

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Whether the UI raycast finds this widget (even when fully transparent, as a touch shield does).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Alpha after every CanvasGroup above it.
    float EffectiveAlpha() const;
    // False when a CanvasGroup above it does not block touches.
    bool GroupsAllowRaycast() const;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_{};
    bool raycastTarget_;
};

enum class FillMethod { None, Horizontal, Radial };

class Image final : public Graphic {
public:
    explicit Image(const Sprite* sprite = nullptr, Color color = {}) : Graphic(true), sprite_(sprite) {
        SetColor(color);
    }
    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    // A horizontal fill shows the left part; a radial fill a clockwise sector from 12 o'clock.
    FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod fill) { fill_ = fill; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    // Drawn as a rounded panel with this corner radius (canvas units) instead of stretching the sprite.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    // A rounded panel drawn as its outline only, this wide (canvas units) inside its edge; 0: filled.
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float width) { outlineWidth_ = width; }

private:
    const Sprite* sprite_;
    float outlineWidth_ = 0;
    FillMethod fill_ = FillMethod::None;
    float fillAmount_ = 1;
    float cornerRadius_ = 0;
};

enum class TextAlign { Left, Center, Right };

class Text final : public Graphic {
public:
    explicit Text(std::string text = "", float fontSize = 48, Color color = {})
        : Graphic(false), text_(std::move(text)), fontSize_(fontSize) {
        SetColor(color);
    }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }

private:
    std::string text_;
    float fontSize_;
    TextAlign align_ = TextAlign::Center;
    bool bold_ = true;
};

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
