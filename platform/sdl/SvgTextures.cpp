#include "platform/sdl/SvgTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {
namespace {

bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0)
        return true;
    if (format->BytesPerPixel != 4)
        return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & format->Amask) != format->Amask)
                return false;
    }
    return true;
}

}  // namespace

SvgTextures::~SvgTextures() {
    Clear();
}

void SvgTextures::Clear() {
    for (auto& [sprite, levels] : textures_)
        for (SpriteTexture& level : levels)
            if (level.texture)
                SDL_DestroyTexture(level.texture);
    textures_.clear();
}

int SvgTextures::Load(const SpriteLibrary& library, float pixelDensity) {
    density_ = pixelDensity > 0 ? pixelDensity : 1;
    Clear();
    int failed = 0;
    for (const auto& [name, sprite] : library.All()) {
        Levels& levels = textures_[&sprite];
        levels[0] = Rasterise(sprite, 0);
        if (!levels[0].texture)
            ++failed;
    }
    return failed;
}

SpriteTexture SvgTextures::Get(const Sprite& sprite, Vec2 drawnSize) {
    auto it = textures_.find(&sprite);
    if (it == textures_.end()) {
        it = textures_.emplace(&sprite, Levels{}).first;
        it->second[0] = Rasterise(sprite, 0);
    }
    Levels& levels = it->second;
    if (!levels[0].texture)
        return {};
    // The smallest level still at least as large as the drawing.
    const Vec2 full = sprite.designSize * density_;
    const float shrink = std::max(std::fabs(drawnSize.x) / full.x, std::fabs(drawnSize.y) / full.y);
    int level = 0;
    while (level + 1 < kLevels && shrink > 0 && shrink <= 1.f / static_cast<float>(2 << level))
        ++level;
    if (level == 0)
        return levels[0];
    if (!levels[level].texture)
        levels[level] = Rasterise(sprite, level);
    return levels[level].texture ? levels[level] : levels[0];
}

SpriteTexture SvgTextures::Rasterise(const Sprite& sprite, int level) const {
    const float size = density_ / static_cast<float>(1 << level);
    const int width = std::max(1, static_cast<int>(std::lround(sprite.designSize.x * size)));
    const int height = std::max(1, static_cast<int>(std::lround(sprite.designSize.y * size)));
    SDL_RWops* file = SDL_RWFromFile(sprite.path.c_str(), "rb");
    if (!file) {
        Log::Error("Cannot open the sprite " + sprite.path + ": " + SDL_GetError());
        return {};
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
    SDL_RWclose(file);
    if (!surface) {
        Log::Error("Cannot rasterise the sprite " + sprite.path + ": " + IMG_GetError());
        return {};
    }
    const bool opaque = IsOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("Cannot make a texture of the sprite " + sprite.path + ": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, opaque};
}

}  // namespace engine
