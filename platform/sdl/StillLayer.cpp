/*
 * Keeps the unchanged start of the draw list in a render target texture, so that a frame draws
 * only what follows it. Draw compares the hashes with those of the frame before, keeps, rebuilds
 * or drops the layer, then puts it on the screen and draws the rest. When Draw returns with
 * texture_ set and held_ not empty, the texture shows the first held_.size() copies over the clear
 * colour.
 */
#include "platform/sdl/StillLayer.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t KeyWith(std::uint64_t key, SDL_Color clear) {
    return (key ^ (Uint32(clear.r) << 16 | Uint32(clear.g) << 8 | clear.b)) * 1099511628211ull;
}

}  // namespace

StillLayer::~StillLayer() {
    if (texture_)
        SDL_DestroyTexture(texture_);
}

bool StillLayer::Holds(const std::vector<std::uint64_t>& hashes) const {
    return texture_ && !held_.empty() && held_.size() <= hashes.size() &&
           std::equal(held_.begin(), held_.end(), hashes.begin());
}

void StillLayer::Build(std::size_t count, SDL_Color clear, SDL_Point screen,
                       const std::function<void(std::size_t)>& draw) {
    if (texture_ && (size_.x != screen.x || size_.y != screen.y)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen.x,
                                     screen.y);
        // Draw fills held_ even after this failure, but with texture_ null it clears the screen
        // and draws every copy itself.
        if (!texture_)
            return;
        size_ = screen;
        // Without blending the layer replaces the screen's pixels, so Draw needs no clear before
        // copying it.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, texture_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < count; ++i)
        draw(i);
    SDL_SetRenderTarget(renderer_, nullptr);
}

void StillLayer::Draw(const std::vector<std::uint64_t>& hashes, SDL_Color clear, std::uint64_t key,
                      SDL_Point screen, const std::function<void(std::size_t)>& draw) {
    key = KeyWith(key, clear);
    // The copies at the start that are the same as in the frame before.
    std::size_t still = 0;
    // A changed key leaves still at 0, so a new layer is built in the next frame at the earliest.
    if (key == lastKey_)
        while (still < hashes.size() && still < last_.size() && hashes[still] == last_[still])
            ++still;
    last_ = hashes;
    lastKey_ = key;

    const bool holds = key == heldKey_ && Holds(hashes) && size_.x == screen.x && size_.y == screen.y;
    // A layer is made again when it no longer matches, or when many more copies now hold still.
    if ((!holds && still >= kLeastCopies) || (holds && still >= held_.size() + kLeastCopies)) {
        // A layer that holds 10 copies is remade at 18 still ones, not at 17.
        Build(still, clear, screen, draw);
        held_.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(still));
        heldKey_ = key;
    } else if (!holds) {
        held_.clear();
    }

    std::size_t first = 0;
    if (texture_ && !held_.empty()) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        first = held_.size();
    } else {
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
    }
    for (std::size_t i = first; i < hashes.size(); ++i)
        draw(i);
}

}  // namespace engine
