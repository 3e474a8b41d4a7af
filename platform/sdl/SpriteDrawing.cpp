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
        const float degrees = -transform.WorldRotationZ();
        const SDL_Color color = ToSdlColor(sprite.GetColor(), sprite.Alpha());
        if (degrees == 0 && flip == SDL_FLIP_NONE) {
            // Unturned: whole pixels, so that a texture of the drawn size is a plain copy.
            const SDL_Rect target{static_cast<int>(std::lround(centre.x - width / 2)),
                                  static_cast<int>(std::lround(centre.y - height / 2)),
                                  static_cast<int>(std::lround(width)),
                                  static_cast<int>(std::lround(height))};
            if (DrawPart(*sprite.GetSprite(), target, screen, color))
                continue;
            if (const SpriteTexture baked =
                    textures_.GetBaked(*sprite.GetSprite(), {target.w, target.h}, color);
                baked.texture) {
                TintSprite(baked, {255, 255, 255, color.a});
                SDL_RenderCopy(renderer_, baked.texture, nullptr, &target);
                continue;
            }
            const SpriteTexture texture = textures_.Get(*sprite.GetSprite(), {width, height});
            if (!texture.texture)
                continue;
            TintSprite(texture, color);
            SDL_RenderCopy(renderer_, texture.texture, nullptr, &target);
            continue;
        }
        const SpriteTexture texture = textures_.Get(*sprite.GetSprite(), {width, height});
        if (!texture.texture)
            continue;
        const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
        TintSprite(texture, color);
        // The world turns counter-clockwise with y up; the screen's angle is clockwise with y down.
        SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &target, degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

bool SpriteDrawing::DrawPart(const Sprite& sprite, const SDL_Rect& target, Vec2 screen, SDL_Color color) {
    // Only what covers much of the screen: a part costs a rasterisation of its own.
    const float area = static_cast<float>(target.w) * static_cast<float>(target.h);
    if (area < SvgTextures::kPartShare * screen.x * screen.y)
        return false;
    const SDL_Rect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&target, &whole, &shown))
        return true;
    const SpriteTexture part = textures_.GetPart(sprite, {target.w, target.h},
                                                 {shown.x - target.x, shown.y - target.y, shown.w, shown.h});
    if (!part.texture)
        return false;
    TintSprite(part, color);
    SDL_RenderCopy(renderer_, part.texture, nullptr, &shown);
    return true;
}

}  // namespace engine
