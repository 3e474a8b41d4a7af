#pragma once
// Draws a sprite at its object's transform, tinted by a colour, on a named sorting layer. Layers draw in
// the order the scene lists them, then by order in layer, then by creation.

#include <string>

#include "platform/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Component {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const Sprite* sprite, std::string layer, int order = 0)
        : sprite_(sprite), layer_(std::move(layer)), order_(order) {}

    const Sprite* GetSprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // The engine checks the name against the scene's layers here and when the renderer is created.
    const std::string& SortingLayer() const { return layer_; }
    void SetSortingLayer(const std::string& layer);
    int OrderInLayer() const { return order_; }
    void SetOrderInLayer(int order) { order_ = order; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Drawn only when enabled, on an active object, with a sprite and some alpha.
    bool Visible() const;

    void OnCreate() override;

private:
    const Sprite* sprite_ = nullptr;
    std::string layer_ = "Default";
    int order_ = 0;
    Color color_{};
    bool enabled_ = true;
};

}  // namespace engine
