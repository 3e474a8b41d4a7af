/*
 * Turns the visible sprite renderers into planned texture copies and hands their hashes to the
 * still layer, which decides which of them to draw. Draw sorts the renderers, Plan settles each
 * one's texture and place on the screen, and Execute makes the SDL call when the layer asks for
 * that index. Planning ends before drawing starts, because it can create or destroy textures and
 * so change the version passed as the key. copies_ and hashes_ share their indices.
 */
#include "platform/sdl/SpriteDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlColor.h"

namespace engine {
namespace {

class Hasher {
public:
    // Mixes in the raw bytes of the value, so T must have no padding; adding a struct's members
    // one at a time keeps padding out of the hash.
    template <class T>
    Hasher& Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value_ = (value_ ^ bytes[i]) * 1099511628211ull;
        return *this;
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t SpriteDrawing::Copy::Hash() const {
    Hasher hash;
    hash.Add(texture.texture).Add(texture.opaque).Add(tint.r).Add(tint.g).Add(tint.b).Add(tint.a).Add(turned);
    // Only the geometry that Execute reads for this kind of copy is mixed in.
    if (turned)
        hash.Add(box.x).Add(box.y).Add(box.w).Add(box.h).Add(degrees).Add(flip);
    else
        hash.Add(target.x).Add(target.y).Add(target.w).Add(target.h);
    return hash.Value();
}

void SpriteDrawing::Draw(Engine& engine, SDL_Color background) {
    copies_.clear();
    const Camera* camera = engine.MainCamera();
    const float unitsPerPixel = camera ? camera->UnitsPerPixel() : 0;
    const Vec2 screen = engine.ScreenSize();
    // Plan divides by this value. Without a camera nothing is planned, and the still layer is left
    // only the clearing of the screen.
    if (unitsPerPixel > 0) {
        // FindComponents answers in creation order; the stable sort keeps it within a layer and order.
        items_.clear();
        for (SpriteRenderer* sprite : engine.FindComponents<SpriteRenderer>())
            if (sprite->Visible())
                items_.push_back(
                    {engine.SortingLayerIndex(sprite->SortingLayer()), sprite->OrderInLayer(), sprite});
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
        });
        for (const Item& item : items_) {
            Copy copy{};
            if (Plan(*item.sprite, *camera, screen, copy))
                copies_.push_back(copy);
        }
    }
    hashes_.clear();
    for (const Copy& copy : copies_)
        hashes_.push_back(copy.Hash());
    still_.Draw(hashes_, background, textures_.Version(),
                {static_cast<int>(screen.x), static_cast<int>(screen.y)},
                [this](std::size_t i) { Execute(copies_[i]); });
}

bool SpriteDrawing::Plan(const SpriteRenderer& sprite, const Camera& camera, Vec2 screen, Copy& copy) {
    const float unitsPerPixel = camera.UnitsPerPixel();
    const Transform& transform = sprite.transform();
    const Vec3 scale = transform.LossyScale();
    const Vec2 worldSize = sprite.GetSprite()->WorldSize();
    float width = worldSize.x * scale.x / unitsPerPixel;
    float height = worldSize.y * scale.y / unitsPerPixel;
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors the sprite: 2 units at scale -1 and 0.01 units per pixel give -200,
    // kept as a width of 200 with the horizontal flip.
    if (width < 0) {
        width = -width;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (height < 0) {
        height = -height;
        flip |= SDL_FLIP_VERTICAL;
    }
    const Vec2 centre = camera.WorldToScreenPoint(transform.Position());
    // Whatever the rotation, a sprite lies within the circle around its box.
    const float reach = 0.5f * std::hypot(width, height);
    // A box of 60 by 80 has a reach of 50, so it is dropped once its centre lies more than 50
    // pixels outside an edge.
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > screen.x ||
        centre.y - reach > screen.y)
        return false;
    // The world turns counter-clockwise with y up; the screen's angle is clockwise with y down.
    const float degrees = -transform.WorldRotationZ();
    const SDL_Color color = ToSdlColor(sprite.GetColor(), sprite.Alpha());
    if (degrees == 0 && flip == SDL_FLIP_NONE) {
        // Unturned: whole pixels, so that a texture of the drawn size is a plain copy.
        const SDL_Rect target{static_cast<int>(std::lround(centre.x - width / 2)),
                              static_cast<int>(std::lround(centre.y - height / 2)),
                              static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
        // True without a texture means that no part is on the screen: copy keeps the null texture
        // it was given in Draw, and Plan answers false.
        if (PlanPart(*sprite.GetSprite(), target, screen, color, copy))
            return copy.texture.texture != nullptr;
        copy.target = target;
        if (const SpriteTexture baked = textures_.GetBaked(*sprite.GetSprite(), {target.w, target.h}, color);
            baked.texture) {
            copy.texture = baked;
            // The colour is already in the baked pixels, so only the alpha is left to apply.
            copy.tint = {255, 255, 255, color.a};
            return true;
        }
        // GetBaked answers empty the first time a size and colour are asked for and until the bake
        // is collected, so a scaled level stands in meanwhile.
        copy.texture = textures_.Get(*sprite.GetSprite(), {width, height});
        copy.tint = color;
        return copy.texture.texture != nullptr;
    }
    copy.texture = textures_.Get(*sprite.GetSprite(), {width, height});
    copy.tint = color;
    copy.turned = true;
    copy.box = {centre.x - width / 2, centre.y - height / 2, width, height};
    copy.degrees = degrees;
    copy.flip = flip;
    return copy.texture.texture != nullptr;
}

bool SpriteDrawing::PlanPart(const Sprite& sprite, const SDL_Rect& target, Vec2 screen, SDL_Color color,
                             Copy& copy) {
    // Only what covers much of the screen: a part costs a rasterisation of its own.
    const float area = static_cast<float>(target.w) * static_cast<float>(target.h);
    if (area < SvgTextures::kPartShare * screen.x * screen.y)
        return false;
    const SDL_Rect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&target, &whole, &shown))
        return true;
    // The part is counted from the sprite's own corner: a target at x -200 and 1000 wide, on a
    // screen 540 wide, shows columns 200 to 740 of the picture.
    const SpriteTexture part = textures_.GetPart(sprite, {target.w, target.h},
                                                 {shown.x - target.x, shown.y - target.y, shown.w, shown.h});
    if (!part.texture)
        return false;
    copy.texture = part;
    copy.tint = color;
    copy.target = shown;
    return true;
}

void SpriteDrawing::Execute(const Copy& copy) {
    // Set before each copy, because sprites can share a texture and differ in tint.
    TintSprite(copy.texture, copy.tint);
    if (copy.turned)
        SDL_RenderCopyExF(renderer_, copy.texture.texture, nullptr, &copy.box, copy.degrees, nullptr,
                          static_cast<SDL_RendererFlip>(copy.flip));
    else
        SDL_RenderCopy(renderer_, copy.texture.texture, nullptr, &copy.target);
}

}  // namespace engine
