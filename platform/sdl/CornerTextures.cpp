/*
 * Makes white disc textures on demand and keeps them by radius. Disc returns the kept texture or
 * has Make draw one sample by sample, and a running use counter decides which entry goes when the
 * map is full.
 */
#include "platform/sdl/CornerTextures.h"

#include <algorithm>

namespace engine {
namespace {

// A panel scaling in makes a new radius every frame; the few recent ones are all that is worth keeping.
constexpr std::size_t kMaxDiscs = 24;
constexpr int kSamples = 4;

}  // namespace

CornerTextures::~CornerTextures() {
    // Must run while the renderer still exists, since SDL frees a renderer's textures along with
    // it.
    for (auto& [radius, entry] : discs_)
        SDL_DestroyTexture(entry.texture);
}

SDL_Texture* CornerTextures::Disc(int radius) {
    if (radius <= 0)
        return nullptr;
    ++uses_;
    if (auto it = discs_.find(radius); it != discs_.end()) {
        it->second.lastUse = uses_;
        return it->second.texture;
    }
    if (discs_.size() >= kMaxDiscs) {
        auto oldest = std::min_element(discs_.begin(), discs_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        // A texture handed out earlier can be destroyed here, so a caller must not hold on to its
        // pointer across later calls for other radii.
        SDL_DestroyTexture(oldest->second.texture);
        discs_.erase(oldest);
    }
    SDL_Texture* texture = Make(radius);
    // A failed texture is not stored, so the next call for that radius tries again.
    if (texture)
        discs_[radius] = {texture, uses_};
    return texture;
}

SDL_Texture* CornerTextures::Make(int radius) const {
    const int size = 2 * radius;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return nullptr;
    const float r2 = static_cast<float>(radius) * radius;
    for (int y = 0; y < size; ++y) {
        // Rows are stepped by pitch, which may be larger than 4 * size.
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            // Coverage of the pixel by the disc, from a grid of samples inside it.
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // For radius 1, pixel (0, 0) has offsets -0.875, -0.625, -0.375 and -0.125 on
                    // each axis; 13 of its 16 samples fall inside, so alpha is 13 * 255 / 16 =
                    // 207.
                    const float dx = x + (sx + 0.5f) / kSamples - radius;
                    const float dy = y + (sy + 0.5f) / kSamples - radius;
                    if (dx * dx + dy * dy <= r2)
                        ++inside;
                }
            }
            Uint8* pixel = row + 4 * x;
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<Uint8>(inside * 255 / (kSamples * kSamples));
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
