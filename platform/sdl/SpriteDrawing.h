#pragma once
// Draws the world's sprite renderers through the main camera: sorting layers in the scene's order, then
// order in layer, then creation. Each sprite becomes one copy of a texture; the still ones at the bottom
// come from the StillLayer.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/StillLayer.h"
#include "platform/sdl/SvgTextures.h"

namespace engine {

class Camera;
class Engine;
class SpriteRenderer;

class SpriteDrawing {
public:
    SpriteDrawing(SDL_Renderer* renderer, SvgTextures& textures)
        : renderer_(renderer), textures_(textures), still_(renderer) {}
    // Clears the screen to `background`, then draws the world.
    void Draw(Engine& engine, SDL_Color background);

private:
    struct Copy {
        SpriteTexture texture;
        SDL_Color tint;
        // Unturned copies land on whole pixels; turned or flipped ones on the float box.
        bool turned;
        SDL_Rect target;
        SDL_FRect box;
        float degrees;
        int flip;
        std::uint64_t Hash() const;
    };
    // The copy that draws the sprite; false when it draws nothing (off screen, art that failed).
    bool Plan(const SpriteRenderer& sprite, const Camera& camera, Vec2 screen, Copy& copy);
    // An unturned sprite's visible part, pixel for pixel; false when it is too small for that or the
    // part is not ready (it is then drawn as usual).
    bool PlanPart(const Sprite& sprite, const SDL_Rect& target, Vec2 screen, SDL_Color color, Copy& copy);
    void Execute(const Copy& copy);

    struct Item {
        int layer;
        int order;
        SpriteRenderer* sprite;
    };
    SDL_Renderer* renderer_;
    SvgTextures& textures_;
    StillLayer still_;
    // Kept between frames to spare the allocations.
    std::vector<Item> items_;
    std::vector<Copy> copies_;
    std::vector<std::uint64_t> hashes_;
};

}  // namespace engine
