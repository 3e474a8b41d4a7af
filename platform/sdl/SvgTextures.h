#pragma once
// The sprites' textures, rasterised from their SVG files at design size x the display's pixel density.
// A sprite drawn much smaller than that (a 540 pixel wide window) gets a smaller rasterisation, made
// when first needed, so that it never shrinks below half its texture: bilinear filtering shrinking any
// further skips texels and edges shimmer. A sprite's size in the world comes from its design size,
// never from its textures'.

#include <SDL.h>

#include <array>
#include <unordered_map>

#include "platform/render/Sprite.h"
#include "platform/sdl/SdlColor.h"

namespace engine {

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    // Every pixel fully covered: drawn untinted in alpha, it needs no blending.
    bool opaque = false;
};

// Tints the sprite's texture for the next copy, without blending where nothing shows through.
inline void TintSprite(const SpriteTexture& sprite, SDL_Color color) {
    TintTexture(sprite.texture, color);
    const bool solid = sprite.opaque && color.a == 255;
    SDL_SetTextureBlendMode(sprite.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

class SvgTextures {
public:
    explicit SvgTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SvgTextures();
    SvgTextures(const SvgTextures&) = delete;
    SvgTextures& operator=(const SvgTextures&) = delete;

    // Rasterises every sprite of the library, replacing what was loaded before; returns how many
    // failed (each with an error line).
    int Load(const SpriteLibrary& library, float pixelDensity);
    // The sprite's texture for drawing it at that size in pixels; texture is nullptr when its file
    // cannot be drawn. Sprites that came after Load are rasterised now.
    SpriteTexture Get(const Sprite& sprite, Vec2 drawnSize);

private:
    // Full size, then each level half the one before.
    static constexpr int kLevels = 4;
    using Levels = std::array<SpriteTexture, kLevels>;
    SpriteTexture Rasterise(const Sprite& sprite, int level) const;
    void Clear();

    SDL_Renderer* renderer_;
    float density_ = 1;
    // Keyed by the library's entries, which stay put while the library lives.
    std::unordered_map<const Sprite*, Levels> textures_;
};

}  // namespace engine
