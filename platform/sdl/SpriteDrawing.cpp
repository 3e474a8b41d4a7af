#include "platform/sdl/SpriteDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/SvgTextures.h"

namespace engine {

void SpriteDrawing::Draw(Engine& engine) {
    Camera* camera = engine.MainCamera();
    if (!camera)
        return;
    const float unitsPerPixel = camera->UnitsPerPixel();
    if (unitsPerPixel <= 0)
        return;

    // FindComponents answers in creation order; the stable sort keeps it within a layer and order.
    items_.clear();
    for (SpriteRenderer* sprite : engine.FindComponents<SpriteRenderer>())
        if (sprite->Visible())
            items_.push_back(
                {engine.SortingLayerIndex(sprite->SortingLayer()), sprite->OrderInLayer(), sprite});
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });

    const Vec2 screen = engine.ScreenSize();
    for (const Item& item : items_) {
        const SpriteRenderer& sprite = *item.sprite;
        const Transform& transform = sprite.transform();
        const Vec3 scale = transform.LossyScale();
        const Vec2 worldSize = sprite.GetSprite()->WorldSize();
        float width = worldSize.x * scale.x / unitsPerPixel;
        float height = worldSize.y * scale.y / unitsPerPixel;
        int flip = SDL_FLIP_NONE;
        if (width < 0) {
            width = -width;
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (height < 0) {
            height = -height;
            flip |= SDL_FLIP_VERTICAL;
        }
        const Vec2 centre = camera->WorldToScreenPoint(transform.Position());
        // Whatever the rotation, a sprite lies within the circle around its box.
        const float reach = 0.5f * std::hypot(width, height);
        if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > screen.x ||
            centre.y - reach > screen.y)
            continue;
        const SpriteTexture texture = textures_.Get(*sprite.GetSprite(), {width, height});
        if (!texture.texture)
            continue;
        const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
        TintSprite(texture, ToSdlColor(sprite.GetColor(), sprite.Alpha()));
        // The world turns counter-clockwise with y up; the screen's angle is clockwise with y down.
        SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &target, -transform.WorldRotationZ(), nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

}  // namespace engine
