#pragma once
// White discs with anti-aliased edges, one per radius in pixels: the quarters of a disc are the corners
// of a rounded panel drawn at exactly that radius, so its edges stay smooth on every renderer.

#include <SDL.h>

#include <cstdint>
#include <map>

namespace engine {

class CornerTextures {
public:
    explicit CornerTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~CornerTextures();
    CornerTextures(const CornerTextures&) = delete;
    CornerTextures& operator=(const CornerTextures&) = delete;

    // A 2r x 2r texture of a white disc of radius r; nullptr when it cannot be made.
    SDL_Texture* Disc(int radius);

private:
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUse;
    };
    SDL_Texture* Make(int radius) const;

    SDL_Renderer* renderer_;
    std::map<int, Entry> discs_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
